#pragma once

#include "platform/wm3/scene/Camera.h"

namespace Wm3 {

// A camera that projects in perspective: the frustum's extents lie on the
// near plane and widen with the distance. Its stream part is the camera's.
class PerspectiveCamera : public Camera
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    PerspectiveCamera();

    const Rtti& GetType() const override;
    bool IsPerspective() const override { return true; }
};

}  // namespace Wm3
