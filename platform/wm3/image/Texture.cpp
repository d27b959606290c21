/*
 * Holds the sampling settings of a texture and moves them, with level 0 of its image, to and from
 * a stream. Load and Save must handle the same fields in the same order, and GetDiskUsed must add
 * up the same sizes. Pixels travel as 32-bit words that are packed and unpacked by shifts, so the
 * stored colour order does not depend on the host's byte order. The destructor hands the texture
 * back to the renderer that still holds its upload.
 */
#include "platform/wm3/image/Texture.h"

#include <cstring>

#include "base/log/Log.h"
#include "platform/wm3/renderer/Renderer.h"

namespace Wm3 {

const Rtti Texture::TYPE("Wm3.Texture", &Object::TYPE);

// Starts without an image, which Load supplies. The object is returned even when Load fails; the
// failure is then found on the stream.
Object* Texture::Factory(Stream& rkStream)
{
    Texture* pkObject = new Texture(nullptr);
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

Texture::Texture(Image* pkImage)
    : Wrap(WRAP_CLAMP), Filter(FILTER_LINEAR), Mipmaps(true), Apply(AM_MODULATE), CombineFuncRGB(ACF_MODULATE),
      CombineFuncAlpha(ACF_MODULATE), CombineSrcRGB{ACS_PREVIOUS, ACS_TEXTURE, ACS_CONSTANT},
      CombineSrcAlpha{ACS_PREVIOUS, ACS_TEXTURE, ACS_CONSTANT},
      CombineOpRGB{ACO_SRC_COLOR, ACO_SRC_COLOR, ACO_SRC_ALPHA},
      CombineOpAlpha{ACO_SRC_ALPHA, ACO_SRC_ALPHA, ACO_SRC_ALPHA}, BlendColor(0.0f, 0.0f, 0.0f, 1.0f),
      BoundRenderer(nullptr), m_spkImage(pkImage)
{
}

// Must run while the object is still whole, since the renderer is given this texture to release. A
// texture that was never bound has a null BoundRenderer and skips it.
Texture::~Texture()
{
    if (BoundRenderer)
        BoundRenderer->Release(this);
}

const Rtti& Texture::GetType() const
{
    return TYPE;
}

void Texture::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Object::Load(rkStream, pkLink);
    // The enums are read as plain ints and cast only after the range test below, so no value
    // outside an enum reaches the fields.
    int iWrap = 0, iFilter = 0, iApply = 0, iWidth = 0, iHeight = 0;
    rkStream.Read(iWrap);
    rkStream.Read(iFilter);
    rkStream.Read(Mipmaps);
    rkStream.Read(iApply);
    rkStream.Read(iWidth);
    rkStream.Read(iHeight);
    int iPixels = 0;
    rkStream.ReadQuantity(iPixels, 4);
    if (rkStream.HasFailed())
        return;
    // The sides are tested before they are multiplied, and the pixel count must match exactly: 4 x
    // 4 with 15 pixels is refused.
    if (iWrap < WRAP_CLAMP || iWrap > WRAP_REPEAT || iFilter < FILTER_NEAREST || iFilter > FILTER_LINEAR ||
        iApply < AM_REPLACE || iApply > AM_COMBINE || iWidth < 1 || iHeight < 1 || iWidth > Image::MAX_SIDE || iHeight > Image::MAX_SIDE ||
        static_cast<long long>(iWidth) * iHeight != iPixels)
    {
        rkStream.Fail("texture \"%s\": a %d x %d image of %d pixels, wrap %d, filter %d, apply mode %d is refused",
                      static_cast<const char*>(GetName()), iWidth, iHeight, iPixels, iWrap, iFilter, iApply);
        return;
    }
    Wrap = static_cast<WrapMode>(iWrap);
    Filter = static_cast<FilterMode>(iFilter);
    Apply = static_cast<ApplyMode>(iApply);
    std::vector<unsigned int> kWords(static_cast<size_t>(iPixels));
    if (!rkStream.Read(iPixels, kWords.data()))
        return;
    std::vector<std::uint8_t> kBytes(kWords.size() * 4);
    for (size_t i = 0; i < kWords.size(); ++i)
    {
        // The lowest byte comes first: 0xFF0000FF becomes 255, 0, 0, 255, an opaque red.
        for (int c = 0; c < 4; ++c)
            kBytes[4 * i + static_cast<size_t>(c)] = static_cast<std::uint8_t>(kWords[i] >> (8 * c));
    }
    std::vector<std::vector<std::uint8_t>> kLevels;
    kLevels.push_back(std::move(kBytes));
    m_spkImage = new Image(Image::RGBA8, iWidth, iHeight, std::move(kLevels));
}

void Texture::Save(Stream& rkStream) const
{
    Object::Save(rkStream);
    rkStream.Write(static_cast<int>(Wrap));
    rkStream.Write(static_cast<int>(Filter));
    rkStream.Write(Mipmaps);
    rkStream.Write(static_cast<int>(Apply));
    const Image* pkImage = m_spkImage;
    const bool bPlain = pkImage && !pkImage->IsCompressed() && pkImage->GetLevelQuantity() > 0;
    if (!bPlain)
        LogError("texture \"%s\": only plain images are saved; one white pixel is saved instead",
                 static_cast<const char*>(GetName()));
    const int iWidth = bPlain ? pkImage->GetWidth() : 1;
    const int iHeight = bPlain ? pkImage->GetHeight() : 1;
    // Filled with opaque white, so the one-pixel case needs no further work.
    std::vector<unsigned int> kWords(static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight), 0xFFFFFFFFu);
    if (bPlain)
    {
        const std::vector<std::uint8_t>& rkBytes = pkImage->GetLevel(0);
        for (size_t i = 0; i < kWords.size(); ++i)
        {
            // Clears the white first; the channels are OR-ed in and could not turn any bit off.
            kWords[i] = 0;
            for (int c = 0; c < 4; ++c)
                kWords[i] |= static_cast<unsigned int>(rkBytes[4 * i + static_cast<size_t>(c)]) << (8 * c);
        }
    }
    rkStream.Write(iWidth);
    rkStream.Write(iHeight);
    // The count repeats width times height because Load reads it and compares the two.
    rkStream.Write(static_cast<unsigned int>(kWords.size()));
    rkStream.Write(static_cast<int>(kWords.size()), kWords.data());
}

int Texture::GetMemoryUsed() const
{
    return Object::GetMemoryUsed() + static_cast<int>(sizeof(Texture) - sizeof(Object));
}

// Must follow Save: wrap, filter, mipmaps, apply, width, height and count take 25 bytes, then 4
// per pixel. An 8x8 image adds 281 to the base part, a compressed one 29.
int Texture::GetDiskUsed() const
{
    const Image* pkImage = m_spkImage;
    const bool bPlain = pkImage && !pkImage->IsCompressed() && pkImage->GetLevelQuantity() > 0;
    const int iPixels = bPlain ? pkImage->GetWidth() * pkImage->GetHeight() : 1;
    return Object::GetDiskUsed() + 4 + 4 + 1 + 4 + 4 + 4 + 4 + 4 * iPixels;
}

}  // namespace Wm3
