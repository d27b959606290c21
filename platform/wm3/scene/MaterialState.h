#pragma once

#include "platform/wm3/math/ColorRGBA.h"
#include "platform/wm3/scene/GlobalState.h"

namespace Wm3 {

// The surface's response to light: ambient, diffuse (its alpha is the
// surface's opacity) and specular colours and the specular exponent. Stream
// part (after Object's): the three colours (four floats each), Shininess.
class MaterialState : public GlobalState
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    // Ambient (0.2, 0.2, 0.2, 1), diffuse (0.8, 0.8, 0.8, 1), specular
    // (0, 0, 0, 1), shininess 1.
    MaterialState();

    const Rtti& GetType() const override;
    StateType GetStateType() const override { return MATERIAL; }

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

    ColorRGBA Ambient;
    ColorRGBA Diffuse;
    ColorRGBA Specular;
    float Shininess;
};

}  // namespace Wm3
