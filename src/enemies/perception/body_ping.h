#pragma once

#include "engine/scene/component.h"
#include "framework/timers/singleton_timer.h"

namespace tf {

class Material;
class SkinnedMeshRenderer;

/// Flashes a dead guard's body white when a comrade finds it.
class BodyPing : public Component {
public:
    static void Describe(Type<BodyPing>& type);

    static constexpr float kPingDelay = 0.5f;  // seconds after the find
    static constexpr float kFadeTime = 0.9f;   // seconds

    void PingBody();

    Ref<SkinnedMeshRenderer> charRenderer;
    Ref<Material> pingMat;

private:
    void Ping();

    SingletonTimer::Handle pingTimer;
};

}  // namespace tf
