#pragma once

#include "framework/timers/singleton_mono.h"

namespace tf {

class AttackerModule;
class Character;

/// Holds the level's alarm length: how long a guard stays alert after an alarm, which the laser
/// traps also take as the pause before they can raise another.
class KillsManager : public SingletonMono<KillsManager> {
public:
    static void Describe(Type<KillsManager>& type);

    float AlertTime() const { return alertTime; }

    float alertTime = 10;  // seconds

protected:
    void OnStart() override;

private:
    Ref<Character> _player;
    Ref<AttackerModule> _attacker;
};

}  // namespace tf
