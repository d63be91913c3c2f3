#pragma once

#include "engine/scene/component.h"
#include "framework/timers/singleton_mono.h"
#include "framework/timers/singleton_timer.h"

#include <glm/glm.hpp>

#include <vector>

namespace tf {

class AudioEmitter;
class EnemyFSM;
class Material;
class MeshRenderer;
class ParticleSystem;

/// One alarm lamp: it lights up or goes dark a moment after it is told to, so that a room's lamps
/// come on one after another.
class AlertLight : public Component {
public:
    static void Describe(Type<AlertLight>& type);

    /// The delay before a lamp follows its new state: 0.1 s plus up to this much more.
    static constexpr float kMinDelay = 0.1f;
    static constexpr float kDelaySpread = 0.8f;

    void Activate();
    void Deactivate();
    void ActivateLocal(bool activate);
    /// The lamp should light (or go dark) once its delay has run out.
    void SetTarget(bool activate);

    bool CurActive() const { return curActive; }

    Ref<MeshRenderer> lampRenderer;
    Ref<Material> onMaterial;
    Ref<Material> offMaterial;
    Ref<ParticleSystem> alertEffect;

protected:
    void OnFrame() override;

private:
    bool curActive = false;
    bool targetActive = false;
    float activeTimer = 0;
};

/// The level's alarm: raised at a place, it turns every guard toward it, lights the alarm lamps one by
/// one and fades in a looping siren, all until `alertTime` after the last alarm.
class AlertEnabler : public SingletonMono<AlertEnabler> {
public:
    static void Describe(Type<AlertEnabler>& type);

    static constexpr float kSirenFadeIn = 0.5f;  // seconds

    void Alert(glm::vec3 pos);
    /// The alarm toward the agent for every guard but those already sent to it.
    void AlertEveryoneExcept(const std::vector<EnemyFSM*>& alertedEnemies);
    void OnAlert();
    void DisableAlert();

    bool HasAlert() const { return hasAlert; }
    void SetHasAlert(bool value) { hasAlert = value; }
    float AlertTime() const { return alertTime; }

    bool hasAlert = true;
    float alertTime = 10;  // seconds the lamps and siren stay on after the last alarm

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    std::vector<Ref<AlertLight>> allAlertLamps;
    SingletonTimer::Handle alertTimerObj;
    Ref<AudioEmitter> alertEmitter;
};

}  // namespace tf
