/*
 * Turns a position and a target into a camera's location and three perpendicular axes, using world
 * up to keep the view from rolling.
 */
#include "tools/demo/CameraPlacement.h"

void LookAt(Wm3::Camera& rkCamera, const Wm3::Vector3f& rkPosition, const Wm3::Vector3f& rkTarget)
{
    Wm3::Vector3f kDirection = rkTarget - rkPosition;
    kDirection.Normalize();
    Wm3::Vector3f kRight = kDirection.Cross(Wm3::Vector3f(0.0f, 1.0f, 0.0f));
    // The cross product is shorter than 1 unless the view is level.
    kRight.Normalize();
    rkCamera.SetLocation(rkPosition);
    rkCamera.SetAxes(kRight, kRight.Cross(kDirection), kDirection);
}
