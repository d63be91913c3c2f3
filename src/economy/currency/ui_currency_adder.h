#pragma once

#include "engine/core/routine.h"
#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <array>
#include <vector>

namespace tf {

class SceneObject;
class UICurrencyNode2;

/// Flies up to ten coins along a curve into the currency widget, and credits the whole amount at once.
class UICurrencyAdder2 : public Component {
public:
    static void Describe(Type<UICurrencyAdder2>& type);

    static constexpr int kPoolSize = 10;

    Ref<SceneObject> flyingObj;  // the coin that is copied
    Ref<UICurrencyNode2> currencyNode;

    void AddCurrency(int count, glm::vec3 position, float kSpeed);

protected:
    void OnStart() override;

private:
    Routine LaunchRoutine(int count);
    void Launch(int slot);

    std::vector<Ref<SceneObject>> currencyPool;
    std::array<glm::vec3, 3> points{};  // start, middle and end of the path
    float kSpeed = 1;
    int i0 = 0;  // the next pool slot
};

/// Scatters up to five coins around a point and then flies them into the currency widget, which
/// counts up as they land; the whole amount is credited at once.
class UICurrencyAdder2D : public Component {
public:
    static void Describe(Type<UICurrencyAdder2D>& type);

    static constexpr int kPoolSize = 5;

    Ref<SceneObject> flyingObj;
    Ref<UICurrencyNode2> currencyNode;
    float startScale = 0.5f;    // the coin's scale at launch
    float scatterTime = 0.35f;  // seconds
    float flyInTime = 0.6f;     // seconds
    float scatterRadius = 120;  // distance

    float FlyInTime() const { return flyInTime; }
    float ScatterTime() const { return scatterTime; }

    void AddCurrency(glm::vec3 startPos, int count);

protected:
    void OnStart() override;

private:
    Routine LaunchRoutine(glm::vec3 startPos, int count);
    void Launch(int slot, glm::vec3 startPos);
    void Landed(int slot);

    std::vector<Ref<SceneObject>> currencyPool;
    std::array<bool, kPoolSize> inFlight{};
    int payment = 0;  // coins of the newest payment
    int landed = 0;   // of those, the ones that arrived
};

}  // namespace tf
