#pragma once

#include "enemies/fsm/module_fsm.h"

#include <glm/glm.hpp>

namespace tf {

template <class T>
class Type;

/// A boss's phase after a hit (a dodge, a run): the fourth module of a boss. Its `isFinished`
/// tells the boss that the phase is over.
class BossPhasesModFSM : public ModuleFSM {
public:
    static void Describe(Type<BossPhasesModFSM>& type);

    /// The boss was hit with this push and enters the phase.
    virtual void Hit(glm::vec3 hitImpulse) = 0;
};

}  // namespace tf
