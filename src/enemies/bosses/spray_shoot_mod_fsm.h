#pragma once

#include "enemies/perception/shooting_base_fsm.h"
#include "player/perks/character_modifiers.h"

namespace tf {

class CharacterModifiersModule;
class ParticlesOverlap;
class ParticleSystem;
template <class T>
class Type;

/// A spray gun: sweeps a stream of particles from side to side in front of the enemy; every contact
/// with the agent hurts it a little, at most so often, and puts the spray's status on it. It keeps
/// spraying for a while after losing sight of the agent. The kinds differ in their status.
class SprayShootModFSM : public ShootingBaseFSM {
public:
    static void Describe(Type<SprayShootModFSM>& type);

    void Act(float delta) override;
    void Interrupt() override;
    bool isFinished() override;
    void Disable() override;
    /// Looks up the enemy's balance row; a spray takes none of its values.
    void InitRemoteData();

    float StateTimer() const { return stateTimer; }
    float StartAngle() const { return startAngle; }

    Ref<ParticleSystem> shootVfx;
    Ref<ParticlesOverlap> particlesOverlap;
    float streamDamage = 0.5f;
    float streamDamageRate = 0.2f;  // seconds between two damaging contacts at least
    float modifierRate = 0.3f;      // seconds between two applications of the status at least
    float rotationSpan = 70;        // degrees to each side of the first direction
    float rotationTime = 3;         // seconds, the time scale of the sweep
    float stateTime = 3;            // seconds of spraying after the agent is lost

protected:
    void OnStart() override;
    void OnFrame() override;

    /// The status this spray puts on the agent.
    virtual CharacterModifier& Modifier() = 0;
    /// Whether the agent already carries this spray's status.
    virtual bool AgentHasStatus(const CharacterModifiersModule& module) const = 0;

private:
    void OnContact();

    Ref<CharacterModifiersModule> modifiersModule;
    float streamDamageTimer = 0;
    float modifierTimer = 0;
    bool inited = false;
    float rotationTimer = 0;
    float startAngle = 0;  // degrees: the yaw toward the agent when the sweep began
    float stateTimer = 0;
};

/// The ice spray: it slows and at last freezes the agent.
class IceShootModFSM : public SprayShootModFSM {
public:
    static void Describe(Type<IceShootModFSM>& type);

    FreezeCharacterModifier freezeModifier;

protected:
    CharacterModifier& Modifier() override { return freezeModifier; }
    bool AgentHasStatus(const CharacterModifiersModule& module) const override;
};

/// The poison spray: it poisons the agent; its status is also what the boss's trail leaves behind.
class ToxicShootModFSM : public SprayShootModFSM {
public:
    static void Describe(Type<ToxicShootModFSM>& type);

    ToxicCharacterModifier& ToxicModifier() { return toxicModifier; }

    ToxicCharacterModifier toxicModifier;

protected:
    CharacterModifier& Modifier() override { return toxicModifier; }
    bool AgentHasStatus(const CharacterModifiersModule& module) const override;
};

}  // namespace tf
