/*
 * Holds the random helpers to exact results where it can, by copying an application generator
 * before the call and replaying the same draws on the copy. Weighted picks are replayed from
 * pickRandom() through detail::WalkWeights, the shuffle from random(), so the two sources must
 * stay apart. Other tests fix the answers for empty, zero-weight and fully excluded input, which
 * differ between helpers: a default value, 0, -1 or an exception. The last test covers
 * Helper::Find, which searches the scene and draws nothing.
 */
#include "framework/extensions/framework_extensions.h"
#include "framework/extensions/helper.h"
#include "framework/framework_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tf {
namespace {

using FE = FrameworkExtensions;

/// A weighted choice, as weapon animation styles are.
struct IntChance : IRandom {
    // An empty list is answered with an item whose style is 0, the value that a default-made
    // IntChance holds.
    IntChance() = default;
    IntChance(int style, float chance) : style(style), chance(chance) {}
    float ReturnChance() const override { return chance; }
    int style = 0;
    float chance = 0;
};

struct WalkCase {
    std::vector<float> weights;
    float roll;
    // Index of the chosen weight, or -1 when the roll passes them all.
    int picked;
};

class WeightWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WeightWalk, PicksTheItemTheRollFallsIn) {
    const WalkCase& c = GetParam();
    EXPECT_EQ(detail::WalkWeights(c.weights, c.roll), c.picked);
}

// The weights 1, 0, 3 add up to 4, so 3.99 still lands in the last item: 3.99 - 1 - 0 leaves 2.99,
// which is below 3. A roll equal to the total runs off the end.
INSTANTIATE_TEST_SUITE_P(Rolls, WeightWalk,
                         ::testing::Values(WalkCase{{1, 0, 3}, 0.5f, 0},
                                           // 1 < 1 fails, leaving 0; 0 < 0 fails; 0 < 3 holds.
                                           WalkCase{{1, 0, 3}, 1.0f, 2}, WalkCase{{1, 0, 3}, 3.99f, 2},
                                           WalkCase{{1, 0, 3}, 4.0f, -1}, WalkCase{{0, 0}, 0, -1},
                                           WalkCase{{}, 0, -1}));

class RandomHelpers : public testing::FrameworkTest {};

TEST_F(RandomHelpers, WeightedPicksDrawOnceFromThePickGeneratorOnly) {
    const std::vector<float> weights{1, 0, 3};
    // These are copies, so drawing from them leaves the application's generators alone. They must
    // be taken before the first pick to be in step with it.
    tf::Random expectPick = app().pickRandom();
    tf::Random expectUniform = app().random();
    for (int i = 0; i < 20; ++i) {
        // The factor 4 is the sum of the weights. One Value() is drawn per pick; a second draw
        // inside the helper would put later rounds out of step.
        const int want = detail::WalkWeights(weights, 4.0f * expectPick.Value());
        EXPECT_EQ(FE::GetRandom(weights), want);
        EXPECT_NE(want, 1) << "a weight of 0 is never picked";
    }
    EXPECT_EQ(app().random().NextUInt(), expectUniform.NextUInt()) << "the uniform source is not touched";
}

TEST_F(RandomHelpers, WeightedPicksFallBackToTheFirstAndAnswerEmptyInput) {
    // With no weight above 0 the walk finds nothing, and the first item is taken with index 0,
    // whereas an empty list sets the index to -1.
    const std::vector<IntChance> zeros{{7, 0}, {8, 0}};
    int index = -5;
    EXPECT_EQ(FE::GetRandom(zeros, index).style, 7);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(FE::GetRandom(std::vector<IntChance>{}, index).style, 0);
    EXPECT_EQ(index, -1);

    const std::vector<IntChance> styles{{1, 0}, {2, 5}};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(FE::GetRandom(styles).style, 2);
    std::vector<const IntChance*> pointers{&styles[0], &styles[1]};
    EXPECT_EQ(FE::GetRandom(pointers), &styles[1]);

    EXPECT_EQ(FE::GetRandom(std::vector<char>{'a', 'b'}, std::vector<float>{0, 2}), 'b');
    EXPECT_EQ(FE::GetRandom(std::vector<char>{}, std::vector<float>{}), '\0');
    // Items and weights must be equally many; two empty lists pass and give the zero character.
    EXPECT_THROW(FE::GetRandom(std::vector<char>{'a'}, std::vector<float>{}), std::invalid_argument);

    // GetRandom answers with an index and GetRandomArg with the weight itself, so these two zeros
    // mean different things.
    EXPECT_EQ(FE::GetRandom(std::vector<float>{0, 0}), 0);
    EXPECT_EQ(FE::GetRandomArg(std::vector<float>{0, 0}), 0);
    EXPECT_EQ(FE::GetRandomArg(std::vector<float>{0, 2.5f}), 2.5f);
    EXPECT_EQ(FE::GetRandom(std::vector<float>{}), -1);
    EXPECT_EQ(FE::GetRandomArg(std::vector<float>{}), -1);
}

