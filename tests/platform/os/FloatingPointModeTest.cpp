/*
 * Sets an unusual floating-point mode, resets it, and checks both the control bits and the
 * arithmetic that depends on them.
 */
#include "platform/os/FloatingPointMode.h"

#include <gtest/gtest.h>

namespace {

TEST(FloatingPointMode, ResetRestoresNearestMaskedAndDenormals)
{
    // Round toward zero, flush-to-zero, denormals-are-zero, divide-by-zero
    // unmasked.
    Os::SetFloatingPointMode(0x6000 | 0x8000 | 0x0040 | (0x1F80 & ~0x0200));
    Os::ResetFloatingPointMode();
    // The low six bits are sticky exception flags that arithmetic sets, so they are left out.
    EXPECT_EQ(Os::GetFloatingPointMode() & ~0x3Fu, Os::kDefaultFloatingPointMode);

    // 1e-310 is below the smallest normal double, about 2.2e-308; volatile keeps the arithmetic at
    // run time.
    volatile double tiny = 1e-310;
    volatile double half = tiny * 0.5;
    EXPECT_NE(half, 0.0);
    volatile double third = 1.0 / 3.0;
    EXPECT_EQ(third * 3.0, 1.0);
}

}  // namespace
