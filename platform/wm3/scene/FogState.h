#pragma once

#include "platform/wm3/math/ColorRGBA.h"
#include "platform/wm3/scene/GlobalState.h"

namespace Wm3 {

// Distance fog between Start and End in the given colour. Stream part (after
// Object's): Enabled (1 byte), Start, End, Density (floats), Color (four
// floats), DensityFunction, ApplyFunction (4-byte ints, each within its
// enumeration; other values are refused).
class FogState : public GlobalState
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    enum DensityFunctionType
    {
        DF_LINEAR,
        DF_EXP,
        DF_EXPSQR,
        DF_QUANTITY
    };

    enum ApplyFunctionType
    {
        AF_PER_VERTEX,
        AF_PER_PIXEL,
        AF_QUANTITY
    };

    // Off; start 0, end 1, density 1, opaque black, linear per vertex.
    FogState();

    const Rtti& GetType() const override;
    StateType GetStateType() const override { return FOG; }

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

    bool Enabled;
    float Start;
    float End;
    float Density;
    ColorRGBA Color;
    DensityFunctionType DensityFunction;
    ApplyFunctionType ApplyFunction;
};

}  // namespace Wm3
