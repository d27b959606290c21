#include "bx/race/TvCamera.h"

#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/event/MouseEvent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Wm3::Vector3f;

void ExpectNear(const Vector3f& rkActual, const Vector3f& rkExpected, float fTolerance = 1e-5f)
{
    EXPECT_NEAR(rkActual.X(), rkExpected.X(), fTolerance);
    EXPECT_NEAR(rkActual.Y(), rkExpected.Y(), fTolerance);
    EXPECT_NEAR(rkActual.Z(), rkExpected.Z(), fTolerance);
}

// A headless engine with an 800 x 600 picture whose mouse the test moves,
// and a camera without a bike (its target runs along -z).
class TvCameraTest : public ::testing::Test
{
protected:
    TvCameraTest() : m_kSystem(nullptr, nullptr), m_kCamera(nullptr, 1.0f, 1000.0f)
    {
        Wm3::DisplayMode kMode;
        kMode.Width = 800;
        kMode.Height = 600;
        m_kSystem.CreateDisplay(kMode, Wm3::BufferParams());
    }

    // One frame: the button change and the mouse's new position come in,
    // the camera updates, the frame ends.
    void Frame(int iButton, bool bPress, int iX, int iY)
    {
        if (iButton >= 0)
            m_kSystem.PostEvent(Wm3::KeyEvent(1, iButton, 0, !bPress));
        m_kSystem.PostEvent(Wm3::MouseEvent(iX, iY));
        m_kCamera.Update(0.0);
        m_kSystem.RunFrame(0.0);
    }

    Vector3f Offset() const { return m_kCamera.GetCamera()->GetLocation(); }

    Wm3::ArkSystem m_kSystem;
    TvCamera m_kCamera;
};

TEST_F(TvCameraTest, StartsLookingDownAtFortyFiveDegreesFromTwentyUnitsAndFollowsItsTarget)
{
    const float fHalf = std::sqrt(0.5f);
    const Wm3::Camera* pkCamera = m_kCamera.GetCamera();
    ExpectNear(pkCamera->GetDirection(), Vector3f(0.0f, -fHalf, fHalf));
    ExpectNear(pkCamera->GetUp(), Vector3f(0.0f, fHalf, fHalf));
    ExpectNear(pkCamera->GetRight(), Vector3f(-1.0f, 0.0f, 0.0f));
    ExpectNear(Offset(), Vector3f(0.0f, 20.0f * fHalf, -20.0f * fHalf), 1e-4f);
    EXPECT_FLOAT_EQ(pkCamera->GetRMax(), 0.55f);
    EXPECT_FLOAT_EQ(pkCamera->GetUMin(), -0.4125f);
    EXPECT_FLOAT_EQ(pkCamera->GetDMin(), 1.0f);
    EXPECT_FLOAT_EQ(pkCamera->GetDMax(), 1000.0f);

    // Without a bike the target moves along -z at 1.5 units a second.
    m_kCamera.Update(2.0);
    ExpectNear(Offset(), Vector3f(0.0f, 20.0f * fHalf, -20.0f * fHalf - 3.0f), 1e-4f);
}

TEST_F(TvCameraTest, AZoomShowsWhileHeldAndIsFoldedIntoTheDistanceOnRelease)
{
    Frame(-1, false, 400, 300);
    Frame(Wm3::KEY_MOUSE_RIGHT, true, 400, 300);
    // Half the picture's width to the right: a zoom of 0.5.
    Frame(-1, false, 600, 300);
    Frame(-1, false, 800, 300);
    const float fShown = Offset().Length();
    EXPECT_NEAR(fShown, 20.0f * 2.25f, 1e-3f);
    EXPECT_FLOAT_EQ(m_kCamera.GetDistance(), 20.0f);

    Frame(Wm3::KEY_MOUSE_RIGHT, false, 800, 300);
    Frame(-1, false, 800, 300);
    EXPECT_FLOAT_EQ(m_kCamera.GetDistance(), 45.0f);
    EXPECT_NEAR(Offset().Length(), fShown, 1e-3f);
}

TEST_F(TvCameraTest, ADragTurnsTheViewAtOnceAndIsFoldedIntoTheBasisOnRelease)
{
    const Wm3::Matrix3f kStart = m_kCamera.GetBasis();
    Frame(-1, false, 400, 300);
    Frame(Wm3::KEY_MOUSE_LEFT, true, 400, 300);
    Frame(-1, false, 480, 360);  // yaw 0.1, pitch 0.1
    const Vector3f kDragged = m_kCamera.GetCamera()->GetDirection();
    EXPECT_GT((kDragged - kStart.GetColumn(2) * -1.0f).Length(), 0.05f);
    EXPECT_EQ(m_kCamera.GetBasis(), kStart);

    // The middle button, pressed as the left one is let go, holds the fold
    // back; the drag stays as shown.
    m_kSystem.PostEvent(Wm3::KeyEvent(1, Wm3::KEY_MOUSE_MIDDLE, 0, false));
    Frame(Wm3::KEY_MOUSE_LEFT, false, 480, 360);
    Frame(-1, false, 480, 360);
    ExpectNear(m_kCamera.GetCamera()->GetDirection(), kDragged);
    EXPECT_EQ(m_kCamera.GetBasis(), kStart);
    Frame(Wm3::KEY_MOUSE_MIDDLE, false, 480, 360);
    Frame(-1, false, 480, 360);

    // Folded: the basis holds the turn, the view is the one the drag showed,
    // and it stays an orthonormal frame.
    EXPECT_NE(m_kCamera.GetBasis(), kStart);
    ExpectNear(m_kCamera.GetCamera()->GetDirection(), kDragged);
    const Wm3::Matrix3f& rkBasis = m_kCamera.GetBasis();
    EXPECT_NEAR(rkBasis.GetColumn(0).Dot(rkBasis.GetColumn(1)), 0.0f, 1e-6f);
    ExpectNear(rkBasis.GetColumn(0).Cross(rkBasis.GetColumn(1)), rkBasis.GetColumn(2));
    // A yaw about the world's up axis keeps the right vector level.
    EXPECT_NEAR(rkBasis.GetColumn(0).Y(), 0.0f, 1e-6f);
}

}  // namespace
