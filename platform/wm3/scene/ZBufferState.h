#pragma once

#include "platform/wm3/scene/GlobalState.h"

namespace Wm3 {

// The depth buffer. Enabled: a fragment is drawn only where it is at least as
// near as what is there (less or equal); Writable: a drawn fragment stores
// its depth. Stream part (after Object's): Enabled, Writable (1 byte each).
class ZBufferState : public GlobalState
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    // Enabled and writable.
    ZBufferState();

    const Rtti& GetType() const override;
    StateType GetStateType() const override { return ZBUFFER; }

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

    bool Enabled;
    bool Writable;
};

}  // namespace Wm3
