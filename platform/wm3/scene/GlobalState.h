#pragma once

#include "platform/wm3/object/Object.h"

namespace Wm3 {

// Base of the render states a spatial passes on to the geometry below it
// (Spatial::SetGlobalState): one state of each type per spatial; the
// render-state update gives each geometry the nearest state of each type on
// its path from the root, and the renderer uses its own default for a type
// that no spatial on the path sets.
class GlobalState : public Object
{
public:
    static const Rtti TYPE;

    enum StateType
    {
        ALPHA,
        FOG,
        MATERIAL,
        ZBUFFER,
        CULL,
        MAX_STATE
    };

    const Rtti& GetType() const override;
    virtual StateType GetStateType() const = 0;

protected:
    GlobalState() = default;
};

}  // namespace Wm3
