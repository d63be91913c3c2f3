/*
 * Pins down the price of a boss reward as a function of the balance and the cheat counter, then
 * the stored counter and the JSON form of the reward record. The price tests go through Price,
 * which sets the counter before asking, so no case depends on the one before it.
 */
#include "economy/rewards/boss_reward.h"

#include "engine/prefs/pref_store.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tf {
namespace {

class BossRewardPrice : public testing::GameTest {
protected:
    int Price(int balance, int counter, CheatUpInfo info = {{1, 3, 5}, 3}) {
        BossRewardCalculator calculator(nullptr, info);
        calculator.SetCheatCounter(counter);
        return calculator.GetRewardItemCost(balance);
    }
};

// Up to a balance of 100 the price is out of reach even without a raise: 100 gives 600. From 101
// on it can be paid, so 250 gives 200 and 1000 gives 900.
TEST_F(BossRewardPrice, SitsJustBelowTheBalanceAndAboveItOnlyWhenRaised) {
    struct Case {
        int balance;
        int price;
    };
    // Counter 2 is not a raise for levels 1, 3, 5.
    for (const Case c : std::vector<Case>{{0, 500},
                                          {99, 500},
                                          {100, 600},
                                          {101, 100},
                                          {150, 100},
                                          {151, 100},
                                          {250, 200},
                                          {1000, 900},
                                          {1001, 900},
                                          {1100, 1000}})
        EXPECT_EQ(Price(c.balance, 2), c.price) << c.balance;
    // Counter 1 is a raise, which puts the price some 500 above the balance in whole hundreds.
    EXPECT_EQ(Price(1234, 1), 1700);
    EXPECT_EQ(Price(0, 1), 500);
}

// After the largest listed count, 5, a raise comes every 3 counts: 8, 11, 14. The shuffled list
// ends in 3, so counting on from its last entry would wrongly raise at 6, which is among the plain
// counts.
TEST_F(BossRewardPrice, RaisesAtTheListedCountsAndThenEveryPeriodWhateverTheListsOrder) {
    const std::vector<int> raised{1, 3, 5, 8, 11, 14};
    const std::vector<int> plain{2, 4, 6, 7, 9, 10};
    for (const CheatUpInfo& info : {CheatUpInfo{{1, 3, 5}, 3}, CheatUpInfo{{5, 1, 3}, 3}}) {
        for (int counter : raised) EXPECT_EQ(Price(1000, counter, info), 1500) << counter;
        for (int counter : plain) EXPECT_EQ(Price(1000, counter, info), 900) << counter;
    }
}

TEST_F(BossRewardPrice, AnEmptyListOrAZeroPeriodNeverRaises) {
    for (int counter : {1, 2, 7, 100}) {
        EXPECT_EQ(Price(1000, counter, CheatUpInfo{{}, 3}), 900) << counter;
        // With a period of 0 the listed count 1 still raises, but nothing after it does.
        EXPECT_EQ(Price(1000, counter, CheatUpInfo{{1}, 0}), counter == 1 ? 1500 : 900) << counter;
    }
}

TEST_F(BossRewardPrice, TheCounterStartsAtOneAndIsKept) {
    BossRewardCalculator calculator(nullptr, {});
    EXPECT_EQ(calculator.CheatCounter(), 1);
    calculator.SetCheatCounter(4);
    // The default of 0 differs from both 1 and 4, so this passes only if the counter was really
    // stored.
    EXPECT_EQ(app().prefs().GetInt("CheatCounter", 0), 4);
}

TEST(BossRewardRecord, ReadsOnlyItsOwnFormAndWritesItBack) {
    EXPECT_EQ(BossRewardData::FromJson(""), nullptr);
    EXPECT_EQ(BossRewardData::FromJson("not json"), nullptr);
    EXPECT_EQ(BossRewardData::FromJson(R"({"other": []})"), nullptr);
    // An empty list is a valid record without items, unlike a missing list, which gives null.
    const auto empty = BossRewardData::FromJson(R"({"rewarditems": []})");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->RewardItems().empty());
    const auto record = BossRewardData::FromJson(R"({"rewarditems": ["a", "b"]})");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->RewardItems(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(record->ToJson(), R"({"rewarditems":["a","b"]})");
}

}  // namespace
}  // namespace tf
