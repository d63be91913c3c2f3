#pragma once

#include "engine/scene/component.h"

namespace tf {

class Rigidbody;
class Vector2Trigger;

/// Pushes a body along the ground, away from the middle of the screen, toward the position that
/// `pushTrigger` was raised with (a screen position divided by the screen's width).
class TriggerToPushRigidbody : public Component {
public:
    static void Describe(Type<TriggerToPushRigidbody>& type);

    void Push();

    float forcePower = 5;    // impulse per unit of offset
    float minAmplitude = 3;  // shorter offsets are lengthened to this
    Ref<Rigidbody> targetBody;
    Ref<Vector2Trigger> pushTrigger;

protected:
    void OnStart() override;
};

}  // namespace tf
