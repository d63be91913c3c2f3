/*
 * Test doubles that show which hooks a weapon called. The skin keeps the targets and directions it
 * was handed, in call order, while the modification just counts.
 */
#pragma once

#include "player/weapons/weapon_modification.h"
#include "player/weapons/weapon_skin.h"

#include <vector>

namespace tf::testing {

/// A visual that records what the weapon asks of it.
class RecordingSkin : public WeaponSkinX {
public:
    void SetAttackVisual(ITargetable* target) override { struck.push_back(target); }
    // Attacks at a point leave no trace, so struck holds only those made at a target.
    void SetAttackVisual(glm::vec3) override {}
    int GetAnimationNumber() override { return style; }
    void OnPreAttack(glm::vec3 dir) override { preAttacks.push_back(dir); }
    std::vector<ITargetable*> struck;
    std::vector<glm::vec3> preAttacks;
    // Set this to choose the number the weapon gets back.
    int style = 2;
};

/// A modification that counts its calls.
class CountingMod : public WeaponModificationSO {
public:
    void OnUpgradeApply(WeaponGameplay&) override { ++applied; }
    void OnProjectileLaunch(WeaponGameplay&, PlayerProjectile*, ITargetable*) override { ++launches; }
    void OnHit(WeaponGameplay&, PlayerProjectile*, ITargetable*) override { ++hits; }
    int applied = 0, launches = 0, hits = 0;
};

}  // namespace tf::testing
