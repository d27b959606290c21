/*
 * Checks how vectors are recorded as raw bytes and how a second run of writes is compared with
 * such a recording. Record() turns a list of vectors into bytes through ArrayOutputStream;
 * CompareStream takes those bytes as the expectation, receives writes in the same way and tells
 * through IsDifferent whether they departed from it.
 */
#include "platform/arbor/stream/ArrayOutputStream.h"
#include "platform/arbor/stream/CompareStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using Wm3::ArrayOutputStream;
using Wm3::CompareStream;
using Wm3::TArray;
using Wm3::Vector3;

namespace {

// The bytes of a snapshot of three vectors, recorded by an ArrayOutputStream.
TArray<unsigned char> Record(const std::vector<Vector3<float>>& rkValues)
{
    ArrayOutputStream kStream;
    for (const Vector3<float>& rkValue : rkValues)
        kStream.Write(rkValue);
    return kStream.GetArray();
}

const std::vector<Vector3<float>> kSnapshot = {
    Vector3<float>(1.5f, -2.0f, 1e-30f), Vector3<float>(0.0f, -0.0f, 3.25f), Vector3<float>(7.0f, 8.0f, 9.0f)};

}  // namespace

TEST(ArrayOutputStream, KeepsVectorsAsLittleEndianFloatsInOrder)
{
    const TArray<unsigned char> kBytes = Record(kSnapshot);
    ASSERT_EQ(kBytes.GetQuantity(), 36);
    // 1.5f is 0x3fc00000, -2.0f 0xc0000000.
    const unsigned char aucStart[8] = {0x00, 0x00, 0xc0, 0x3f, 0x00, 0x00, 0x00, 0xc0};
    EXPECT_EQ(std::memcmp(kBytes.GetArray(), aucStart, sizeof(aucStart)), 0);
    float fLast = 0.0f;
    // The ninth float starts at byte 8 * 4 = 32. Copying it out with memcpy puts no demand on the
    // alignment of the array.
    std::memcpy(&fLast, kBytes.GetArray() + 32, 4);
    EXPECT_EQ(fLast, 9.0f);
}

TEST(CompareStream, TellsEqualWritesFromEveryKindOfDifference)
{
    const TArray<unsigned char> kExpected = Record(kSnapshot);
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        std::vector<Vector3<float>> written;
        bool different;
    };
    // The float after 9.0f differs from it in the lowest bit only. The two short cases write 24
    // and 0 of the 36 bytes, none of them wrong, so the length alone gives them away, and
    // IsDifferent has to be asked after the last write.
    const std::vector<Case> kCases = {
        {"the same values", kSnapshot, false},
        {"one float one bit off", {kSnapshot[0], kSnapshot[1], Vector3<float>(7.0f, 8.0f, std::nextafter(9.0f, 10.0f))},
         true},
        // Equal as numbers, different as bits: the replay check compares bits.
        {"-0 written for +0", {kSnapshot[0], Vector3<float>(-0.0f, -0.0f, 3.25f), kSnapshot[2]}, true},
        {"a NaN", {Vector3<float>(fNaN, -2.0f, 1e-30f), kSnapshot[1], kSnapshot[2]}, true},
        {"fewer bytes", {kSnapshot[0], kSnapshot[1]}, true},
        {"more bytes", {kSnapshot[0], kSnapshot[1], kSnapshot[2], kSnapshot[2]}, true},
        {"nothing", {}, true},
    };
    for (const Case& rkCase : kCases)
    {
        // Each case needs its own comparer, as the verdict covers all writes made to it.
        CompareStream kCompare(kExpected);
        for (const Vector3<float>& rkValue : rkCase.written)
            kCompare.Write(rkValue);
        EXPECT_EQ(kCompare.IsDifferent(), rkCase.different) << rkCase.name;
    }
}
