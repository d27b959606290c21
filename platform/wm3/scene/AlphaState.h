#pragma once

#include "platform/wm3/scene/GlobalState.h"

namespace Wm3 {

// Alpha blending. With BlendEnabled the geometry is laid over what is drawn
// already by its own alpha a: colour = a source + (1 - a) destination.
// Stream part (after Object's): BlendEnabled (1 byte).
class AlphaState : public GlobalState
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    // Blending off.
    AlphaState();

    const Rtti& GetType() const override;
    StateType GetStateType() const override { return ALPHA; }

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

    bool BlendEnabled;
};

}  // namespace Wm3
