#pragma once

#include "platform/wm3/image/Image.h"
#include "platform/wm3/object/Pointer.h"

namespace Wm3 {

// An image as a renderer samples it: how texture coordinates outside 0 .. 1
// wrap, how texels are filtered, and whether mipmaps are used (stored levels
// of the image, or levels the renderer makes from level 0 of an RGBA8
// image). A renderer uploads it on Bind and frees it on Release or when the
// texture goes.
class Texture : public Object
{
public:
    static const Rtti TYPE;

    enum WrapMode
    {
        WRAP_CLAMP,
        WRAP_REPEAT
    };

    enum FilterMode
    {
        FILTER_NEAREST,
        FILTER_LINEAR
    };

    // Clamped, linear, mipmapped.
    explicit Texture(Image* pkImage);
    ~Texture() override;

    const Rtti& GetType() const override;

    Image* GetImage() const { return m_spkImage; }

    WrapMode Wrap;
    FilterMode Filter;
    bool Mipmaps;

    // For renderers: the renderer that holds this texture's upload, or null.
    // The renderer clears it when it lets go of the upload.
    class Renderer* BoundRenderer;

private:
    Pointer<Image> m_spkImage;
};

}  // namespace Wm3
