#pragma once

#include "player/inventory/player_item.h"

#include <glm/vec3.hpp>

namespace tf {

class ParticleSystem;

/// Turns the agent's next death into a revive where the perk was applied; once used, it stays
/// spent for the rest of the run until it is bought again.
class ExtraLifePerk : public PlayerPerk {
public:
    static void Describe(Type<ExtraLifePerk>& type);

    /// 1 once the extra life of the latest purchase has been used; the run's clearing keeps it.
    static constexpr const char* PREF_REVIVE_USED = "G_Revived";

    void Bought() override;
    void Apply() override;

    Ref<ParticleSystem> effectOnDeath;  // template, played over the fallen body
    float effectDelay = 0.5f;           // seconds after the death
    float wakeUpDelay = 1.5f;           // seconds after the death
};

/// The armed extra life on the agent: it waits for the death and brings the agent back.
class ExtraLifePerkBehaviour : public Component {
public:
    static void Describe(Type<ExtraLifePerkBehaviour>& type);

    void Setup(Ref<ParticleSystem> effectOnDeath, float effectDelay, float wakeUpDelay);

    Ref<ParticleSystem> effectOnDeath;
    float effectDelay = 0;
    float wakeUpDelay = 0;
    glm::vec3 startPos{0};  // where the agent comes back, on the floor
    glm::vec3 effectShift{0.5f, 2, 0};

private:
    void OnDeath();
    void ShowEffect();
    void WakeUp(float smoothing);

    bool subscribed = false;
};

}  // namespace tf
