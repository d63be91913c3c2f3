/*
 * Checks the array helpers of FrameworkExtensions on vectors of pointers, where nullptr stands for
 * an empty slot. Add, AddAt, Remove, RemoveAt and Increase are used through the array they return,
 * while AddOrPopulate and Run work on the caller's own.
 */
#include "framework/extensions/framework_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tf {
namespace {

// The pointers to these serve just as distinct non-null values; the integers themselves are not
// read.
int p, q, r, x;
int* const P = &p;
int* const Q = &q;
int* const R = &r;
int* const X = &x;
using Array = std::vector<int*>;
using FE = FrameworkExtensions;

TEST(ArrayHelpers, AddAndRemoveReturnNewArraysAndLeaveTheirArgument) {
    const Array empty;
    EXPECT_EQ(FE::Add(empty, P), (Array{P}));
    EXPECT_TRUE(empty.empty());

    const Array pqr{P, Q, R};
    EXPECT_EQ(FE::RemoveAt(Array{P}, 0), Array{});
    EXPECT_EQ(FE::RemoveAt(pqr, 1), (Array{P, R}));
    EXPECT_THROW(FE::RemoveAt(pqr, 3), std::out_of_range);
    EXPECT_EQ(FE::Remove(Array{P, Q, P}, P), (Array{Q, P})) << "only the first match goes";
    EXPECT_EQ(FE::Remove(pqr, X), pqr) << "nothing to remove";
    EXPECT_EQ(pqr, (Array{P, Q, R}));
}

TEST(ArrayHelpers, AddAtPlacesAfterTheIndexOrLeavesTheNewSlotEmpty) {
    EXPECT_EQ(FE::AddAt(Array{P, Q, R}, X, 0), (Array{P, X, Q, R}));
    EXPECT_EQ(FE::AddAt(Array{P, Q, R}, X, 2), (Array{P, Q, R, X}));
    // An index outside the array still adds a slot, but X is not stored in it.
    EXPECT_EQ(FE::AddAt(Array{P, Q}, X, 5), (Array{P, Q, nullptr}));
    EXPECT_EQ(FE::AddAt(Array{P, Q}, X, -1), (Array{P, Q, nullptr}));
}

TEST(ArrayHelpers, AddOrPopulateFillsTheFirstEmptySlotOrGrowsByTen) {
    Array slots{P, nullptr, nullptr};
    FE::AddOrPopulate(slots, X);
    EXPECT_EQ(slots, (Array{P, X, nullptr}));

    Array full{P, Q};
    FE::AddOrPopulate(full, X);
    Array grown{P, Q, X};
    // Two full slots grow by the default ten to 12; X takes the first new one and nine stay null.
    grown.resize(12);
    EXPECT_EQ(full, grown);

    Array small{P};
    FE::AddOrPopulate(small, X, 2);
    EXPECT_EQ(small, (Array{P, X, nullptr}));
}

TEST(ArrayHelpers, IndexOfSkipsEmptySlotsAndIncreasePadsWithEmptyValues) {
    EXPECT_EQ(FE::IndexOf(Array{nullptr, P}, P), 1);
    EXPECT_EQ(FE::IndexOf(Array{nullptr, P}, X), -1);
    EXPECT_EQ(FE::IndexOf(std::vector<int>{3, 0, 5}, 0), 1) << "a zero is a value, not an empty slot";

    EXPECT_EQ(FE::Increase(std::vector<int>{1, 2}, 2), (std::vector<int>{1, 2, 0, 0}));
    // Padding uses the element type's default value, which for Color is opaque black, not all
    // zeros.
    EXPECT_EQ(FE::Increase(std::vector<Color>{Color::kRed}, 1), (std::vector<Color>{Color::kRed, Color(0, 0, 0, 1)}));
    EXPECT_EQ(FE::FirstOrDefault(Array{}), nullptr);
    EXPECT_EQ(FE::FirstOrDefault(Array{Q, P}), Q);
}

TEST(ArrayHelpers, RunVisitsElementsByReferenceOrByIndex) {
    std::vector<int> values{1, 2, 3};
    std::vector<int>& same = FE::Run(values, [](int& value) { value *= 10; });
    EXPECT_EQ(&same, &values);
    EXPECT_EQ(values, (std::vector<int>{10, 20, 30}));

    std::vector<std::string> names{"a", "b"};
    std::vector<int> seen;
    // A callable taking an int gets the index here, since the elements are strings; above, int&
    // matched the elements themselves.
    FE::Run(names, [&](int i) { seen.push_back(i); });
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace tf
