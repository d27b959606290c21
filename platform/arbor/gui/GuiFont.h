#pragma once

#include "platform/arbor/gui/GuiColor.h"

#include <map>
#include <string>
#include <vector>

struct _TTF_Font;

namespace Wm3 {

class FileIO;
class Image;

// The GUI's TrueType font (SDL2_ttf), read once from the installation and
// opened at each pixel size asked for. Without a font file texts are not
// drawn (logged once).
class GuiFont
{
public:
    GuiFont();
    ~GuiFont();

    GuiFont(const GuiFont&) = delete;
    GuiFont& operator=(const GuiFont&) = delete;

    // Reads the font file through the file access; false (logged) when it is
    // missing or not a font.
    bool Load(const FileIO& rkFiles, const char* acPath);
    bool IsLoaded() const { return !m_kBytes.empty(); }

    // The text (UTF-16) drawn in the colour as an RGBA8 image; wrapped at
    // iWrapWidth pixels when that is above 0. Null for an empty text or
    // without a font.
    Image* Render(const std::u16string& rkText, int iSize, const GuiColor& rkColor, int iWrapWidth, int iAlign);
    // The width and height in pixels of the text on one line.
    bool Measure(const std::u16string& rkText, int iSize, int& riWidth, int& riHeight);

private:
    _TTF_Font* GetFont(int iSize);

    std::vector<unsigned char> m_kBytes;
    std::map<int, _TTF_Font*> m_kFonts;
    bool m_bInitialised;
};

}  // namespace Wm3
