/*
 * Pins down how the growable array manages its block: when it grows and by how much, what happens
 * to an index outside the range, and what remains after resizing or removal. The constructor
 * arguments are the starting maximum and the grow step, and most expectations follow from that
 * pair. Quantity, the elements in use, is checked separately from the maximum, the slots in the
 * block.
 */
#include "base/core/TArray.h"
#include "base/core/String.h"

#include <gtest/gtest.h>

using Wm3::TArray;

TEST(TArray, AppendGrowsByStepOrTenPercent)
{
    struct Case { int maximum; int grownTo; };
    // Growth is the larger of the step, here 1, and a tenth of the maximum cut to a whole number:
    // 1 goes to 2 by the step, 20 to 22 by the tenth, and 15 to 16 because 1.5 is cut to 1.
    for (const Case& c : {Case{1, 2}, Case{10, 11}, Case{100, 110}, Case{20, 22}, Case{15, 16}})
    {
        TArray<int> array(c.maximum, 1);
        for (int i = 0; i < c.maximum; ++i)
            array.Append(i);
        EXPECT_EQ(array.GetMaxQuantity(), c.maximum);
        // Append returns the index it wrote, which on a full array equals the old maximum.
        EXPECT_EQ(array.Append(-1), c.maximum);
        EXPECT_EQ(array.GetMaxQuantity(), c.grownTo) << "from " << c.maximum;
        for (int i = 0; i < c.maximum; ++i)
            EXPECT_EQ(array[i], i);
    }
}

TEST(TArray, DefaultArrayStartsWithOneSlotAndStepOne)
{
    TArray<Wm3::String> array;
    EXPECT_EQ(array.GetQuantity(), 0);
    EXPECT_EQ(array.GetMaxQuantity(), 1);
    EXPECT_EQ(array.GetGrowBy(), 1);
}

TEST(TArray, WithoutGrowStepAFullArrayReplacesItsLastElement)
{
    TArray<int> array(2, 0);
    array.Append(1);
    array.Append(2);
    // With step 0 the block stays at two slots, so 3 overwrites 2 and the returned index is 1
    // again.
    EXPECT_EQ(array.Append(3), 1);
    EXPECT_EQ(array.GetQuantity(), 2);
    EXPECT_EQ(array[1], 3);

    // An array without any slot still has to take the first element, so it gets a block of one.
    TArray<int> empty(0, 0);
    EXPECT_EQ(empty.Append(7), 0);
    EXPECT_EQ(empty[0], 7);
}

TEST(TArray, SetElementGrowsInWholeStepsAndExtendsQuantity)
{
    TArray<int> array(4, 3);
    // A negative index is clamped to 0, so the value lands in the first slot.
    array.SetElement(-5, 9);
    EXPECT_EQ(array[0], 9);
    EXPECT_EQ(array.GetQuantity(), 1);
    array.SetElement(4, 1);  // at the maximum: 4 + 3 * (1 + int(1 / 3 + 0.5)) = 7
    EXPECT_EQ(array.GetMaxQuantity(), 7);
    EXPECT_EQ(array.GetQuantity(), 5);
    array.SetElement(12, 2);  // 7 + 3 * (1 + int(6 / 3 + 0.5)) = 16
    EXPECT_EQ(array.GetMaxQuantity(), 16);
    EXPECT_EQ(array.GetQuantity(), 13);
    EXPECT_EQ(array[12], 2);
    EXPECT_EQ(array[0], 9);
}

TEST(TArray, WithoutGrowStepSetElementRedirectsOnlyIndicesPastTheMaximum)
{
    TArray<int> array(4, 0);
    // Quantity becomes index + 1 = 3, although slots 0 and 1 were never set; they read as zero.
    array.SetElement(2, 5);  // inside the block: written where asked
    EXPECT_EQ(array.GetQuantity(), 3);
    EXPECT_EQ(array[2], 5);
    EXPECT_EQ(array[0], 0);
    array.SetElement(4, 8);  // at the maximum: the last element takes it
    EXPECT_EQ(array.GetMaxQuantity(), 4);
    EXPECT_EQ(array.GetQuantity(), 3);
    EXPECT_EQ(array[2], 8);

    // A negative step counts as no step. There is no last element to redirect to, so index 3 ends
    // up at 0 in a new one-slot block.
    TArray<int> empty(0, -1);
    empty.SetElement(3, 7);
    EXPECT_EQ(empty.GetMaxQuantity(), 1);
    EXPECT_EQ(empty.GetQuantity(), 1);
    EXPECT_EQ(empty[0], 7);
}

TEST(TArray, AccessIsClampedAndSafeOnEmptyArrays)
{
    TArray<int> array;
    // Reading from an empty array yields a default value instead of touching a slot.
    EXPECT_EQ(array[5], 0);
    array.Append(4);
    array.Append(8);
    EXPECT_EQ(array[-1], 4);
    EXPECT_EQ(array[99], 8);
    // Shrinking to 0 must also bring the quantity to 0, even when asked to keep the elements.
    array.SetMaxQuantity(0, true);
    EXPECT_EQ(array.GetQuantity(), 0);
    EXPECT_EQ(array[0], 0);
}

TEST(TArray, SetMaxQuantityKeepsOrDropsElements)
{
    TArray<int> array(4, 1);
    for (int i = 0; i < 4; ++i)
        array.Append(i);
    array.SetMaxQuantity(2, true);
    EXPECT_EQ(array.GetQuantity(), 2);
    EXPECT_EQ(array[1], 1);
    // Without keeping, the elements are dropped even though the larger block has room for them.
    array.SetMaxQuantity(8, false);
    EXPECT_EQ(array.GetQuantity(), 0);
    EXPECT_EQ(array.GetMaxQuantity(), 8);
}

TEST(TArray, RemoveMovesTheRestDownAndResetsTheFreedSlot)
{
    TArray<Wm3::String> array;
    for (const char* name : {"a", "b", "c"})
        array.Append(Wm3::String(name));
    array.Remove(0);
    ASSERT_EQ(array.GetQuantity(), 2);
    EXPECT_EQ(array[0], Wm3::String("b"));
    EXPECT_EQ(array[1], Wm3::String("c"));
    // The raw pointer is needed to look at the freed slot: index 2 through the operator would be
    // clamped to 1.
    EXPECT_EQ(array.GetArray()[2].GetLength(), 0);
    // An index past the quantity removes nothing.
    array.Remove(7);
    EXPECT_EQ(array.GetQuantity(), 2);
}
