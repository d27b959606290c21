/*
 * Supplies the billboard node under which EcoGroup::CreateInstance hangs each model copy.
 */
#include "platform/arbor/scenery/EcoBillboardsGroup.h"

#include "platform/wm3/scene/BillboardNode.h"

namespace Wm3 {

Pointer<Node> EcoBillboardsGroup::MakeHolder() const
{
    return new BillboardNode;
}

}  // namespace Wm3
