#pragma once

#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/scene/Camera.h"

// Puts the camera at rkPosition looking at rkTarget, its up axis in the
// vertical plane through both (rkTarget must not lie straight above or below).
void LookAt(Wm3::Camera& rkCamera, const Wm3::Vector3f& rkPosition, const Wm3::Vector3f& rkTarget);
