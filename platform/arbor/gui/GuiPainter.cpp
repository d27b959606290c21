/*
 * Turns rectangles, texts and picture files into textures and hands them to the renderer as screen
 * images. The drawing methods work between Begin, which sets the renderer, and End, which clears
 * it; outside they do nothing. Three maps keep the textures: colours and pictures stay as long as
 * the painter, while a text stays only as long as each frame draws it. MeasureText needs no
 * renderer and works at any time.
 */
#include "platform/arbor/gui/GuiPainter.h"

#include "base/log/Log.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/arbor/gui/GuiFont.h"
#include "platform/wm3/image/PictureDecoder.h"
#include "platform/wm3/renderer/Renderer.h"

#include <algorithm>

namespace Wm3 {

namespace {

// Picture files the GUI shows are at most this large.
const size_t MAX_IMAGE_BYTES = 32u * 1024u * 1024u;

}  // namespace

GuiPainter::GuiPainter(GuiFont& rkFont, const FileIO* pkFiles)
    : m_rkFont(rkFont), m_pkFiles(pkFiles), m_pkRenderer(nullptr)
{
}

GuiPainter::~GuiPainter() = default;

void GuiPainter::Begin(Renderer* pkRenderer)
{
    m_pkRenderer = pkRenderer;
}

void GuiPainter::End()
{
    // Texts not marked since the last End are erased; the others lose their mark and must earn it
    // again in the next frame. erase gives the next entry, so the iterator is moved on only in the
    // other branch.
    for (auto it = m_kTexts.begin(); it != m_kTexts.end();)
    {
        if (!it->second.m_bUsed)
        {
            it = m_kTexts.erase(it);
        }
        else
        {
            it->second.m_bUsed = false;
            ++it;
        }
    }
    m_pkRenderer = nullptr;
}

Texture* GuiPainter::GetColorTexture(const GuiColor& rkColor)
{
    // A colour's first use makes an empty entry, which is filled below and then serves every later
    // call.
    Pointer<Texture>& rspkTexture = m_kColors[rkColor.Packed()];
    if (!rspkTexture)
    {
        std::vector<std::vector<std::uint8_t>> kLevels(1, {rkColor.R, rkColor.G, rkColor.B, rkColor.A});
        rspkTexture = new Texture(new Image(Image::RGBA8, 1, 1, std::move(kLevels)));
        rspkTexture->Filter = Texture::FILTER_NEAREST;
        rspkTexture->Mipmaps = false;
    }
    return rspkTexture;
}

void GuiPainter::FillRect(float fX, float fY, float fWidth, float fHeight, const GuiColor& rkColor, float fAlpha)
{
    // FrameRect relies on this test: in a rectangle lower than twice the thickness its side strips
    // get no height and are left out.
    if (!m_pkRenderer || fWidth <= 0.0f || fHeight <= 0.0f)
        return;
    ScreenRectangle kRectangle;
    kRectangle.X = fX;
    kRectangle.Y = fY;
    kRectangle.Width = fWidth;
    kRectangle.Height = fHeight;
    m_pkRenderer->DrawScreenImage(GetColorTexture(rkColor), kRectangle, fAlpha);
}

void GuiPainter::FrameRect(float fX, float fY, float fWidth, float fHeight, float fThickness,
                           const GuiColor& rkColor, float fAlpha)
{
    // The side strips run only between the top and bottom ones, so that no corner is blended twice
    // when the frame is translucent. A frame 40 high and 2 thick has sides 36 high.
    FillRect(fX, fY, fWidth, fThickness, rkColor, fAlpha);
    FillRect(fX, fY + fHeight - fThickness, fWidth, fThickness, rkColor, fAlpha);
    FillRect(fX, fY + fThickness, fThickness, fHeight - 2.0f * fThickness, rkColor, fAlpha);
    FillRect(fX + fWidth - fThickness, fY + fThickness, fThickness, fHeight - 2.0f * fThickness, rkColor, fAlpha);
}

void GuiPainter::DrawText(const std::u16string& rkText, float fX, float fY, float fWidth, float fHeight, int iSize,
                          int iAlign, bool bMultiLine, const GuiColor& rkColor, float fAlpha)
{
    if (!m_pkRenderer || rkText.empty() || fWidth < 1.0f || fHeight < 1.0f)
        return;
    // The width is at least 1 here, so a multi-line text never gets the 0 that stands for one
    // line.
    const int iWrap = bMultiLine ? static_cast<int>(fWidth) : 0;
    // The key holds all that shapes the picture. Position and fAlpha are not in it, so a text that
    // moves or fades keeps its texture.
    const TextKey kKey(rkText, iSize, rkColor.Packed(), iWrap, iAlign);
    CachedText& rkCached = m_kTexts[kKey];
    rkCached.m_bUsed = true;
    if (!rkCached.m_spkTexture)
    {
        Image* pkImage = m_rkFont.Render(rkText, iSize, rkColor, iWrap, iAlign);
        // The entry stays without a texture, so the next draw of this text asks the font again.
        if (!pkImage)
            return;
        rkCached.m_spkTexture = new Texture(pkImage);
        rkCached.m_spkTexture->Filter = Texture::FILTER_NEAREST;
        rkCached.m_spkTexture->Mipmaps = false;
    }
    const Image* pkImage = rkCached.m_spkTexture->GetImage();
    const float fTextWidth = static_cast<float>(pkImage->GetWidth());
    const float fTextHeight = static_cast<float>(pkImage->GetHeight());
    float fLeft = fX;
    if (iAlign == 1)
        fLeft = fX + (fWidth - fTextWidth) * 0.5f;
    else if (iAlign == 2)
        fLeft = fX + fWidth - fTextWidth;
    const float fTop = bMultiLine ? fY : fY + (fHeight - fTextHeight) * 0.5f;
    // Clip to the rectangle through the texture coordinates.
    const float fX0 = std::max(fLeft, fX);
    const float fY0 = std::max(fTop, fY);
    const float fX1 = std::min(fLeft + fTextWidth, fX + fWidth);
    const float fY1 = std::min(fTop + fTextHeight, fY + fHeight);
    if (fX1 <= fX0 || fY1 <= fY0)
        return;
    ScreenRectangle kRectangle;
    kRectangle.X = fX0;
    kRectangle.Y = fY0;
    kRectangle.Width = fX1 - fX0;
    kRectangle.Height = fY1 - fY0;
    // A text wider than the rectangle shows only a part of its picture: 200 wide and centred in
    // 100 it starts at -50, and U runs from 0.25 to 0.75.
    kRectangle.U0 = (fX0 - fLeft) / fTextWidth;
    kRectangle.U1 = (fX1 - fLeft) / fTextWidth;
    kRectangle.V0 = (fY0 - fTop) / fTextHeight;
    kRectangle.V1 = (fY1 - fTop) / fTextHeight;
    m_pkRenderer->DrawScreenImage(rkCached.m_spkTexture, kRectangle, fAlpha);
}

void GuiPainter::DrawImage(const std::string& rkFile, float fX, float fY, float fWidth, float fHeight, float fAlpha)
{
    if (!m_pkRenderer || rkFile.empty())
        return;
    Pointer<Texture>& rspkTexture = m_kImages[rkFile];
    if (!rspkTexture)
    {
        std::vector<char> kBytes;
        std::string kError;
        Image* pkImage = nullptr;
        if (m_pkFiles && m_pkFiles->Load(rkFile.c_str(), kBytes, MAX_IMAGE_BYTES))
            pkImage = DecodePicture(reinterpret_cast<const std::uint8_t*>(kBytes.data()), kBytes.size(), kError);
        if (!pkImage)
        {
            LogError("the GUI picture %s could not be read%s%s", rkFile.c_str(), kError.empty() ? "" : ": ",
                     kError.c_str());
            pkImage = Image::MakeStandIn();
        }
        rspkTexture = new Texture(pkImage);
        rspkTexture->Mipmaps = false;
    }
    ScreenRectangle kRectangle;
    kRectangle.X = fX;
    kRectangle.Y = fY;
    kRectangle.Width = fWidth;
    kRectangle.Height = fHeight;
    m_pkRenderer->DrawScreenImage(rspkTexture, kRectangle, fAlpha);
}

float GuiPainter::MeasureText(const std::u16string& rkText, int iSize)
{
    int iWidth = 0;
    int iHeight = 0;
    m_rkFont.Measure(rkText, iSize, iWidth, iHeight);
    return static_cast<float>(iWidth);
}

}  // namespace Wm3
