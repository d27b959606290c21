#pragma once

#include "platform/wm3/image/Image.h"
#include "platform/wm3/math/ColorRGBA.h"
#include "platform/wm3/object/Pointer.h"

namespace Wm3 {

// An image as a renderer samples it: how texture coordinates outside 0 .. 1
// wrap, how texels are filtered, and whether mipmaps are used (stored levels
// of the image, or levels the renderer makes from level 0 of an RGBA8
// image). A renderer uploads it on Bind and frees it on Release or when the
// texture goes.
//
// When a geometry's effect holds several textures, each is one texture
// stage laid over the result of the stages before it ("previous"; the first
// stage's previous is the lit surface colour) by its apply mode. The combine
// mode evaluates a function of three arguments, each a source (this
// texture, the lit surface colour, the constant BlendColor or the previous
// stage) through an operand (its colour, one minus its colour, its alpha or
// one minus its alpha), separately for colour and alpha.
//
// Stream part (after Object's): Wrap, Filter (4-byte ints), Mipmaps (1
// byte), Apply (4-byte int), the image's width and height and its level 0 as
// one 4-byte word per pixel (red in the lowest byte). Only RGBA8 images are
// saved as they are; a compressed image is saved as one opaque white pixel
// (logged). The combine settings and the constant colour are set by their
// users and not streamed.
class Texture : public Object
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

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

    enum ApplyMode
    {
        AM_REPLACE,
        AM_DECAL,
        AM_MODULATE,
        AM_BLEND,
        AM_ADD,
        AM_COMBINE
    };

    enum CombineFunction
    {
        ACF_REPLACE,
        ACF_MODULATE,
        ACF_ADD,
        ACF_ADD_SIGNED,
        ACF_SUBTRACT,
        ACF_INTERPOLATE
    };

    enum CombineSource
    {
        ACS_TEXTURE,
        ACS_PRIMARY_COLOR,
        ACS_CONSTANT,
        ACS_PREVIOUS
    };

    enum CombineOperand
    {
        ACO_SRC_COLOR,
        ACO_ONE_MINUS_SRC_COLOR,
        ACO_SRC_ALPHA,
        ACO_ONE_MINUS_SRC_ALPHA
    };

    // Clamped, linear, mipmapped; modulating, the combine settings those of
    // a modulation of the previous stage by the texture.
    explicit Texture(Image* pkImage);
    ~Texture() override;

    const Rtti& GetType() const override;

    Image* GetImage() const { return m_spkImage; }

    WrapMode Wrap;
    FilterMode Filter;
    bool Mipmaps;

    ApplyMode Apply;
    CombineFunction CombineFuncRGB;
    CombineFunction CombineFuncAlpha;
    CombineSource CombineSrcRGB[3];
    CombineSource CombineSrcAlpha[3];
    CombineOperand CombineOpRGB[3];
    CombineOperand CombineOpAlpha[3];
    ColorRGBA BlendColor;

    // For renderers: the renderer that holds this texture's upload, or null.
    // The renderer clears it when it lets go of the upload.
    class Renderer* BoundRenderer;

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

private:
    Pointer<Image> m_spkImage;
};

}  // namespace Wm3
