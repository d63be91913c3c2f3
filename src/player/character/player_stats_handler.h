#pragma once

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace tf {

class Animator;
class Character;
class HealthBarUI;
class OverheadText;
class ParticleSystem;
class PlayerPerksHandler;
class PlayerWeapon;
class AttackerModule;
class Ragdoll;
class Rigidbody;

/// The agent's health, armour and ammunition. Every hit on the agent comes through here; it keeps
/// the bar above the agent up to date, saves health and armour at every change, runs the staged
/// death (the body falls as a ragdoll and time slows), kills the agent when it falls out of the
/// level and brings it back for the extra life.
class PlayerStatsHandler : public Component {
public:
    static void Describe(Type<PlayerStatsHandler>& type);

    static constexpr std::string_view PREF_HEALTH = "G_Health";
    static constexpr std::string_view PREF_ARMOR = "G_Armor";
    static constexpr std::string_view PREF_AMMO = "G_Ammo";

    /// A direct hit: `impulse` pushes the body should it die of it.
    void GetHit(float damage, glm::vec3 impulse);
    /// Damage of a status (poison, ice): no push and no blood.
    void GetHitIndirect(float damage);
    void Death(glm::vec3 impulse, bool noBlood);
    void Revive();
    void AddHealthArmor(float addhealth, float addarmor);
    void SaveHealthArmor();
    /// Saves full health and no armour for the next level; the live values stay.
    void ResetState();
    /// Ammunition becomes the weapon's capacity at its level; nothing without a weapon.
    void ResetAmmo(PlayerWeapon* pi);
    void AddAmmoRound(PlayerWeapon* pi) { ResetAmmo(pi); }
    void ReduceAmmo(int amount);
    /// false hides the bar and the overhead text for good; true allows them again.
    void HideBarAndFeedbackOnLevel(bool show);
    void ShowBlood(bool value) { showBlood = value; }

    float Health() const { return health; }
    float Armor() const { return armor; }
    float HealthMax() const { return healthMax; }
    float ArmorMax() const { return armorMax; }
    int Ammo() const { return ammo; }
    Rigidbody* RootBone() const;
    bool WillRevive() const { return willRevive; }
    void SetWillRevive(bool value) { willRevive = value; }
    bool Dead() const { return dead; }

    Event<bool> EventDamage;  // true for a direct hit; not raised by the killing hit
    Event<> EventDeath;
    Event<> EventRevive;
    Event<> EventHealthChange;
    Event<int> EventAmmoChange;

    float health = 10;
    float armor = 0;
    int ammo = 0;
    float healthMax = 10;
    float armorMax = 3;
    float healthBarShowTime = 3;  // seconds the bar stays up after a hit
    Ref<ParticleSystem> bloodEffect;
    Ref<Rigidbody> rootBone;     // the ragdoll's root; its object is switched on at death
    Ref<Rigidbody> hitBone;      // the bone that takes the death's push, and that enemies aim at
    Ref<HealthBarUI> healthBar;  // the bar above the agent
    Ref<Animator> animator;
    Ref<OverheadText> overheadText;  // the text above the agent
    bool willRevive = false;
    bool showBlood = true;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void SetAmmo(int amount);
    /// What both kinds of hit share; false when the hit was refused.
    bool Damage(float damage, glm::vec3 impulse);
    void UpdateBar();
    void OnGameplayFinished();
    Routine DeathRoutine(glm::vec3 impulse, bool noBlood);

    Ref<Rigidbody> _rb;
    Ref<Character> _character;
    Ref<PlayerPerksHandler> _perks;
    Ref<AttackerModule> _attacker;
    Ref<Ragdoll> _ragdoll;
    std::vector<Ref<Rigidbody>> bones;
    bool dead = false;
    bool gameplayOver_ = false;  // after the level's play ended, nothing hurts the agent any more
    float healthBarShowTimer = 1.5f;
};

}  // namespace tf
