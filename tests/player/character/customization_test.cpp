/*
 * Equips weapon templates on the player through CharacterCustomization and checks which skin is
 * held, where it hangs and what becomes of the one it replaces. SetUp writes a one-handed and a
 * two-handed weapon as content files, then builds a level whose player carries the customization
 * component. Later tests add upgrades, outfits and a run inventory, and follow a bought weapon
 * from its slot into the hand and out again once its ammunition is spent.
 */
#include "player/character/character_customization.h"

#include "engine/animation/skinned_mesh.h"
#include "engine/content/templates.h"
#include "engine/render/mesh.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"
#include "player/inventory/player_inventory.h"
#include "player/perks/player_perks_handler.h"
#include "player/player_fixture.h"
#include "player/weapons/weapon_gameplay.h"
#include "player/weapons/weapon_modification.h"
#include "player/weapons/weapon_skin.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class CustomizationTest : public testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Weapon("sword", "HandR");
        Weapon("pair", "HandLAndR");
        // The YAML adds these components to the player itself. Both hands use "." as their root,
        // so a weapon put on either one has the player's own transform as its parent.
        BuildLevel(
            "- {type: SkinnedMeshRenderer}\n"
            "- type: CharacterCustomization\n"
            "  charRenderer: .\n"
            "  places: [{bodyPart: HandR, root: .}, {bodyPart: HandL, root: .}]");
        Step(2);
        look = GameConnector::Player()->Get<CharacterCustomization>();
        ASSERT_NE(look, nullptr);
    }
    // The id serves as both file name and item id, which lets Template(id) find what was written
    // here. The part decides the hands: HandR holds one skin, HandLAndR one in each hand.
    void Weapon(const std::string& id, const std::string& part) {
        WriteContent("templates/" + id + ".yaml", "components:\n  - {type: PlayerWeapon, id: " + id +
                                                      "}\n  - {type: MeleeSkin, bodyPart: " + part +
                                                      "}\n  - {type: MeleeWeaponGameplay}\n");
    }
    PlayerWeapon& Template(const std::string& id) { return *Templates::Get("templates/" + id).Get<PlayerWeapon>(); }

    CharacterCustomization* look = nullptr;
};

TEST_F(CustomizationTest, AWeaponGoesOnItsBoneAndAPairOneInEachHandTheLeftTurned) {
    look->Apply(Template("sword"), true);
    ASSERT_NE(look->WeaponSkin(), nullptr);
    EXPECT_EQ(look->WeaponSkin()->transform().parent(), &GameConnector::Player()->transform());
    EXPECT_NE(look->Weapon(), nullptr);
    EXPECT_EQ(look->WeaponItem()->id, "sword");

    // Kept only to compare addresses. The object is destroyed by the next Apply, so it must not be
    // dereferenced after that.
    SceneObject* old = &look->WeaponSkin()->object();
    look->Apply(Template("pair"), true);
    Step();
    EXPECT_FALSE(Search::FindObjectsOfType<WeaponSkinX>().empty());
    EXPECT_NE(&look->WeaponSkin()->object(), old);
    ASSERT_NE(look->weaponSkin1.get(), nullptr);
    // Local Euler angles are read in the range 0 to 360, so -40 comes back as 320.
    EXPECT_NEAR(look->WeaponSkin()->transform().localEulerAngles().x, 320, 1e-2f) << "-40 about x";
    // Counted after the Step: the pair's two skins remain, and a sword still alive would make it
    // three.
    EXPECT_EQ(Search::FindObjectsOfType<WeaponSkinX>().size(), 2u) << "the sword was destroyed";
}

TEST_F(CustomizationTest, ThrowingOutAMeleeWeaponLeavesItInTheWorld) {
    look->Apply(Template("sword"), true);
    WeaponSkinX* thrown = look->WeaponSkin();
    look->ApplyWithThrow(Template("pair"));
    Step();
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_TRUE(Ref<WeaponSkinX>(thrown));
    EXPECT_EQ(thrown->transform().parent(), nullptr) << "let go of the hand";
    EXPECT_NE(look->WeaponSkin(), thrown);
}

