#pragma once

#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/scene/Effect.h"

namespace Wm3 {

// Fades a subtree out round the camera: set on a node, every geometry under
// it (that has no alpha spot nearer to it) is shown by the spot image's
// alpha at the point (0.5 + 0.5 Scale.x dx, 0.5 + 0.5 Scale.z dz),
// where (dx, dz) is the ground offset of the surface point from the camera.
// With Scale = (1/r, 1/r, 1/r) and a spot that is opaque in the middle and
// clear at its rim, things fade out on their way to the distance r (the
// OpenGL renderer shows that share of their pixels, needing no blending).
// Only its texture 0, the spot, is used. Not streamed (made at run time).
class AlphaSpotEffect : public Effect
{
public:
    static const Rtti TYPE;

    AlphaSpotEffect(Texture* pkSpot, const Vector3<float>& rkScale);

    const Rtti& GetType() const override;

    Vector3<float> Scale;
};

}  // namespace Wm3
