#pragma once

#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/PerspectiveCamera.h"

namespace Wm3 {

// A free-flying developer camera steered with the keyboard (the engine's key
// states, ArkSystem::IsKeyDown): up and down arrows move along the view
// direction, left and right arrows turn about the world's up axis, page up
// and page down move up and down, A and D move sideways; a held shift key
// moves and turns four times as fast.
class DebugCamera
{
public:
    // fMoveSpeed in units per second, fTurnSpeed in degrees per second. The
    // camera starts at the origin looking along -z with y up.
    DebugCamera(float fMoveSpeed, float fTurnSpeed);

    Camera* GetCamera() const { return m_spkCamera; }

    // Moves and turns the camera by what the keys held now ask for over
    // dFrameTime seconds.
    void Update(double dFrameTime);

private:
    float m_fMoveSpeed;
    float m_fTurnSpeed;
    Pointer<Camera> m_spkCamera;
};

}  // namespace Wm3
