/*
 * Checks how individual items work out their numbers: magazine size by weapon level, the shop
 * card's text, the amounts a money item can draw, and the timed armour glow. Several tests steer
 * the items through the static settings of `RemoteConfigInitter`, so each sets the values it
 * depends on before asking the item. Only the shop card and glow tests build a level, since they
 * need the player's stats or scene.
 */
#include "player/inventory/armor_glow_script.h"
#include "player/inventory/consumable_items.h"

#include "engine/render/material.h"
#include "player/inventory/player_weapon.h"

#include "engine/application.h"
#include "engine/prefs/pref_store.h"
#include "flow/services/remote_config_initter.h"
#include "items_fixture.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"
#include "player/inventory/weapons_ammo_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace tf {
namespace {

using WeaponLevelTest = testing::ItemsTest;

// One saved level with the magazine it should give and the rounds the next level would add, which
// is 0 at the top of the list.
struct LevelCase {
    int savedLevel;
    int maxAmmo;
    int next;
};

class WeaponLevelCaseTest : public testing::ItemsTest, public ::testing::WithParamInterface<LevelCase> {};

// A saved level outside the list counts as the nearest level in it.
TEST_P(WeaponLevelCaseTest, MagazineAndNextStepFollowTheSavedLevel) {
    PlayerWeapon& a = Get<PlayerWeapon>("A");  // 6, 9, 12
    a.SetLevel(GetParam().savedLevel);
    EXPECT_EQ(a.Level(), GetParam().savedLevel) << "the saved value itself is left alone";
    EXPECT_EQ(a.GetMaxAmmo(), GetParam().maxAmmo);
    EXPECT_EQ(a.GetNextAmmoUpgradeAmount(), GetParam().next);
}

// With 6, 9, 12, level 1 gives 9 and a next step of 12 - 9 = 3. Level 7 counts as index 2, so 12
// and no step; level -3 counts as index 0, so 6 and 3.
INSTANTIATE_TEST_SUITE_P(Levels, WeaponLevelCaseTest,
                         ::testing::Values(LevelCase{0, 6, 3}, LevelCase{1, 9, 3}, LevelCase{2, 12, 0},
                                           LevelCase{7, 12, 0}, LevelCase{-3, 6, 3}));

TEST_F(WeaponLevelTest, AWeaponWithoutItsOwnListTakesTheTableInForceAndKeepsIt) {
    PlayerWeapon& b = Get<PlayerWeapon>("B");
    // The table is static, so one set elsewhere has to be removed first. Finding no list is not
    // remembered: the table set next is still picked up.
    RemoteConfigInitter::weaponsAmmoData().reset();
    EXPECT_EQ(b.GetMaxAmmo(), 0) << "no list anywhere: no magazine";
    auto table = std::make_shared<WeaponsAmmoData>(
        *WeaponsAmmoData::FromJson(R"({"WeaponAmmoData": [{"WeaponId": "B", "AmmoPerLevelData": [4, 8]}]})"));
    RemoteConfigInitter::weaponsAmmoData() = table;
    EXPECT_EQ(b.GetMaxAmmo(), 4);
    // At level 0 of 4, 8 the next step is 8 - 4 = 4.
    EXPECT_EQ(b.GetNextAmmoUpgradeAmount(), 4);
    RemoteConfigInitter::weaponsAmmoData() = std::make_shared<WeaponsAmmoData>();
    EXPECT_EQ(b.GetMaxAmmo(), 4) << "the list found first stays with the weapon";
}

TEST_F(WeaponLevelTest, TheShopCardShowsTheRoundsStillMissingOnlyWhenAmmunitionIsFinite) {
    PlayerWeapon& a = Get<PlayerWeapon>("A");
    a.SetLevel(1);
    RemoteConfigInitter::metaMode() = 0;
    EXPECT_EQ(a.GetShopInfo().description, "");
    // The first card is asked for without a level, so mode 0 has to answer without a player. Mode
    // 2 reads the player's ammunition, hence the level is built before switching.
    BuildLevel();
    Step(2);
    GameConnector::PlayerStats()->ammo = 4;
    RemoteConfigInitter::metaMode() = 2;
    EXPECT_EQ(a.GetShopInfo().description, "5") << "a magazine of 9 with 4 rounds left";
}

using MoneyItemTest = testing::ItemsTest;

struct MoneyCase {
    const char* remote;
    std::set<int> amounts;
};

class MoneyListTest : public testing::ItemsTest, public ::testing::WithParamInterface<MoneyCase> {};

// A remote list that is not all whole numbers leaves the built-in amounts in force.
TEST_P(MoneyListTest, DrawsFromTheRemoteListWhenEveryPieceIsAWholeNumber) {
    RemoteConfigInitter::itemMoneyAmounts() = GetParam().remote;
    PlayerMoneyItem& money = Get<PlayerMoneyItem>("M");  // built in: 5
    money.possibleMoney = {5};
    std::set<int> drawn;
    // If the amounts are equally likely, 60 draws miss one of three with a chance of about 3 *
    // (2/3)^60, far below one in a billion.
    for (int i = 0; i < 60; ++i) {
        money.Appear();
        drawn.insert(money.money);
    }
    EXPECT_EQ(drawn, GetParam().amounts);
    EXPECT_TRUE(money.moneyAmountInitted);
}

// One bad piece rejects the whole list, including an empty piece between commas or after the last
// one. Spaces around a number are accepted.
INSTANTIATE_TEST_SUITE_P(Lists, MoneyListTest,
                         ::testing::Values(MoneyCase{"10,20,30", {10, 20, 30}}, MoneyCase{"", {5}},
                                           MoneyCase{"10,abc", {5}}, MoneyCase{"10,,30", {5}}, MoneyCase{"10,20,", {5}},
                                           MoneyCase{"1.5", {5}}, MoneyCase{" 40 , 50", {40, 50}}));

TEST(WholeNumberList, ReadsOnlyListsOfWholeNumbers) {
    EXPECT_EQ(ParseWholeNumberList("3,-2,7"), (std::vector<int>{3, -2, 7}));
    EXPECT_FALSE(ParseWholeNumberList("3;4"));
    // Too large for a 32-bit `int`, so the list is refused, not cut down to fit.
    EXPECT_FALSE(ParseWholeNumberList("99999999999"));
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

using ArmorGlowTest = testing::ItemsTest;

TEST_F(ArmorGlowTest, TheSweepRunsHalfASecondThenParksItsMaterialAndGoes) {
    BuildLevel();
    Step(2);
    Material& glow = Assets::Load<Material>("materials/tint");
    SceneObject& object = SceneObject::Create("Glow", GameConnector::PlayerStats()->object().scene());
    ArmorGlowScript& script = object.Add<ArmorGlowScript>();
    script.armsilhuette = &glow;
    // Turns false once the object is destroyed, which makes it the only safe way to ask
    // afterwards; `script` must not be touched then.
    Ref<SceneObject> alive(object);
    script.Activate();
    EXPECT_TRUE(script.appeared);
    StepSeconds(0.45f);
    EXPECT_TRUE(alive) << "still sweeping";
    // The shift runs from 0 to 1 over 0.5 s, so 0.45 s gives 0.9. The tolerance allows for about
    // 0.025 s of frame rounding.
    EXPECT_NEAR(glow.GetFloat("_Shift"), 0.9f, 0.05f);
    StepSeconds(0.1f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(glow.GetVector("_Position"), glm::vec4(10000, 10000, 10000, 0));
}

}  // namespace
}  // namespace tf
