/*
 * Supplies the plain node under which EcoGroup::CreateInstance hangs each model copy.
 */
#include "platform/arbor/scenery/EcoCompoundsGroup.h"

namespace Wm3 {

Pointer<Node> EcoCompoundsGroup::MakeHolder() const
{
    return new Node;
}

}  // namespace Wm3
