#pragma once

#include "enemies/fsm/enemy_fsm.h"

#include <glm/glm.hpp>

namespace tf {

class ITargetable;
template <class T>
class Type;

/// The regular guard's machine: walks its rounds until it sees the agent, shoots while it sees
/// it, goes to look where it lost it, looks into noises and corpses, and goes back to its rounds
/// when there is nothing left to look into.
class JohnnyFSM : public EnemyFSM {
public:
    static void Describe(Type<JohnnyFSM>& type);

    void Cycle(float delta) override;
    /// The guard's noise listener: a noise somewhere in the level, made by `source` (or none).
    void Hear(glm::vec3 hearPos, ITargetable* source);
    /// Sends the guard to look at `hearPos` whatever it hears or does (the alarm camera's call).
    virtual void HearGuranteed(glm::vec3 hearPos);

protected:
    void OnStart() override;

private:
    /// The corpse search, on one frame in five, unless the guard is answering an alarm.
    void CheckCorpses();
};

}  // namespace tf
