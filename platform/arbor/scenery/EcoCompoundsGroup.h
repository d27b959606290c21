#pragma once

#include "platform/arbor/scenery/EcoGroup.h"

namespace Wm3 {

// Instances that keep their place and turn: models seen from every side.
class EcoCompoundsGroup : public EcoGroup
{
protected:
    Pointer<Node> MakeHolder() const override;
};

}  // namespace Wm3
