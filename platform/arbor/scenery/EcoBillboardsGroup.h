#pragma once

#include "platform/arbor/scenery/EcoGroup.h"

namespace Wm3 {

// Instances on billboard nodes, which the game turns to the camera each
// frame (BillboardNode::AlignTo).
class EcoBillboardsGroup : public EcoGroup
{
protected:
    Pointer<Node> MakeHolder() const override;
};

}  // namespace Wm3
