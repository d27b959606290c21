#pragma once

#include "platform/arbor/gui/GuiColor.h"
#include "platform/wm3/image/Texture.h"
#include "platform/wm3/object/Pointer.h"

#include <map>
#include <string>
#include <tuple>

namespace Wm3 {

class FileIO;
class GuiFont;
class Renderer;

// Draws the GUI's looks with the renderer's screen images: filled
// rectangles (a one-pixel texture per colour), texts (pictures of the font,
// kept while they are drawn) and picture files of the installation.
class GuiPainter
{
public:
    GuiPainter(GuiFont& rkFont, const FileIO* pkFiles);
    ~GuiPainter();

    GuiPainter(const GuiPainter&) = delete;
    GuiPainter& operator=(const GuiPainter&) = delete;

    // The renderer of the frame being drawn; null draws nothing.
    void Begin(Renderer* pkRenderer);
    // Ends a frame: texts not drawn in it are let go.
    void End();

    void FillRect(float fX, float fY, float fWidth, float fHeight, const GuiColor& rkColor, float fAlpha);
    // A frame of the thickness inside the rectangle.
    void FrameRect(float fX, float fY, float fWidth, float fHeight, float fThickness, const GuiColor& rkColor,
                   float fAlpha);
    // The text in the rectangle: vertically centred on one line, or wrapped
    // from the top; iAlign 0 left, 1 centre, 2 right. Clipped to the
    // rectangle.
    void DrawText(const std::u16string& rkText, float fX, float fY, float fWidth, float fHeight, int iSize,
                  int iAlign, bool bMultiLine, const GuiColor& rkColor, float fAlpha);
    // The picture file stretched into the rectangle (the stand-in picture
    // when it cannot be read).
    void DrawImage(const std::string& rkFile, float fX, float fY, float fWidth, float fHeight, float fAlpha);

    // The width of the text on one line, in pixels (0 without a font).
    float MeasureText(const std::u16string& rkText, int iSize);

private:
    struct CachedText
    {
        Pointer<Texture> m_spkTexture;
        bool m_bUsed = false;
    };
    using TextKey = std::tuple<std::u16string, int, std::uint32_t, int, int>;

    Texture* GetColorTexture(const GuiColor& rkColor);

    GuiFont& m_rkFont;
    const FileIO* m_pkFiles;
    Renderer* m_pkRenderer;
    std::map<std::uint32_t, Pointer<Texture>> m_kColors;
    std::map<TextKey, CachedText> m_kTexts;
    std::map<std::string, Pointer<Texture>> m_kImages;
};

}  // namespace Wm3
