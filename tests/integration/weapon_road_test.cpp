/*
 * Plays short scripted fights in a walled room and checks how the catalogue's weapons kill,
 * pierce, chain, get refused and run dry. A level is assembled as text from a map and guard
 * entries, a weapon is put straight into the agent's hand or carried in through the preferences,
 * and the agent is then driven frame by frame until the named guards die or time runs out.
 * PlayLevel comes first, because the customization, the enemy collection and the guards are looked
 * up in the running level. The catalogue also serves as the reference for the hand-written table
 * behind the parameterized cases.
 */
#include "enemies/damage/damageable2.h"
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "engine/content/asset.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/search.h"
#include "flow/services/remote_config_initter.h"
#include "integration/road_fixture.h"
#include "player/character/character_customization.h"
#include "player/character/player_stats_handler.h"
#include "player/inventory/items_collection.h"
#include "player/inventory/player_inventory.h"
#include "player/inventory/player_weapon.h"
#include "player/weapons/attacker_module.h"
#include "player/weapons/weapon_gameplay.h"
#include "player/weapons/weapon_skins.h"
#include "sdk/publisher/publisher_sdk.h"
#include "ui/hud/ammo_counter_node.h"
#include "ui/hud/ui_weapon_button_node.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace tf {
namespace {

/// A long room with the agent at the near wall; the guards of each test stand in it.
std::string Room(std::string_view guards) {
    // The floor is 9 open cells wide and 13 deep. The override puts the agent at z 2, so a guard
    // at z 8 starts 6 units up the room.
    return testing::RoadLevel(R"(
        ###########
        #.........#
        #.........#
        #.........#
        #.........#
        #.........#
        #.........#
        #.........#
        #.........#
        #.........#
        #.........#
        #.........#
        #.........#
        #.........#
        ###########
    )",
                              guards, R"(
        override:
          "Agent": {position: [0, 0, 2]}
    )");
}

/// A guard of `kind` at (x, z), standing still and looking along `yaw`.
std::string Guard(const std::string& name, float x, float z, float yaw = 0,
                  const std::string& kind = "templates/enemies/guard") {
    // The entry is YAML, so the indentation inside the strings matters, and the closing newline
    // lets several guards be joined with +. Yaw 0 looks up the room, away from the agent, and 180
    // looks back at it. The huge lookTime keeps the patrol from turning the guard while a test
    // runs.
    return "- template: " + kind + "\n  name: " + name + "\n  position: [" + std::to_string(x) + ", 0, " +
           std::to_string(z) + "]\n  rotation: " + std::to_string(yaw) +
           "\n  components:\n    - {type: PatrolModFSM, lookTime: 100000}\n";
}

// Goes through Assets on every call, so it belongs inside test bodies, not in code that builds the
// test cases.
const ItemsCollection& Catalogue() {
    return Assets::Load<ItemsCollection>("items/catalogue");
}

// Shared helpers for fights in the room. Inside tf, plain `testing` names the project's own
// fixtures, so googletest's names need the leading `::`.
class WeaponRoad : public testing::RoadTest {
protected:
    /// Puts the catalogue weapon `id` in the agent's hand, with the upgrade `upgrade` (or none).
    WeaponGameplay& Equip(const std::string& id, const std::string& upgrade = "") {
        // An unknown id throws, which googletest reports as a failure of this one test with the id
        // in the message.
        PlayerWeapon* weapon = Catalogue().GetWeaponById(id);
        if (!weapon) throw std::runtime_error("no weapon " + id);
        CharacterCustomization& look = *CharacterCustomization::instance();
        look.Apply(*weapon, true);
        // The upgrade goes on after the weapon is in the hand. One frame then passes before the
        // gameplay component is fetched, so the reference returned belongs to the weapon held
        // after that frame.
        if (!upgrade.empty()) Catalogue().GetUpgradesById(upgrade)->Apply();
        Step();
        return *look.Weapon();
    }

    // Searches by name on each call, so a guard must still be findable after its death for the
    // loops that go on asking whether it died.
    Damageable2& Health(const char* name) { return *Find(name).Get<Damageable2>(); }

