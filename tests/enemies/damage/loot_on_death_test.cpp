/*
 * Checks that a guard makes its coins when it starts, keeps them hidden as its children, and lets
 * them go when Damageable2 reports its death. SetUp builds a switched-off coin as the template and
 * a sleeping guard that holds it. A test sets the loot fields, calls Wake to start the guard,
 * looks at Coins(), then deals one blow and looks again.
 */
#include "enemies/damage/loot_on_death.h"

#include "enemies/damage/damageable2.h"
#include "enemies/enemy_fixture.h"
#include "enemies/senses_fixture.h"
#include "flow/world/coin_drop.h"
#include "flow/world/key_on_character.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class LootTest : public testing::SensesTest {
protected:
    void SetUp() override {
        SensesTest::SetUp();
        coinTemplate = &Make("Coin");
        coinTemplate->Add<SphereCollider>().SetRadius(0.1f);
        coinTemplate->Add<Rigidbody>();
        coinTemplate->Add<CoinDrop>().moneyAmount = 5;
        coinTemplate->SetActive(false);
        guard = &Make("Guard");
        guard->transform().SetPosition({0, 0, 6});
        damageable = &guard->Add<Damageable2>();
        guard->SetActive(false);  // woken once its fields are set, as content does
        loot = &guard->Add<LootOnDeath>();
        loot->lootTemplate = coinTemplate->Get<Rigidbody>();
    }
    // Loot fields that shape the first set of coins must be set before this call, because the
    // coins exist once its frame has run.
    void Wake() {
        guard->SetActive(true);
        Step();
    }

    SceneObject* coinTemplate = nullptr;
    SceneObject* guard = nullptr;
    Damageable2* damageable = nullptr;
    LootOnDeath* loot = nullptr;
};

TEST_F(LootTest, MakesTheTruncatedCountHiddenInsideAndScattersThemUpwardOnDeath) {
    loot->lootAmount = 3;
    loot->CoinsMultiplier = 1.5f;
    loot->lootValueEveryN = 2;
    Wake();
    ASSERT_EQ(loot->Coins().size(), 4u) << "4.5 coins truncate to 4";
    std::vector<int> money;
    for (const Ref<Rigidbody>& coin : loot->Coins()) {
        EXPECT_FALSE(coin->object().activeSelf());
        EXPECT_EQ(coin->transform().parent(), &guard->transform());
        // The guard stands at height 0, so the world height is also the coin's offset within the
        // guard: from 0.5 up to, but not including, 0.7.
        const float height = coin->transform().position().y;
        EXPECT_GE(height, 0.5f);
        EXPECT_LT(height, 0.7f);
        money.push_back(coin->object().Get<CoinDrop>()->moneyAmount);
    }
    EXPECT_EQ(money, (std::vector<int>{5, 0, 5, 0})) << "coins 0 and 2 carry the money";
    damageable->DoDamage(1, {}, {});
    // No frame runs between the blow and these checks, so the coins must be freed and given their
    // speed within DoDamage itself.
    for (const Ref<Rigidbody>& coin : loot->Coins()) {
        EXPECT_TRUE(coin->object().activeSelf());
        EXPECT_EQ(coin->transform().parent(), nullptr);
        EXPECT_GT(coin->velocity().y, 0);
        EXPECT_FLOAT_EQ(coin->angularVelocity().y, 150);
    }
}

TEST_F(LootTest, AMultiplierChangedAfterStartRemakesTheCoinsAtDeath) {
    loot->lootAmount = 2;
    Wake();
    ASSERT_EQ(loot->Coins().size(), 2u);
    // Two coins were made at start. Death finds the multiplier at 2 and 2 * 2 = 4 coins are
    // wanted, so the old set no longer fits.
    loot->CoinsMultiplier = 2;
    damageable->DoDamage(1, {}, {});
    EXPECT_EQ(loot->Coins().size(), 4u);
}

TEST_F(LootTest, WithoutCoinsACarriedKeyStillGoesStraightToTheAgent) {
    KeyOnCharacter& carrier = agent->Add<KeyOnCharacter>();
    Make("Hub2").Add<GameConnector>();  // a hub woken after the carrier, so that it finds it
    SceneObject& key = Make("Key");
    loot->lootAmount = 0;
    loot->key = &key;
    Wake();
    EXPECT_TRUE(loot->Coins().empty());
    damageable->DoDamage(1, {}, {});
    EXPECT_TRUE(carrier.hasKey);
    EXPECT_EQ(key.transform().parent(), &agent->transform());
}

}  // namespace
}  // namespace tf
