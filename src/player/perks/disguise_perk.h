#pragma once

#include "engine/core/color.h"
#include "framework/timers/singleton_timer.h"
#include "player/inventory/player_item.h"

namespace tf {

class EnemyFSM;
class OverheadText;
class ParticleSystem;
class SceneObject;
class SkinnedMeshRenderer;
class UITimer;

/// After each kill of an ordinary guard the agent puts on the guard's body, and the other guards
/// take it for one of their own until the time runs out or the agent is hurt.
class DisguisePerk : public PlayerPerk {
public:
    static void Describe(Type<DisguisePerk>& type);

    void Apply() override;

    float redressDelay = 0.6f;            // seconds from the kill to the change of clothes
    float disguiseLifeTime = 8;           // seconds the disguise lasts
    Ref<ParticleSystem> cloudEffect;      // template of the puff at each change
    Ref<SceneObject> nakedRenderer;       // template holding the plain body left on the corpse
    Color timerColor = Color::kWhite;     // the countdown above the agent
    Color timerBarColor = Color::kWhite;  // the ring on the HUD
};

/// The disguise at work on the agent.
class DisguisePerkBehaviour : public Component {
public:
    static void Describe(Type<DisguisePerkBehaviour>& type);

    void Setup(float redressDelay, float disguiseLifeTime, Color timerColor, Color timerBarColor,
               Ref<ParticleSystem> cloudOnPlayer, Ref<ParticleSystem> cloudOnEnemy, SceneObject* nakedTemplate);
    void Kill(EnemyFSM& killed);
    void Disguise(EnemyFSM& killed);
    void Undisguise();

    /// The countdown's text for `secondsLeft`: the nearest whole number (halves to the even one)
    /// and a blank.
    static std::string TimerText(float secondsLeft);

    float redressDelay = 0;
    float disguiseLifeTime = 0;
    Ref<SkinnedMeshRenderer> nakedRenderer;
    Ref<ParticleSystem> cloudOnPlayer;
    Ref<ParticleSystem> cloudOnEnemy;
    bool disguised = false;
    float disguisedTimer = 0;  // seconds left
    Ref<OverheadText> timerText;
    Color timerColor = Color::kWhite;
    Color timerBarColor = Color::kWhite;
    Ref<UITimer> uiTimer;

protected:
    void OnFrame() override;

private:
    void Redress();
    void Puff(const Ref<ParticleSystem>& cloud, SceneObject& on);

    bool subscribed = false;
};

}  // namespace tf