    /// Runs up the room until every named guard is dead or `seconds` have passed.
    bool RunUntilDead(std::vector<const char*> names, float seconds) {
        // An empty list of names counts as all dead, so the loop would not run a single frame.
        const auto allDead = [&] {
            for (const char* name : names)
                if (!Health(name).Died()) return false;
            return true;
        };
        // Time is counted in frames at 60 to the second: 5 seconds allow at most 300 calls of
        // Hold. The check comes before each push, so the agent stops as soon as the last named
        // guard is down.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !allDead(); ++frame) Hold({0, 1}, 0.6f);
        // The stick is released whether or not the guards died, so a later phase of the same test
        // starts without leftover input.
        Lift();
        return allDead();
    }
};

// One test case: a weapon id and an upgrade id, where an empty upgrade means the plain weapon.
struct Loadout {
    std::string weapon;
    std::string upgrade;
};

/// Every weapon of the catalogue, plain and with each of its upgrades.
std::vector<Loadout> EveryLoadout() {
    std::vector<Loadout> all;
    // Written out, since the cases are made before any game runs; the next test holds the table
    // against the catalogue itself.
    const std::vector<std::pair<std::string, std::vector<std::string>>> table = {
        {"weapon_blade", {}},
        {"weapon_twin_daggers", {}},
        {"weapon_hammer", {}},
        {"weapon_pistol", {"upgrade_pistol_double_tap"}},
        {"weapon_revolver", {"upgrade_revolver_blast_rounds"}},
        {"weapon_rifle", {"upgrade_rifle_drum"}},
        {"weapon_shotgun", {"upgrade_shotgun_wide_choke"}},
        {"weapon_knife", {"upgrade_knife_splinters"}},
        {"weapon_star", {"upgrade_star_long_chain"}},
        {"weapon_launcher", {"upgrade_launcher_cluster"}},
    };
    // A weapon gives one plain case plus one per upgrade. The blade yields one and the pistol two,
    // so three weapons without upgrades and seven with one make 17 cases.
    for (const auto& [weapon, upgrades] : table) {
        all.push_back({weapon, ""});
        for (const std::string& upgrade : upgrades) all.push_back({weapon, upgrade});
    }
    return all;
}

// Runs the same fight once per loadout; GetParam supplies the weapon and the upgrade.
class EveryWeapon : public WeaponRoad, public ::testing::WithParamInterface<Loadout> {};

TEST_P(EveryWeapon, KillsAGuardInARoom) {
    // The victim stands 8 units ahead and faces away, so the agent has to close in before a melee
    // weapon can reach it.
    PlayLevel("one_guard", Room(Guard("Victim", 0, 10)));
    WeaponGameplay& weapon = Equip(GetParam().weapon, GetParam().upgrade);
    // Catches an upgrade that was applied but never reached the weapon in hand, and a plain weapon
    // that comes up upgraded.
    EXPECT_EQ(weapon.Upgraded(), !GetParam().upgrade.empty());
    EXPECT_TRUE(RunUntilDead({"Victim"}, 5)) << "the agent ran in and the weapon killed the guard";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryWeapon, ::testing::ValuesIn(EveryLoadout()),
                         [](const ::testing::TestParamInfo<Loadout>& info) {
                             // Googletest accepts letters, digits and underscores in a case name
                             // and needs the names to be unique. The ids fit that, giving for
                             // example weapon_pistol_upgrade_pistol_double_tap.
                             return info.param.weapon + (info.param.upgrade.empty() ? "" : "_" + info.param.upgrade);
                         });

TEST_F(WeaponRoad, TheTableCoversTheWholeCatalogue) {
    PlayLevel("bare", Room(""));
    std::vector<std::string> listed;
    // Both ids are joined with a slash, so a plain weapon ends in one: "weapon_pistol/" beside
    // "weapon_pistol/upgrade_pistol_double_tap". A missing plain case is thus not hidden by an
    // upgraded one.
    for (const Loadout& l : EveryLoadout()) listed.push_back(l.weapon + "/" + l.upgrade);
    int expected = 0;
    for (const ItemsCollection::WeaponWithUpgrades& entry : Catalogue().weapons) {
        const std::string id = entry.weapon->id;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(id.rfind("weapon", 0), 0u) << id;
        EXPECT_NE(std::find(listed.begin(), listed.end(), id + "/"), listed.end()) << id;
        ++expected;
        for (const Ref<PlayerWeaponUpgrade>& upgrade : entry.upgrades) {
            EXPECT_NE(std::find(listed.begin(), listed.end(), id + "/" + upgrade->id), listed.end()) << upgrade->id;
            ++expected;
        }
        // The agent's animator has a strike, a throw and a shot for the styles 0 to 4.
        if (auto* melee = entry.weapon->Get<MeleeSkin>()) {
            // Strikes take styles 0 to 2, a throw takes 3 and a shot 4. A weapon set to any other
            // number would ask the animator for a move it lacks.
            for (const MeleeSkin::IntChance& style : melee->animationStyles)
                EXPECT_TRUE(style.style >= 0 && style.style <= 2) << id << " strikes in style " << style.style;
        } else if (WeaponSkinX* skin = entry.weapon->Get<WeaponSkinX>()) {
            const int style = skin->GetAnimationNumber();
            EXPECT_EQ(style, dynamic_cast<ThrowableSkin*>(skin) ? 3 : 4) << id << " throws or shoots";
        }
        // Checked in one direction: an upgradable weapon needs an upgrade, while upgrades listed
        // for a weapon not marked upgradable pass here.
        if (WeaponGameplay* gameplay = entry.weapon->Get<WeaponGameplay>(); gameplay && gameplay->upgradable) {
            EXPECT_FALSE(entry.upgrades.empty()) << id << " can be upgraded, so it has an upgrade";
        }
    }
    // The searches above find what the table lacks; the equal count finds what it has too much of,
    // such as a weapon since removed from the catalogue.
    EXPECT_EQ(static_cast<int>(listed.size()), expected);
    EXPECT_GE(Catalogue().weapons.size(), 10u);
}

