#pragma once

#include "platform/wm3/math/ColorRGBA.h"
#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/object/Object.h"

namespace Wm3 {

// A light a spatial passes on to the geometry below it (Spatial::SetLight).
// An ambient light lights every surface alike; a directional light shines
// along Direction from infinitely far; a point light shines from Position.
// Intensity scales the three colours. Stream part (after Object's): Type
// (4-byte int, 0 to 2), Ambient, Diffuse, Specular (four floats each),
// Intensity, Position, Direction.
class Light : public Object
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    enum LightType
    {
        LT_AMBIENT,
        LT_DIRECTIONAL,
        LT_POINT,
        LT_QUANTITY
    };

    // Black colours (alpha 1), intensity 1, at the origin, shining down
    // (0, -1, 0).
    explicit Light(LightType eType = LT_AMBIENT);

    const Rtti& GetType() const override;

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

    LightType Type;
    ColorRGBA Ambient;
    ColorRGBA Diffuse;
    ColorRGBA Specular;
    float Intensity;
    Vector3<float> Position;
    Vector3<float> Direction;
};

}  // namespace Wm3
