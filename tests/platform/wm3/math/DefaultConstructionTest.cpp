#include "platform/wm3/math/Box3.h"
#include "platform/wm3/math/ColorRGB.h"
#include "platform/wm3/math/ColorRGBA.h"
#include "platform/wm3/math/Matrix3.h"
#include "platform/wm3/math/Matrix4.h"
#include "platform/wm3/math/Quaternion.h"
#include "platform/wm3/math/Vector2.h"
#include "platform/wm3/math/Vector3.h"
#include "tests/platform/wm3/math/BitPatterns.h"

#include <gtest/gtest.h>

#include <new>

using BitPatterns::Bits;

namespace {

// Constructs a T over memory filled with a non-zero pattern, so that
// entries the constructor leaves alone do not read as zero by luck.
template <typename T>
T ConstructOverGarbage()
{
    alignas(T) unsigned char storage[sizeof(T)];
    for (unsigned char& byte : storage)
        byte = 0xA5;
    T* value = new (storage) T();
    return *value;
}

// Counts entries 0 to count - 1 whose bits are not those of +0.
template <typename Real, typename T>
int NonZeroEntries(const T& value, int count)
{
    int nonZero = 0;
    for (int i = 0; i < count; ++i)
    {
        if (Bits(static_cast<Real>(value[i])) != 0)
            ++nonZero;
    }
    return nonZero;
}

}  // namespace

// Every math value starts as all +0 (the box: one point at the origin).
TEST(DefaultConstruction, EveryValueStartsAsPositiveZero)
{
    EXPECT_EQ((NonZeroEntries<float>(ConstructOverGarbage<Wm3::Vector2f>(), 2)), 0);
    EXPECT_EQ((NonZeroEntries<double>(ConstructOverGarbage<Wm3::Vector2d>(), 2)), 0);
    EXPECT_EQ((NonZeroEntries<float>(ConstructOverGarbage<Wm3::Vector3f>(), 3)), 0);
    EXPECT_EQ((NonZeroEntries<double>(ConstructOverGarbage<Wm3::Vector3d>(), 3)), 0);
    EXPECT_EQ((NonZeroEntries<float>(ConstructOverGarbage<Wm3::Matrix3f>(), 9)), 0);
    EXPECT_EQ((NonZeroEntries<double>(ConstructOverGarbage<Wm3::Matrix3d>(), 9)), 0);
    EXPECT_EQ((NonZeroEntries<float>(ConstructOverGarbage<Wm3::Matrix4f>(), 16)), 0);
    EXPECT_EQ((NonZeroEntries<float>(ConstructOverGarbage<Wm3::Quaternionf>(), 4)), 0);
    EXPECT_EQ((NonZeroEntries<double>(ConstructOverGarbage<Wm3::Quaterniond>(), 4)), 0);
    EXPECT_EQ((NonZeroEntries<float>(ConstructOverGarbage<Wm3::ColorRGB>(), 3)), 0);
    EXPECT_EQ((NonZeroEntries<float>(ConstructOverGarbage<Wm3::ColorRGBA>(), 4)), 0);

    const Wm3::Box3f box = ConstructOverGarbage<Wm3::Box3f>();
    EXPECT_EQ((NonZeroEntries<float>(box.Center, 3)), 0);
    EXPECT_EQ((NonZeroEntries<float>(box.Extent, 3)), 0);
    EXPECT_EQ(box.Axis[0], Wm3::Vector3f(1, 0, 0));
    EXPECT_EQ(box.Axis[1], Wm3::Vector3f(0, 1, 0));
    EXPECT_EQ(box.Axis[2], Wm3::Vector3f(0, 0, 1));
}
