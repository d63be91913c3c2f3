#pragma once

#include "flow/world/breakable.h"

#include <vector>

namespace tf {

class Rigidbody;
class Transform;

/// A window pane: anything shot or blown at it breaks it, and so does a thrown projectile or a
/// body flying through it, but never a living figure walking into it. A pane that is not passable
/// keeps its collider and only shows its cracks.
class GlassScript : public Breakable {
public:
    static void Describe(Type<GlassScript>& type);

    void BreakVirtual(glm::vec3 pos, glm::vec3 impulse) override;
    bool ShouldBreak(BreakSource source) override;

    float power = 1;  // multiplier of every shard's push
    Ref<Transform> brokenParent;
    Ref<Transform> clearGlass;
    bool passableWhenBroken = true;
    std::vector<Ref<Rigidbody>> glassParts;

protected:
    void OnCreate() override;
    void OnCollisionEnter(const Collision& collision) override;
};

/// A piece of furniture or decoration that a figure or a falling body smashes, with a noise
/// that guards hear; a `movable` one only gets pushed by the living.
class PropsScript : public Breakable {
public:
    static void Describe(Type<PropsScript>& type);

    void BreakVirtual(glm::vec3 pos, glm::vec3 impulse) override;
    bool ShouldBreak(BreakSource source) override;

    float power = 1;
    Ref<Transform> brokenParent;
    Ref<Transform> clear;
    bool movable = false;
    bool breaksByAliveEnemy = false;
    std::vector<Ref<Rigidbody>> brokenParts;

protected:
    void OnCreate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void BreakWithNoise(glm::vec3 pos, glm::vec3 impulse);
};

/// A wall that only an explosion opens; a passable one clears the way for figures and paths.
class BreakableWall : public Breakable {
public:
    static void Describe(Type<BreakableWall>& type);

    void BreakVirtual(glm::vec3 pos, glm::vec3 impulse) override;
    bool ShouldBreak(BreakSource source) override;

    float power = 1;
    Ref<Transform> brokenParent;
    Ref<Transform> clear;
    bool passableWhenBroken = true;
    std::vector<Ref<Rigidbody>> brokenParts;

protected:
    void OnCreate() override;
};

}  // namespace tf
