#include "enemies/bosses/boss_base_fsm.h"

#include "enemies/bosses/boss_phases_mod_fsm.h"
#include "enemies/damage/damageable2.h"
#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "ui/hud/ui_connector.h"
#include "ui/screens/boss_overlays.h"

#include <cmath>

namespace tf {

void BossBaseFSM::Describe(Type<BossBaseFSM>& type) {
    type.Base<EnemyFSM>();
    type.Field("bossLook", &BossBaseFSM::bossLook);
}

void BossPhasesModFSM::Describe(Type<BossPhasesModFSM>& type) {
    type.Base<ModuleFSM>();
}

void BossBaseFSM::StartPhases() {
    // The first phase module that is switched on: content can switch off a template's module and add
    // another kind in its place.
    std::vector<BossPhasesModFSM*> all = object().GetAll<BossPhasesModFSM>();
    for (BossPhasesModFSM* phases : all)
        if (phases->enabled()) {
            _phases = phases;
            break;
        }
    if (!_phases && !all.empty()) _phases = all.front();
    if (Damageable2* damageable = _damageable.get()) {
        damageable->EventDamage.Add(*this, [this](float, glm::vec3 impulse) { OnBossHit(impulse); });
        damageable->EventDeath.Add(*this, [this](float, glm::vec3 impulse) { OnBossHit(impulse); });
    }
}

void BossBaseFSM::OnBossHit(glm::vec3 hitImpulse) {
    Damageable2* damageable = _damageable.get();
    if (!damageable) return;
    // The killing hit only moves the bar: a dead boss neither dodges nor pushes the agent away.
    if (!damageable->Died()) {
        if (BossPhasesModFSM* phases = _phases.get()) {
            SwitchCurrent(phases);
            phases->Hit(hitImpulse);
        }
    }
    if (UIBossHPBar* bar = UIConnector::GetBossHPBar())
        bar->SetHealth(damageable->Health(), damageable->HealthMax(), true);
}

void BossBaseFSM::FacePlayer() {
    Character* player = GameConnector::Player();
    if (!player) return;
    glm::vec3 to = player->transform().position() - transform().position();
    to.y = 0;
    if (glm::length(to) <= 0) return;
    glm::vec3 euler = transform().eulerAngles();
    euler.y = std::atan2(to.x, to.z) * 57.29578f;
    transform().SetEulerAngles(euler);
}

}  // namespace tf
