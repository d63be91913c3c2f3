#pragma once

#include "enemies/bosses/boss_base_fsm.h"

#include <vector>

namespace tf {

class BossToxicTrail;
class Transform;
template <class T>
class Type;

/// The ordinary boss: stands still until the fight starts, then walks, shoots while it sees the
/// agent, goes to look where it lost it, and after every hit that does not kill it runs its phase
/// (a dodge and a run to the next point). A patrol boss walks a new group of points after each phase.
class BossFSM : public BossBaseFSM {
public:
    static void Describe(Type<BossFSM>& type);

    enum class PhasesType { Default = 0, Patrol = 1, Rotational = 2 };

    void Cycle(float delta) override;
    /// A boss does not answer alarms.
    void Alert(glm::vec3, bool) override {}
    void StartFight() override;

    int CurrentPatrolPointsGroup() const { return currentPatrolPointsGroup; }

    PhasesType phasesType = PhasesType::Default;
    std::vector<Ref<Transform>> patrolPointsGroups;  // one parent of points for the start and each phase

protected:
    void OnStart() override;
    /// The phase is over: on to the next group of points (patrol type), back to walking.
    virtual void EndPhase();
    /// Whether the boss is done shooting this frame.
    virtual bool ShootingOver();
    /// The shooting is over: go and look where the agent was.
    virtual void LeaveShooting();
    /// Hands the patrol module the current group of points.
    void GivePatrolGroup();

    int currentPatrolPointsGroup = 0;
};

/// The spraying boss: as the ordinary boss, but it sprays until its stream gives up rather than until
/// the agent is out of sight, and it leaves a poison trail from each hit to the end of the phase.
class BossStreamFSM : public BossFSM {
public:
    static void Describe(Type<BossStreamFSM>& type);

    Ref<BossToxicTrail> trail;  // optional

protected:
    void OnBossHit(glm::vec3 hitImpulse) override;
    void EndPhase() override;
    bool ShootingOver() override;
    void LeaveShooting() override;
};

}  // namespace tf
