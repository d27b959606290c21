#include "platform/wm3/image/Texture.h"

#include "platform/wm3/renderer/Renderer.h"

namespace Wm3 {

const Rtti Texture::TYPE("Wm3.Texture", &Object::TYPE);

Texture::Texture(Image* pkImage)
    : Wrap(WRAP_CLAMP), Filter(FILTER_LINEAR), Mipmaps(true), BoundRenderer(nullptr), m_spkImage(pkImage)
{
}

Texture::~Texture()
{
    if (BoundRenderer)
        BoundRenderer->Release(this);
}

const Rtti& Texture::GetType() const
{
    return TYPE;
}

}  // namespace Wm3
