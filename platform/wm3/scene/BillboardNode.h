#pragma once

#include "platform/wm3/scene/Node.h"

namespace Wm3 {

class Camera;

// A node that turns about its up axis (y) to face a camera: AlignTo sets its
// local rotation so that its +z axis points, on the ground, at the camera
// (a camera straight above leaves it as it was). Its children are modelled
// facing +z. Not streamed (made at run time).
class BillboardNode : public Node
{
public:
    static const Rtti TYPE;

    BillboardNode();

    const Rtti& GetType() const override;

    // Turns to the camera's world location and updates the subtree's world
    // data.
    void AlignTo(const Camera* pkCamera);
};

}  // namespace Wm3
