#pragma once

#include "player/inventory/player_item.h"

#include <vector>

namespace tf {

class Transform;

/// Lets the agent hide as a prop whenever it stands still.
class StealthPerk : public PlayerPerk {
public:
    static void Describe(Type<StealthPerk>& type);
    void Apply() override;
};

/// Makes the agent run faster.
class SpeedUpPerk : public PlayerPerk {
public:
    static void Describe(Type<SpeedUpPerk>& type);
    void Apply() override;
    void Remove() override;

    float speedupK = 1.25f;  // factor on the run speed
};

/// Takes the level's key from afar: every key pick-up goes and the agent carries a key at once.
class HackPerk : public PlayerPerk {
public:
    static void Describe(Type<HackPerk>& type);
    void Apply() override;
};

/// Switches off the cameras, turrets and lasers that the agent comes near.
class JammerPerk : public PlayerPerk {
public:
    static void Describe(Type<JammerPerk>& type);
    void Apply() override;

    float detectRadius = 4;  // units from the agent within which devices go off
};

/// The jammer at work on the agent: each frame it switches off the devices within the radius and
/// on again those the agent has left. The devices are those of the scene when it is added.
class JammerPerkBehaviour : public Component {
public:
    static void Describe(Type<JammerPerkBehaviour>& type);

    void SetupRadius(float radius) { squaredSwithOffRadius = radius * radius; }

    std::vector<Ref<Transform>> allJammerables;
    float squaredSwithOffRadius = 0;
    Ref<Transform> playerTransform;
    std::vector<Ref<Transform>> switchedOffDevices;

protected:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace tf
