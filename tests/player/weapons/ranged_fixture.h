#pragma once

#include "enemies/enemy_fixture.h"
#include "engine/content/templates.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "flow/world/breakable.h"
#include "player/weapons/generic_ranged_gameplay.h"
#include "player/weapons/player_projectile.h"
#include "player/weapons/weapon_doubles.h"

#include <string>
#include <vector>

namespace tf::testing {

/// A pane that counts its breaks; `shotProof` makes one that shots do not break.
class CountingGlass : public Breakable {
public:
    void BreakVirtual(glm::vec3, glm::vec3) override { ++breaks; }
    bool ShouldBreak(BreakSource source) override { return source == BreakSource::FromShooting && !shotProof; }
    int breaks = 0;
    bool shotProof = false;
};

/// A gun held at shot height at the origin, pointing along +z, with guards made in code that carry
/// a body collider on the layer `kBodies`, and walls on the layer `kWalls`.
class RangedTest : public EnemyTest {
protected:
    static constexpr int kBodies = 8;
    static constexpr int kWalls = 10;
    static constexpr int kGlass = 13;

    void SetUp() override {
        EnemyTest::SetUp();
        SceneObject& gun = Make("Gun");
        gun.transform().SetPosition({0, 1, 0});
        skin = &gun.Add<RecordingSkin>();
        ranged = &gun.Add<RangedGameplayModifiable>();
        ranged->attackDistance = 5;
        ranged->EventOnProjectileLaunch.Add(gun, [this](WeaponGameplay*, PlayerProjectile* p, ITargetable* t) {
            launched.push_back(p);
            launchTargets.push_back(t);
        });
        ranged->EventOnHit.Add(gun, [this](WeaponGameplay*, PlayerProjectile*, ITargetable* t) { hits.push_back(t); });
    }

    /// A guard with a body the rays and projectiles meet.
    Guard BodyGuard(const std::string& name, glm::vec3 position) {
        Guard guard = MakeGuard(name, position);
        guard.object->SetLayer(kBodies);
        BoxCollider& body = guard.object->Add<BoxCollider>();
        body.SetSize({0.6f, 1.8f, 0.6f});
        body.SetCenter({0, 0.9f, 0});
        return guard;
    }

    void Wall(glm::vec3 center, glm::vec3 size) {
        SceneObject& wall = Make("Wall");
        wall.SetLayer(kWalls);
        wall.transform().SetPosition(center);
        wall.Add<BoxCollider>().SetSize(size);
    }

    /// A projectile template: a small trigger sphere with a main visual, flying at `speed`.
    PlayerProjectile& BulletTemplate(float speed = 20, std::string extra = "") {
        WriteContent("templates/test_bullet.yaml",
                     "components:\n"
                     "  - {type: SphereCollider, isTrigger: true, radius: 0.1}\n"
                     "  - {type: MeshRenderer}\n"
                     "  - type: PlayerProjectile\n"
                     "    visualMR: \":MeshRenderer\"\n"
                     "    stayInWalls: false\n"
                     "    flightSpeed: " +
                         std::to_string(speed) + "\n" + extra);
        return *Templates::Get("templates/test_bullet").Get<PlayerProjectile>();
    }

    /// A pane across the line of fire at `z`, on the layer `kGlass`.
    CountingGlass& Pane(float z, bool shotProof = false) {
        SceneObject& pane = Make("Pane");
        pane.SetLayer(kGlass);
        pane.transform().SetPosition({0, 1, z});
        pane.Add<BoxCollider>().SetSize({3, 3, 0.1f});
        CountingGlass& glass = pane.Add<CountingGlass>();
        glass.shotProof = shotProof;
        return glass;
    }

    void Fire(Guard& at) { ranged->Attack(*at.damageable, 1 << kBodies, 1 << kWalls, 1 << kGlass); }

    RecordingSkin* skin = nullptr;
    RangedGameplayModifiable* ranged = nullptr;
    std::vector<PlayerProjectile*> launched;
    std::vector<ITargetable*> launchTargets;
    std::vector<ITargetable*> hits;
};

}  // namespace tf::testing
