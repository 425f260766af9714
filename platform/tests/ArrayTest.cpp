/*
 * Checks an array with inclusive upper bounds and lower bounds of 0 as it is sized, indexed,
 * resized with its contents kept, and released. The tests call ReDim, ReDimPreserve or Erase and
 * then read bounds and elements back. Misuse is expected to raise a run-time error, which ErrorOf
 * turns into a number to compare.
 */
#include "platform/Array.h"
#include "platform/testing/ErrorOf.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(Array, ReDimGivesInclusiveBoundsFilledWithZeros) {
    Array<double> a;
    a.ReDim(3, 2);
    EXPECT_EQ(a.UBound(1), 3);
    EXPECT_EQ(a.UBound(2), 2);
    // Both bounds count, so there are (3 + 1) * (2 + 1) = 12 elements.
    EXPECT_EQ(a.Size(), 12u);
    a(3, 2) = 7.5;
    a(0, 0) = 1;
    EXPECT_EQ(a(3, 2), 7.5);
    a.ReDim(3, 2);
    EXPECT_EQ(a(3, 2), 0.0) << "ReDim drops what the array held";
    EXPECT_EQ(a(0, 0), 0.0);
}

TEST(Array, EveryBadAccessRaisesSubscriptOutOfRange) {
    Array<int> never;
    Array<int> one;
    one.ReDim(5);
    Array<int> three;
    three.ReDim(2, 3, 4);
    Array<int> empty;
    // A bound of -1 is accepted and gives no elements, so even index 0 is out of range.
    empty.ReDim(-1);
    struct Case {
        const char* name;
        std::function<void()> access;
    } cases[] = {
        {"unallocated", [&] { (void)never(0); }},
        {"above the bound", [&] { (void)one(6); }},
        {"negative index", [&] { (void)one(-1); }},
        {"too many indices", [&] { (void)one(1, 1); }},
        {"too few indices", [&] { (void)three(1, 1); }},
        {"middle dimension", [&] { (void)three(2, 4, 0); }},
        {"last dimension", [&] { (void)three(0, 0, 5); }},
        {"empty dimension", [&] { (void)empty(0); }},
        {"UBound of a missing dimension", [&] { (void)one.UBound(2); }},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.access), Err::SubscriptOutOfRange) << c.name;
    // The highest valid index in each dimension raises nothing, which ErrorOf reports as 0.
    EXPECT_EQ(ErrorOf([&] { (void)three(2, 3, 4); }), 0);
}

TEST(Array, RowMajorLayoutAndFourDimensions) {
    Array<int> a;
    a.ReDim(1, 2, 3, 4);
    a(1, 2, 3, 4) = 9;
    // The last index runs fastest: 1 * 60 + 2 * 20 + 3 * 5 + 4 = 119, the last of 120 elements.
    EXPECT_EQ(a.Data()[a.Size() - 1], 9);
    a(0, 0, 0, 1) = 5;
    EXPECT_EQ(a.Data()[1], 5);
}

TEST(Array, ReDimPreserveKeepsWhatFitsInTheLastDimension) {
    Array<int> a;
    a.ReDim(2, 3);
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 3; ++j) a(i, j) = 10 * i + j;
    // Rows grow from 4 to 6 elements, so in row-major order (1, 0) moves from offset 4 to 6 and
    // must still read 10.
    a.ReDimPreserve(5);
    EXPECT_EQ(a.UBound(2), 5);
    EXPECT_EQ(a(2, 3), 23);
    EXPECT_EQ(a(1, 0), 10);
    EXPECT_EQ(a(2, 5), 0);
    a.ReDimPreserve(1);
    EXPECT_EQ(a(2, 1), 21);
    EXPECT_EQ(ErrorOf([&] { (void)a(2, 2); }), Err::SubscriptOutOfRange);
}

TEST(Array, EraseReturnsToTheUnallocatedState) {
    Array<double> a;
    a.ReDim(4);
    EXPECT_TRUE(a.IsAllocated());
    a.Erase();
    EXPECT_FALSE(a.IsAllocated());
    EXPECT_EQ(ErrorOf([&] { (void)a(0); }), Err::SubscriptOutOfRange);
}

}  // namespace