TEST_F(WeaponRoad, ShotgunPelletsTurnOntoASecondGuardInSlowMotion) {
    // The second guard stands off the line of the shot, where a pellet of the fan passes near it;
    // a third one far away keeps the shot from being the level's last kill.
    PlayLevel("fan", Room(Guard("Ahead", 0, 8) + Guard("Aside", 1.2f, 8.6f) + Guard("Far", -3.5f, 14)));
    Equip("weapon_shotgun");
    // Starts well above the normal scale of 1, so the final check fails if slow motion was never
    // sampled.
    float slowest = 10;
    for (int frame = 0; frame < 4 * 60 && !(Health("Ahead").Died() && Health("Aside").Died()); ++frame) {
        Hold({0, 1}, 0.6f);
        // Sampled only from the first kill onwards, so a slowdown before it cannot satisfy the
        // test. The death is read after the frame has run, so a frame that kills both guards is
        // sampled too.
        if (Health("Ahead").Died()) slowest = std::min(slowest, Time::timeScale());
    }
    Lift();
    // The loop can end on the very frame of the second kill. Ten more frames catch a slowdown that
    // sets in just after it.
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        slowest = std::min(slowest, Time::timeScale());
    }
    EXPECT_TRUE(Health("Ahead").Died());
    EXPECT_TRUE(Health("Aside").Died()) << "a pellet turned onto the second guard";
    EXPECT_LT(slowest, 1) << "and time slowed down";
}

TEST_F(WeaponRoad, AThrownStarKillsThreeGuardsInAChain) {
    PlayLevel("chain", Room(Guard("First", 0, 9) + Guard("Second", 3, 10) + Guard("Third", -2, 12) +
                            Guard("Far", -4.2f, 15.5f)));
    int attacks = 0;
    // The listener is registered with the far guard, which is expected to survive the test, and
    // counts the attacks announced. It is added before the weapon is equipped so that the first
    // throw is counted.
    EnemyCollection::instance()->AddPreHitListener(Find("Far"), [&](EnemyFSM&) { ++attacks; });
    Equip("weapon_star");
    float slowest = 10;
    // Running stops the moment the first guard dies; going on could start a second throw and spoil
    // the count.
    for (int frame = 0; frame < 4 * 60 && !Health("First").Died(); ++frame) Hold({0, 1}, 0.6f);
    Lift();
    // Without the first kill there is no chain to watch, so the test ends here instead of
    // reporting every later check as well.
    ASSERT_TRUE(Health("First").Died());
    // No input is given now, so the star already thrown has to do the rest, within 90 frames or a
    // second and a half.
    for (int frame = 0; frame < 90 && !(Health("Second").Died() && Health("Third").Died()); ++frame) {
        Step();
        slowest = std::min(slowest, Time::timeScale());
    }
    EXPECT_TRUE(Health("Second").Died());
    EXPECT_TRUE(Health("Third").Died());
    EXPECT_EQ(attacks, 1) << "all three from one throw";
    EXPECT_LT(slowest, 1) << "the chain plays in slow motion";
    EXPECT_FALSE(Health("Far").Died()) << "two leaps, and the far guard is out of reach";
}

