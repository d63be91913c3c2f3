#pragma once

#include "enemies/perception/shooting_mod_fsm.h"

namespace tf {

class GrenadeBoss;
class Transform;
template <class T>
class Type;

/// The grenade thrower: aims as every gun does, and its "Fire" plays the throw, whose clip lets the
/// grenade go at the moment the arm comes over (`Throw`). A new grenade grows in the hand after each.
class GrenadesShootModFSM : public ShootingModFSM {
public:
    static void Describe(Type<GrenadesShootModFSM>& type);

    /// Seconds from a throw to the next grenade in the hand.
    static constexpr float kRefillDelay = 0.5f;

    /// The aim-and-fire cycle's shot: the throw itself comes from the clip.
    void Shoot() override;
    /// Throws the grenade in the hand (making one first when the hand is empty) at the agent.
    void Throw();

    GrenadeBoss* InHand() const { return grenade.get(); }

    Ref<GrenadeBoss> grenadeTemplate;
    Ref<Transform> aimPoint;                   // the throwing hand
    float grenadeSinkIntoGroundOffset = 0.3f;  // units below the agent's feet the throw aims
    float damage = 3;

protected:
    void OnStart() override;

private:
    void TakeGrenade();

    Ref<GrenadeBoss> grenade;
};

}  // namespace tf
