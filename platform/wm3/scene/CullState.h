#pragma once

#include "platform/wm3/scene/GlobalState.h"

namespace Wm3 {

// Back-face culling. Enabled: triangles seen from behind are not drawn;
// FrontCCW: a triangle whose corners run counter-clockwise on the screen is
// seen from the front (the kit's winding), else clockwise ones are. Stream
// part (after Object's): Enabled, FrontCCW (1 byte each).
class CullState : public GlobalState
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    // Enabled, counter-clockwise front faces.
    CullState();

    const Rtti& GetType() const override;
    StateType GetStateType() const override { return CULL; }

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

    bool Enabled;
    bool FrontCCW;
};

}  // namespace Wm3