TEST_F(WeaponRoad, APiercingShotKillsTwoGuardsInARow) {
    // Front and Behind share x 0, two units apart, so one straight shot meets both. Far stands off
    // that line and keeps the level from ending with them.
    PlayLevel("row", Room(Guard("Front", 0, 8) + Guard("Behind", 0, 10) + Guard("Far", 4, 14)));
    int attacks = 0;
    EnemyCollection::instance()->AddPreHitListener(Find("Far"), [&](EnemyFSM&) { ++attacks; });
    Equip("weapon_revolver");
    for (int frame = 0; frame < 4 * 60 && !Health("Front").Died(); ++frame) Hold({0, 1}, 0.6f);
    Lift();
    // One frame without input is all the second guard gets, which leaves no room for another shot
    // to explain its death.
    Step();
    EXPECT_TRUE(Health("Front").Died());
    EXPECT_TRUE(Health("Behind").Died()) << "the same shot went on through";
    EXPECT_EQ(attacks, 1);
}

TEST_F(WeaponRoad, AShieldRefusesAKnifeFromTheFrontAndTheGuardCanBeTargetedAgain) {
    // Yaw 180 turns the shield towards the agent, who comes from z 2 while the guard stands at z
    // 8.
    PlayLevel("shield", Room(Guard("Shield", 0, 8, 180, "templates/enemies/shield_guard")));
    WeaponGameplay& knife = Equip("weapon_knife");
    Damageable2& shield = Health("Shield");
    EnemyFSM& guard = *Find("Shield").Get<EnemyFSM>();
    AttackerModule& attack = *GameConnector::PlayerAttacker();
    // The direction runs from the guard to the agent, here (0, 0, -6), which is the side the
    // shield covers.
    EXPECT_FALSE(shield.CanBeHit(AgentAt() - Find("Shield").transform().position()));
    // Thrown from the front all the same: the knife reserves the guard, and the shield refuses it.
    knife.Attack(shield, attack.charMask.value, attack.wallsMask.value, attack.glassMask.value);
    // The reservation is checked before any frame passes, since it has to exist while the knife is
    // still in the air.
    EXPECT_TRUE(EnemyCollection::instance()->IsAlmostKilled(guard));
    // A second gives the knife time to arrive and be refused. A reservation left behind would keep
    // the guard out of targeting, which the checks below rule out.
    StepSeconds(1);
    EXPECT_FALSE(shield.Died());
    EXPECT_FALSE(EnemyCollection::instance()->IsAlmostKilled(guard)) << "a refused hit frees the guard";
    EXPECT_EQ(EnemyCollection::instance()->GetNearest(AgentAt(), false), &guard) << "it can be targeted again";
    // Once it turns its back, the agent runs in and the next knife kills it.
    Find("Shield").transform().SetEulerAngles({0, 0, 0});
    for (int frame = 0; frame < 4 * 60 && !shield.Died(); ++frame) Hold({0, 1}, 0.6f);
    Lift();
    EXPECT_TRUE(shield.Died());
}

/// The run's weapon, the ammunition, the weapon button, the pips and the emptied gun thrown away,
/// in each of the four remote meta modes.
class MetaModes : public WeaponRoad, public ::testing::WithParamInterface<int> {
protected:
    /// A new game in meta mode `mode`, whose run carries the pistol with `ammo` rounds, in a level
    /// of three guards one behind the other.
    void Start(int ammo) {
        // The temporary stream closes at the end of this statement, so the settings are on disk
        // before the restart. The mode is written as a string, for example "2".
        std::ofstream(app().options().dataDir / "services.json")
            << R"({"remote": {"meta_mode": ")" << GetParam() << R"("}})";
        RestartGame();
        // The remote settings arrive once the publisher's SDK has started, as the splash starts it.
        app().FindService<PublisherSdk>()->Initialize("test");
        Step(5);
        // The preferences are written before PlayLevel, so the run starts with the pistol and its
        // rounds already in place.
        app().prefs().SetInt("firstEnemyDied", 1);
        app().prefs().SetString(PlayerInventory::PREF_SECONDARY_WEAPON, "weapon_pistol");
        app().prefs().SetInt(PlayerInventory::PREF_AMMO, ammo);
        PlayLevel("meta", Room(Guard("A", 0, 7.5f) + Guard("B", 0, 11) + Guard("C", 0, 14)));
        // Proves the setting really arrived; otherwise a case could pass or fail under another
        // mode. A fatal assertion needs a function returning void and leaves only Start, not the
        // calling test.
        ASSERT_EQ(RemoteConfigInitter::metaMode(), GetParam());
    }

