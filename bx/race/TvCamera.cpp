/*
 * Places an orbit camera around a bike from a basis, a distance and the mouse drag in progress.
 * Each Update reads the mouse first, then combines the stored basis and distance with the pending
 * yaw, pitch and zoom. When the drag ends, HandleInput folds the pending values into the stored
 * ones and sets them to zero, so the picture does not jump.
 */
#include "bx/race/TvCamera.h"

#include "bx/race/BikePC.h"
#include "bx/race/RaceBike.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/event/KeyCodes.h"

namespace {

const Wm3::Vector3f kWorldUp(0.0f, 1.0f, 0.0f);

// The basis turned by fAngle about the world's up axis.
Wm3::Matrix3f Yawed(const Wm3::Matrix3f& rkBasis, float fAngle)
{
    return Wm3::Matrix3f::FromAxisAngle(kWorldUp, fAngle) * rkBasis;
}

// The basis turned by fAngle about its own first column.
Wm3::Matrix3f Pitched(const Wm3::Matrix3f& rkBasis, float fAngle)
{
    return Wm3::Matrix3f::FromAxisAngle(rkBasis.GetColumn(0), fAngle) * rkBasis;
}

// Zoom 0 gives 1 and leaves the distance alone, 0.5 gives 2.25 and -0.5 gives 0.25; the square
// keeps the factor from going negative.
float ZoomFactor(float fZoom)
{
    return (1.0f + fZoom) * (1.0f + fZoom);
}

}  // namespace

TvCamera::TvCamera(const RaceBike* pkBike, float fNear, float fFar)
    : m_spkCamera(new Wm3::PerspectiveCamera), m_pkBike(pkBike), m_fDistance(START_DISTANCE), m_fYaw(0.0f),
      m_fPitch(0.0f), m_fZoom(0.0f), m_dTime(0.0), m_abHeld{false, false, false}
{
    // The view is 1.1 wide and 0.825 high, a ratio of 4 to 3.
    m_spkCamera->SetFrustum(-0.55f, 0.55f, -0.4125f, 0.4125f, fNear, fFar);
    // Looking down at 45 degrees along (0, -1, 1).
    const Wm3::Vector3f kDirection(0.0f, -1.0f, 1.0f);
    // Back becomes about (0, 0.707, -0.707), right (-1, 0, 0) and up (0, 0.707, 0.707). Right
    // needs normalizing because the world's up axis is not perpendicular to back.
    Wm3::Vector3f kBack = -kDirection;
    kBack.Normalize();
    Wm3::Vector3f kRight = kWorldUp.Cross(kBack);
    kRight.Normalize();
    Wm3::Vector3f kUp = kBack.Cross(kRight);
    kUp.Normalize();
    m_kBasis = Wm3::Matrix3f(kRight, kUp, kBack);
    // Gives the camera a valid place before the first frame. During construction the virtual
    // HandleInput resolves to this class's own version.
    Update(0.0);
}

TvCamera::~TvCamera() = default;

void TvCamera::HandleInput()
{
    const Wm3::ArkSystem* pkSystem = Wm3::ArkSystem::mpSystem;
    const bool abHeld[3] = {pkSystem && pkSystem->IsKeyDown(Wm3::KEY_MOUSE_LEFT),
                            pkSystem && pkSystem->IsKeyDown(Wm3::KEY_MOUSE_MIDDLE),
                            pkSystem && pkSystem->IsKeyDown(Wm3::KEY_MOUSE_RIGHT)};
    float fMoveX = 0.0f;
    float fMoveY = 0.0f;
    if (pkSystem)
        pkSystem->GetMouseMovement(fMoveX, fMoveY);

    // Tests the buttons as they were at the previous call: movement in the frame of a press is not
    // counted, that in the frame of the release is. Left wins over the others, and middle alone
    // neither collects nor folds.
    if (m_abHeld[0])
    {
        m_fPitch += fMoveY;
        m_fYaw += fMoveX;
    }
    else if (!m_abHeld[1])
    {
        if (m_abHeld[2])
        {
            m_fZoom += fMoveX;
        }
        else
        {
            // A zoom of 0.5 at distance 20 is stored as 45, and the zoom returns to 0.
            m_fDistance *= ZoomFactor(m_fZoom);
            m_fZoom = 0.0f;
            if (m_fYaw != 0.0f)
            {
                // Yaw is folded before pitch, while Update applies pitch first; both give the same
                // view, because the pitch here turns about the already yawed first column.
                m_kBasis = Yawed(m_kBasis, m_fYaw);
                m_fYaw = 0.0f;
            }
            if (m_fPitch != 0.0f)
            {
                m_kBasis = Pitched(m_kBasis, m_fPitch);
                m_fPitch = 0.0f;
            }
        }
    }
    for (int i = 0; i < 3; ++i)
        m_abHeld[i] = abHeld[i];
}

void TvCamera::Update(double dDt)
{
    m_dTime += dDt;
    HandleInput();

    // What a drag has collected so far shows at once.
    const Wm3::Matrix3f kBasis = Yawed(Pitched(m_kBasis, m_fPitch), m_fYaw);
    const Wm3::Vector3f kBack = kBasis.GetColumn(2);
    m_spkCamera->SetAxes(kBasis.GetColumn(0), kBasis.GetColumn(1), -kBack);

    const float fDistance = m_fDistance * ZoomFactor(m_fZoom);
    // Without a bike the target after 2 seconds is (0, 0, -3).
    Wm3::Vector3f kTarget(0.0f, 0.0f, static_cast<float>(-1.5 * m_dTime));
    if (m_pkBike)
    {
        const Wm3::Vector3d kPosition = m_pkBike->GetBike().GetPosition();
        kTarget = Wm3::Vector3f(static_cast<float>(kPosition.X()), static_cast<float>(kPosition.Y()),
                                static_cast<float>(kPosition.Z()));
    }
    m_spkCamera->SetLocation(kTarget + fDistance * kBack);
}