TEST_F(CustomizationTest, AnUpgradeGoesOnEveryWeaponEquippedLater) {
    // Counts how often the upgrade is applied and ignores launches and hits.
    struct Counting : IWeaponModification {
        int applied = 0;
        void OnUpgradeApply(WeaponGameplay&) override { ++applied; }
        void OnProjectileLaunch(WeaponGameplay&, PlayerProjectile*, ITargetable*) override {}
        void OnHit(WeaponGameplay&, PlayerProjectile*, ITargetable*) override {}
    } upgrade;
    look->Apply(Template("sword"), true);
    look->AddWeaponUpgrade({&upgrade});
    // The sword already in hand gets the upgrade at once. The count reaches 2 when the pair is
    // equipped, though nobody adds the upgrade again, so the customization has to remember it.
    EXPECT_EQ(upgrade.applied, 1);
    look->Apply(Template("pair"), true);
    EXPECT_EQ(upgrade.applied, 2);
    EXPECT_TRUE(look->Weapon()->Upgraded());
}

TEST_F(CustomizationTest, TheOutfitsWeaponIsInHandAndAnEmptiedBoughtWeaponIsThrownOutOfTheRun) {
    WriteContent("templates/outfit.yaml",
                 "components:\n  - {type: PlayerSkin, bodySkin: Body, defaultWeapon: '@templates/sword'}\n"
                 "children:\n  - {name: Body, components: [{type: BodySkin, skinId: plain}]}\n");
    WriteContent("outfits.yaml", "type: OutfitsContainer\nskins: ['@templates/outfit']\n");
    WriteContent("catalogue.yaml",
                 "type: ItemsCollection\nweapons: [{weapon: '@templates/sword'}, {weapon: '@templates/pair'}]\n");
    // The outfits and the catalogue are written above, before the objects that name them are
    // spawned.
    SpawnInLevel("name: Outfits\ncomponents: [{type: OutfitsManager, container: outfits}]");
    SceneObject& run = SpawnInLevel("name: Run\ncomponents: [{type: PlayerInventory, itemsCollection: catalogue}]");
    PlayerInventory& inventory = *run.Get<PlayerInventory>();
    Step();
    // Wearing the outfit also equips its default weapon; no Apply call is needed.
    look->SetSkin(*OutfitsManager::instance()->GetSelectedSkin());
    EXPECT_EQ(look->WeaponItem()->id, "sword");

    // Filling the slot changes nothing in the hand by itself. UpdateWeapons decides, and its
    // argument says whether the bought weapon may replace the outfit's.
    inventory.secondaryWeaponSlot.SetItem(&Template("pair"));
    look->UpdateWeapons(false);
    EXPECT_EQ(look->WeaponItem()->id, "sword") << "the outfit's weapon unless the bought one is asked for";
    look->UpdateWeapons(true);
    EXPECT_EQ(look->WeaponItem()->id, "pair");

    WeaponSkinX* emptied = look->WeaponSkin();
    PlayerStatsHandler& stats = *GameConnector::PlayerStats();
    // A single round is left, so spending it brings the ammunition to zero and starts the delay.
    // The checks at 0.3 s and 0.5 s lie on either side of the 0.4 s throw.
    stats.ammo = 1;
    stats.ReduceAmmo(1);
    StepSeconds(0.3f);
    EXPECT_EQ(look->WeaponItem()->id, "pair");
    StepSeconds(0.2f);
    EXPECT_EQ(look->WeaponItem()->id, "sword") << "thrown out 0.4 s after the last round";
    EXPECT_TRUE(Ref<WeaponSkinX>(emptied)) << "the thrown weapon stays in the world";
    EXPECT_TRUE(inventory.secondaryWeaponSlot.IsEmpty()) << "and leaves the run";
}

TEST_F(CustomizationTest, TheHubHandsOutTheLookThePerkHandlerNames) {
    EXPECT_EQ(GameConnector::PlayerCustomization(), nullptr) << "the fixture's perk handler names none";
    GameConnector::PlayerPerks()->customization = look;
    SceneObject& hub = SceneObject::Create("Hub2", GameConnector::Player()->object().scene());
    // No Step follows, so the new hub must already have taken over and picked up the customization
    // named above when Add returns.
    hub.Add<GameConnector>();
    EXPECT_EQ(GameConnector::PlayerCustomization(), look);
}

}  // namespace
}  // namespace tf