    std::string InHand() { return CharacterCustomization::instance()->WeaponItem()->id; }
    int Ammo() { return GameConnector::PlayerStats()->ammo; }
    // A missing node counts as not shown, so the checks hold whether a mode hides its node or has
    // none. Activity is taken through the hierarchy, so a hidden parent hides the node.
    bool Shown(Component* node) { return node && node->object().activeInHierarchy(); }
    AmmoCounterNode* Pips() { return Search::FindObjectOfType<AmmoCounterNode>(true); }
    UIWeaponButtonNode* Button() { return Search::FindObjectOfType<UIWeaponButtonNode>(true); }
    std::string Carried() {
        // An empty slot becomes an empty string, which can be compared with an expected id
        // directly.
        PlayerItem* item = PlayerInventory::instance()->GetSecondaryWeaponSlot().GetItem();
        return item ? item->id : "";
    }
    /// A pistol lying loose in the level: the one thrown out of the hand.
    bool PistolOnTheFloor() {
        // A pistol counts as loose when it has no parent and its body is moved by physics; one
        // attached to a hand or held kinematic is passed over.
        for (PlayerWeapon* weapon : Search::FindObjectsOfType<PlayerWeapon>())
            if (weapon->id == "weapon_pistol" && !weapon->transform().parent())
                if (Rigidbody* body = weapon->Get<Rigidbody>(); body && !body->isKinematic()) return true;
        return false;
    }
};

TEST_P(MetaModes, AmmunitionButtonPipsAndTheEmptiedGun) {
    // Mode 0 never spends rounds, mode 1 hands over the gun at a button press, mode 2 starts with
    // it in hand and loses it when empty, and mode 3 refills at the level's start and keeps the
    // emptied gun.
    const int mode = GetParam();
    Start(2);
    const int magazine = Catalogue().GetWeaponById("weapon_pistol")->GetMaxAmmo();
    EXPECT_EQ(Shown(Button()), mode == 1) << "the weapon button is the button mode's";
    EXPECT_EQ(Shown(Pips()), mode == 2 || mode == 3) << "the pips count the rounds of a gun in hand";
    EXPECT_EQ(Ammo(), mode == 3 ? magazine : 2) << "only the reload mode refills at the level's start";
    // Takes the full magazine down to 2, so the modes share the same fight: a magazine of 6 would
    // lose 4.
    if (mode == 3) GameConnector::PlayerStats()->ReduceAmmo(magazine - 2);
    if (mode == 1) {
        EXPECT_EQ(InHand(), "weapon_blade") << "the outfit's weapon until the button is pressed";
        // Calls the button's action directly, then gives the swap a frame.
        Button()->GetTheGun();
        Step();
    }
    EXPECT_EQ(InHand(), "weapon_pistol");

    // Two rounds for two guards: the gun should run dry exactly as B falls. The checks after this
    // assume it, so a failure ends the test.
    ASSERT_TRUE(RunUntilDead({"A", "B"}, 6));
    // Leaves time for the empty gun to be thrown and the outfit's weapon to take its place.
    StepSeconds(0.6f);
    if (mode == 0) {
        EXPECT_EQ(Ammo(), 2) << "endless: nothing is spent";
        EXPECT_EQ(InHand(), "weapon_pistol");
        EXPECT_FALSE(PistolOnTheFloor());
        // Endless ammunition never empties the gun, so nothing below applies to mode 0.
        return;
    }
    EXPECT_EQ(Ammo(), 0);
    EXPECT_EQ(InHand(), "weapon_blade") << "the emptied gun gives way to the outfit's weapon";
    EXPECT_TRUE(PistolOnTheFloor()) << "thrown out of the hand";
    EXPECT_EQ(Carried(), mode == 3 ? "weapon_pistol" : "") << "only the reload mode keeps the emptied gun";
    StepSeconds(2);
    EXPECT_FALSE(Shown(Pips())) << "the pips go once the magazine is empty";
    EXPECT_FALSE(Shown(Button())) << "and so does the button";
    // C was left alive so that the level is still running and the weapon that came back can be
    // shown to work.
    EXPECT_TRUE(RunUntilDead({"C"}, 5)) << "the outfit's blade fights on";
}

INSTANTIATE_TEST_SUITE_P(EachMode, MetaModes, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "mode" + std::to_string(info.param); });

}  // namespace
}  // namespace tf
