#pragma once

#include "enemies/fsm/module_fsm.h"

#include <glm/glm.hpp>

namespace tf {

class NavMeshAgent;
class NavMeshPath;
class Sprite;
class SpriteRenderer;

/// Base of the guards' wandering module: what a guard hears, the question or exclamation mark
/// over its head, and walking distances over the navigation mesh. The kinds decide how a guard
/// looks into a noise, an alarm or a corpse.
class WanderingModFSM : public ModuleFSM {
public:
    static void Describe(Type<WanderingModFSM>& type);

    static constexpr float kMarkPopScale = 0.4f;
    static constexpr float kMarkPopTime = 0.8f;  // seconds
    static constexpr float kMarkHideScale = 0.3f;
    static constexpr float kMarkHideTime = 0.4f;  // seconds

    virtual void Hear(glm::vec3 noisePos) = 0;
    virtual void Alert(glm::vec3 position, bool retranslation) = 0;
    virtual bool IsAlerted() = 0;

    /// Hearing on, the module enabled and the noise within `hearingRange`.
    bool CanHear(glm::vec3 noisePos) const;
    void ShowQuestionMark(bool exclMark);
    void HideQuestionMark();
    /// How far the guard walks to `destination` over the navigation mesh; 0 without a path.
    float GetDistance(glm::vec3 destination) const;
    static float GetPathLength(const NavMeshPath& path);

    void Interrupt() override;
    void Disable() override;

    bool BodySeen() const { return bodySeen; }
    void SetBodySeen(bool seen) { bodySeen = seen; }

    Ref<SpriteRenderer> questionMark;
    Ref<Sprite> exclamationSprite;
    Ref<Sprite> questionSprite;
    Ref<NavMeshAgent> agent;
    bool canHear = true;
    float hearingRange = 5;  // units
    bool bodySeen = false;   // on a dead guard: its corpse has raised the alarm already

protected:
    void OnStart() override;

    glm::vec3 questionMarkSc0{1};
};

}  // namespace tf
