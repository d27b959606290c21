/*
 * Hands the spot image to the Effect base as a texture and keeps the scale beside it.
 */
#include "platform/wm3/scene/AlphaSpotEffect.h"

namespace Wm3 {

const Rtti AlphaSpotEffect::TYPE("Wm3.AlphaSpotEffect", &Effect::TYPE);

AlphaSpotEffect::AlphaSpotEffect(Texture* pkSpot, const Vector3<float>& rkScale) : Scale(rkScale)
{
    AddTexture(pkSpot);
}

const Rtti& AlphaSpotEffect::GetType() const
{
    return TYPE;
}

}  // namespace Wm3