TEST_F(RandomHelpers, ReturnRandomWithEveryElementExcludedIsAnError) {
    const std::vector<int> list{1, 2, 3};
    EXPECT_THROW(FE::ReturnRandom(list, {1, 2, 3}), std::invalid_argument);
    EXPECT_THROW(FE::ReturnRandom(std::vector<int>{}, {}), std::invalid_argument);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(FE::ReturnRandom(list, {1, 3}), 2);
    EXPECT_THROW(FE::ReturnRandom(std::vector<int>{}), std::invalid_argument);
    EXPECT_THROW(FE::Random(std::vector<int>{}), std::invalid_argument);
    // Unlike the calls above, this one does not throw, and its 0 is no valid index into an empty
    // list.
    EXPECT_EQ(FE::RandomIndex(std::vector<int>{}), 0);
}

TEST_F(RandomHelpers, RandomValueAndRemoveTakesOneOutAndAnswersEmptyLists) {
    std::vector<int*> empty;
    int index = 9;
    EXPECT_EQ(FE::RandomValueAndRemove(empty, index), nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(empty.empty());

    std::vector<int> list{10, 20, 30};
    const int taken = FE::RandomValueAndRemove(list, index);
    // The index counts in the list as it was before the removal, hence the comparison with a fresh
    // copy.
    EXPECT_EQ(taken, (std::vector<int>{10, 20, 30})[static_cast<std::size_t>(index)]);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(std::count(list.begin(), list.end(), taken), 0);
}

TEST_F(RandomHelpers, ShuffleSwapsEachPositionWithADrawOverTheWholeList) {
    std::vector<int> list{0, 1, 2, 3, 4, 5};
    std::vector<int> expected = list;
    tf::Random mirror = app().random();
    // Position i may swap with any of the six, itself and earlier ones included. One draw per
    // position, in this order, is needed to match.
    for (int i = 0; i < 6; ++i)
        std::swap(expected[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(mirror.Range(0, 6))]);
    FE::Shuffle(list);
    EXPECT_EQ(list, expected);
}

TEST_F(RandomHelpers, UniformValuesStayInTheirRanges) {
    for (int i = 0; i < 50; ++i) {
        float f = -1;
        FE::Random(f, 2.0f, 3.0f);
        EXPECT_TRUE(f >= 2 && f <= 3);
        int n = -1;
        FE::Random(n, 4);
        // The integer range leaves out its upper end, while the float range above may reach it.
        EXPECT_TRUE(n >= 0 && n < 4);
        Color c;
        FE::Random(c);
        EXPECT_EQ(c.a, 1);
        EXPECT_TRUE(c.r >= 0 && c.r <= 1);
        const float choice = FE::GetRandomChoice({5, 6});
        EXPECT_TRUE(choice == 5 || choice == 6);
        glm::vec3 mixed;
        FE::MixRandom(mixed, {0, 10, 20}, {1, 11, 21});
        EXPECT_TRUE(mixed.y >= 10 && mixed.y <= 11 && mixed.z >= 20 && mixed.z <= 21);
    }
    int same = -1;
    FE::Random(same, 3, 3);
    EXPECT_EQ(same, 3) << "an empty range gives its lower end";
}

/// Stands for the targetable interface that the enemy collection searches for.
class Targetable {
public:
    virtual ~Targetable() = default;
};
class Target : public Component, public Targetable {};

TEST_F(RandomHelpers, FindKeepsOnlyEnabledComponentsOnActiveObjectsInOrder) {
    SceneObject& hidden = Make("Hidden");
    hidden.Add<Target>();
    hidden.SetActive(false);
    EXPECT_TRUE(Helper::Find<Targetable>().empty());

    SceneObject& first = Make("First");
    Target& a = first.Add<Target>();
    SceneObject& child = SceneObject::Create("Child", first.transform());
    Target& b = child.Add<Target>();
    // Shares its object with b, so being disabled is the sole reason it is left out.
    Target& off = child.Add<Target>();
    off.SetEnabled(false);
    SceneObject& second = Make("Second");
    Target& c = second.Add<Target>();
    EXPECT_EQ(Helper::Find<Targetable>(), (std::vector<Targetable*>{&a, &b, &c}));
    EXPECT_EQ(Helper::Find<Target>(), (std::vector<Target*>{&a, &b, &c}));
}

}  // namespace
}  // namespace tf
