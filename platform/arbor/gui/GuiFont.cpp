/*
 * Keeps one font file in memory, opens it at each size asked for, and renders texts to images or
 * measures them. Load has to succeed first; until then GetFont gives null, which Render and
 * Measure turn into null and false. The opened fonts go on reading from m_kBytes, so the bytes
 * must stay unchanged until those fonts are closed.
 */
#include "platform/arbor/gui/GuiFont.h"

#include "base/log/Log.h"
#include "base/text/TextConversion.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/wm3/image/Image.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace Wm3 {

namespace {

// Font files larger than this are refused.
const size_t MAX_FONT_BYTES = 16u * 1024u * 1024u;
const int MIN_SIZE = 4;
const int MAX_SIZE = 200;

}  // namespace

GuiFont::GuiFont() : m_bInitialised(false)
{
}

GuiFont::~GuiFont()
{
    // Fonts are closed before the library shuts down; null entries stand for sizes that failed to
    // open.
    for (auto& rkEntry : m_kFonts)
        if (rkEntry.second)
            TTF_CloseFont(rkEntry.second);
    if (m_bInitialised)
        TTF_Quit();
}

bool GuiFont::Load(const FileIO& rkFiles, const char* acPath)
{
    std::vector<char> kBytes;
    if (!rkFiles.Load(acPath, kBytes, MAX_FONT_BYTES) || kBytes.empty())
    {
        LogError("the GUI font %s could not be read: texts are not drawn", acPath);
        return false;
    }
    // Started once however often a font is loaded, to match the single TTF_Quit in the destructor.
    if (!m_bInitialised)
    {
        if (TTF_Init() != 0)
        {
            LogError("the font library did not start: %s", TTF_GetError());
            return false;
        }
        m_bInitialised = true;
    }
    // Must come before m_kBytes is replaced, since the old fonts still read from it.
    for (auto& rkEntry : m_kFonts)
        if (rkEntry.second)
            TTF_CloseFont(rkEntry.second);
    m_kFonts.clear();
    m_kBytes.assign(kBytes.begin(), kBytes.end());
    // A trial opening shows whether the bytes are a font at all. On failure the map holds just a
    // null entry, so nothing needs closing.
    if (!GetFont(16))
    {
        LogError("the GUI font %s is not a TrueType font: texts are not drawn", acPath);
        m_kBytes.clear();
        m_kFonts.clear();
        return false;
    }
    return true;
}

_TTF_Font* GuiFont::GetFont(int iSize)
{
    if (m_kBytes.empty())
        return nullptr;
    // Clamped before the lookup, so sizes 1 and 4 share one entry.
    iSize = std::clamp(iSize, MIN_SIZE, MAX_SIZE);
    auto it = m_kFonts.find(iSize);
    if (it != m_kFonts.end())
        return it->second;
    SDL_RWops* pkStream = SDL_RWFromConstMem(m_kBytes.data(), static_cast<int>(m_kBytes.size()));
    // The 1 makes the library close the stream, even when opening fails.
    TTF_Font* pkFont = pkStream ? TTF_OpenFontRW(pkStream, 1, iSize) : nullptr;
    // A failure is kept as null too, so it is not tried again on every call.
    m_kFonts[iSize] = pkFont;
    return pkFont;
}

Image* GuiFont::Render(const std::u16string& rkText, int iSize, const GuiColor& rkColor, int iWrapWidth, int iAlign)
{
    TTF_Font* pkFont = GetFont(iSize);
    if (!pkFont || rkText.empty())
        return nullptr;
    String kUtf8;
    Utf16ToUtf8(kUtf8, rkText.c_str());
    const SDL_Color kColor = {rkColor.R, rkColor.G, rkColor.B, rkColor.A};
    SDL_Surface* pkSurface = nullptr;
    if (iWrapWidth > 0)
    {
        // The alignment stays with the font, which later calls share through the map, so it is set
        // before each wrapped rendering.
        TTF_SetFontWrappedAlign(pkFont, iAlign == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                        : iAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                      : TTF_WRAPPED_ALIGN_LEFT);
        pkSurface = TTF_RenderUTF8_Blended_Wrapped(pkFont, kUtf8, kColor, static_cast<Uint32>(iWrapWidth));
    }
    else
    {
        pkSurface = TTF_RenderUTF8_Blended(pkFont, kUtf8, kColor);
    }
    if (!pkSurface)
        return nullptr;
    SDL_Surface* pkRgba = SDL_ConvertSurfaceFormat(pkSurface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(pkSurface);
    if (!pkRgba)
        return nullptr;
    const int iWidth = pkRgba->w;
    const int iHeight = pkRgba->h;
    std::vector<std::uint8_t> kPixels(static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight) * 4u);
    SDL_LockSurface(pkRgba);
    // Copied row by row, as the surface may pad its rows: a width of 3 takes 12 bytes from each,
    // whatever the pitch.
    for (int y = 0; y < iHeight; ++y)
        std::memcpy(kPixels.data() + static_cast<size_t>(y) * static_cast<size_t>(iWidth) * 4u,
                    static_cast<const std::uint8_t*>(pkRgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(pkRgba->pitch),
                    static_cast<size_t>(iWidth) * 4u);
    SDL_UnlockSurface(pkRgba);
    SDL_FreeSurface(pkRgba);
    std::vector<std::vector<std::uint8_t>> kLevels;
    kLevels.push_back(std::move(kPixels));
    return new Image(Image::RGBA8, iWidth, iHeight, std::move(kLevels));
}

bool GuiFont::Measure(const std::u16string& rkText, int iSize, int& riWidth, int& riHeight)
{
    riWidth = 0;
    riHeight = 0;
    TTF_Font* pkFont = GetFont(iSize);
    if (!pkFont)
        return false;
    String kUtf8;
    Utf16ToUtf8(kUtf8, rkText.c_str());
    // An empty text still has the height of a line.
    if (rkText.empty())
    {
        riHeight = TTF_FontHeight(pkFont);
        return true;
    }
    return TTF_SizeUTF8(pkFont, kUtf8, &riWidth, &riHeight) == 0;
}

}  // namespace Wm3
