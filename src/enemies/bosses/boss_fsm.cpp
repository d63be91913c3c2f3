/*
 * Drives an ordinary and a spraying boss by choosing, on each call of Cycle, which module acts:
 * phase, walking, shooting or looking around. Cycle leaves the end of a phase and of the shooting
 * to EndPhase, ShootingOver and LeaveShooting, which the spraying boss adjusts to handle its cone
 * and trail. A hit enters the phase from outside Cycle, through OnBossHit. No module acts until
 * StartFight has set active.
 */
#include "enemies/bosses/boss_fsm.h"

#include "enemies/bosses/boss_phases_mod_fsm.h"
#include "enemies/bosses/boss_toxic_trail.h"
#include "enemies/fsm/patrol_mod_fsm.h"
#include "enemies/perception/shooting_base_fsm.h"
#include "enemies/perception/wandering_mod_fsm.h"
#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"

namespace tf {

void BossFSM::Describe(Type<BossFSM>& type) {
    type.Base<BossBaseFSM>();
    type.Field("phasesType", &BossFSM::phasesType);
    type.Field("patrolPointsGroups", &BossFSM::patrolPointsGroups);
}

void BossStreamFSM::Describe(Type<BossStreamFSM>& type) {
    type.Base<BossFSM>();
    type.Field("trail", &BossStreamFSM::trail);
}

void BossFSM::OnStart() {
    EnemyFSM::OnStart();
    StartPhases();
}

void BossFSM::StartFight() {
    active = true;
    if (phasesType == PhasesType::Patrol) GivePatrolGroup();
}

void BossFSM::GivePatrolGroup() {
    auto* patrol = dynamic_cast<PatrolModFSM*>(_move.get());
    if (!patrol || patrolPointsGroups.empty()) return;
    // A boss hit more often than it has groups starts again from the first.
    const int count = static_cast<int>(patrolPointsGroups.size());
    // With 3 groups, an index of 4 gives 4 % 3 = 1, the second group. An empty entry is passed
    // over and no new points are handed on.
    Transform* group = patrolPointsGroups[static_cast<std::size_t>(currentPatrolPointsGroup % count)].get();
    if (group) patrol->SetNewPoints(*group, false, true);
}

void BossFSM::EndPhase() {
    if (phasesType == PhasesType::Patrol) {
        // Counted up before the hand-over: the fight starts on group 0, and the first finished
        // phase moves on to group 1.
        ++currentPatrolPointsGroup;
        GivePatrolGroup();
    }
    SwitchCurrent(_move.get());
}

// Asked only while shooting is the current module, so _shooting is known to be set.
bool BossFSM::ShootingOver() {
    return !_shooting->hasTarget();
}

void BossFSM::LeaveShooting() {
    WanderingModFSM* wandering = _wandering.get();
    if (!wandering) {
        SwitchCurrent(_move.get());
        return;
    }
    SwitchCurrent(wandering);
    if (Character* player = GameConnector::Player()) wandering->Hear(player->transform().position());
}

void BossFSM::Cycle(float delta) {
    // Checked before active, so that the boss turns to the agent during the opening, when the
    // fight has not started yet.
    if (bossLook) {
        FacePlayer();
        return;
    }
    if (!active) return;
    ModuleFSM* current = Current();
    // With null ruled out here, a module the boss lacks cannot match current in the chain below.
    if (!current) return;
    ShootingBaseFSM* shooting = _shooting.get();
    WanderingModFSM* wandering = _wandering.get();
    MovementModFSM* move = _move.get();
    // A branch either switches modules or lets the current one act, not both, so a newly chosen
    // module first acts on the next call.
    if (current == _phases.get()) {
        if (current->isFinished())
            EndPhase();
        else
            current->Act(delta);
    } else if (current == move) {
        if (shooting && shooting->hasTarget())
            SwitchCurrent(shooting);
        else
            move->Act(delta);
    } else if (current == shooting) {
        if (ShootingOver())
            LeaveShooting();
        else
            shooting->Act(delta);
    } else if (current == wandering) {
        if (shooting && shooting->hasTarget())
            SwitchCurrent(shooting);
        else if (wandering->isFinished())
            SwitchCurrent(move);
        else
            wandering->Act(delta);
    }
}

void BossStreamFSM::OnBossHit(glm::vec3 hitImpulse) {
    if (BossToxicTrail* poison = trail.get()) poison->SetSpawn(true);
    BossFSM::OnBossHit(hitImpulse);
}

void BossStreamFSM::EndPhase() {
    if (BossToxicTrail* poison = trail.get()) poison->SetSpawn(false);
    if (ShootingBaseFSM* shooting = _shooting.get()) shooting->ResetCone();
    BossFSM::EndPhase();
}

bool BossStreamFSM::ShootingOver() {
    return _shooting->isFinished();
}

void BossStreamFSM::LeaveShooting() {
    _shooting->ResetCone();
    BossFSM::LeaveShooting();
}

}  // namespace tf
