#include <gtest/gtest.h>

#include <vector>

#include "bx/physics/Slerp.h"
#include "platform/wm3/math/Math.h"

namespace {

using Wm3::Quaternionf;

// The unit quaternion of a turn by fAngle about the z axis.
Quaternionf TurnAboutZ(float fAngle)
{
    return Quaternionf(Wm3::Mathf::Cos(0.5f * fAngle), 0.0f, 0.0f, Wm3::Mathf::Sin(0.5f * fAngle));
}

void ExpectNear(const Quaternionf& rkActual, const Quaternionf& rkExpected, float fTolerance)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(rkActual[i], rkExpected[i], fTolerance) << "component " << i;
}

}  // namespace

TEST(Slerp, InterpolatesTheTurnAngleAlongTheShorterArc)
{
    struct Case
    {
        Quaternionf m_kP;
        Quaternionf m_kQ;
        float m_fT;
        Quaternionf m_kExpected;
    };
    const float fHalfPi = 0.5f * Wm3::Mathf::PI;
    const std::vector<Case> kCases = {
        {TurnAboutZ(0.0f), TurnAboutZ(fHalfPi), 0.0f, TurnAboutZ(0.0f)},
        {TurnAboutZ(0.0f), TurnAboutZ(fHalfPi), 1.0f, TurnAboutZ(fHalfPi)},
        {TurnAboutZ(0.0f), TurnAboutZ(fHalfPi), 0.5f, TurnAboutZ(0.5f * fHalfPi)},
        {TurnAboutZ(0.2f), TurnAboutZ(1.2f), 0.25f, TurnAboutZ(0.45f)},
        // -q is the same turn: the path goes the short way to it, and ends
        // at q itself.
        {TurnAboutZ(0.0f), -TurnAboutZ(fHalfPi), 0.5f, TurnAboutZ(0.5f * fHalfPi)},
        {TurnAboutZ(0.0f), -TurnAboutZ(fHalfPi), 1.0f, TurnAboutZ(fHalfPi)},
    };
    for (const Case& rkCase : kCases)
        ExpectNear(Slerp(rkCase.m_kP, rkCase.m_kQ, rkCase.m_fT), rkCase.m_kExpected, 2e-6f);
}

TEST(Slerp, TheSameTurnGivesTheFirstQuaternionExactly)
{
    const Quaternionf kP(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(Slerp(kP, kP, 0.7f), kP);
    EXPECT_EQ(Slerp(kP, -kP, 0.7f), kP);
    // A dot product that rounds to 1 counts as the same turn.
    const Quaternionf kQ(1e-9f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(Slerp(kP, kQ, 0.3f), kP);
}
