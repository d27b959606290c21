/*
 * Turns held keys into a turn and a move of one camera, scaled by the frame time so that speed
 * does not depend on the frame rate.
 */
#include "platform/arbor/camera/DebugCamera.h"

#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/wm3/math/Matrix3.h"

namespace Wm3 {

DebugCamera::DebugCamera(float fMoveSpeed, float fTurnSpeed)
    : m_fMoveSpeed(fMoveSpeed), m_fTurnSpeed(fTurnSpeed), m_spkCamera(new PerspectiveCamera)
{
}

void DebugCamera::Update(double dFrameTime)
{
    const ArkSystem* pkSystem = ArkSystem::mpSystem;
    // Written as a negation so that a NaN time is rejected along with zero and negative ones.
    if (!pkSystem || !(dFrameTime > 0.0))
        return;
    auto Held = [pkSystem](int iKeyCode) { return pkSystem->IsKeyDown(iKeyCode) ? 1.0f : 0.0f; };
    const float fFast = Held(KEY_LEFT_SHIFT) + Held(KEY_RIGHT_SHIFT) > 0.0f ? 4.0f : 1.0f;
    const float fTime = static_cast<float>(dFrameTime) * fFast;

    // Opposite keys cancel out. At 90 degrees per second, 0.5 s gives 45 degrees, about 0.785
    // radians.
    const float fTurn = (Held(KEY_LEFT) - Held(KEY_RIGHT)) * m_fTurnSpeed * fTime * (Mathf::PI / 180.0f);
    Vector3<float> kRight = m_spkCamera->GetRight();
    Vector3<float> kUp = m_spkCamera->GetUp();
    Vector3<float> kDirection = m_spkCamera->GetDirection();
    if (fTurn != 0.0f)
    {
        // All three axes turn together, which keeps them at right angles.
        const Matrix3<float> kTurn = Matrix3<float>::FromAxisAngle(Vector3<float>(0.0f, 1.0f, 0.0f), fTurn);
        kRight = kTurn * kRight;
        kUp = kTurn * kUp;
        kDirection = kTurn * kDirection;
        m_spkCamera->SetAxes(kRight, kUp, kDirection);
    }
    const float fForward = (Held(KEY_UP) - Held(KEY_DOWN)) * m_fMoveSpeed * fTime;
    // Gets D's code as three past A's, which relies on letter codes being consecutive.
    const float fSideways = (Held(KEY_A + ('D' - 'A')) - Held(KEY_A)) * m_fMoveSpeed * fTime;
    const float fRise = (Held(KEY_PAGE_UP) - Held(KEY_PAGE_DOWN)) * m_fMoveSpeed * fTime;
    if (fForward != 0.0f || fSideways != 0.0f || fRise != 0.0f)
        m_spkCamera->SetLocation(m_spkCamera->GetLocation() + kDirection * fForward + kRight * fSideways +
                                 Vector3<float>(0.0f, fRise, 0.0f));
}

}  // namespace Wm3
