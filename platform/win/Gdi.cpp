/*
 * Carries out GDI drawing calls in software on SDL surfaces, with text rendered by SDL_ttf. A
 * handle is the address of a DeviceContext or GdiObject, and the calls look it up in one shared
 * set of live handles before using it. Coordinates are shifted by the context's origin into
 * surface pixels and cut to its clip, in ToSurface for areas and text and in PixelOf for single
 * pixels. A memory context has no surface until SelectObject gives it a bitmap; BitBlt then copies
 * its pixels to another context.
 */
#include "platform/win/DeviceContext.h"
#include "platform/win/WinApi.h"
#include "platform/win/WinError.h"

#include "base/text/TextConversion.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Win::DeviceContext;
using Win::GdiObject;

// The font every face name maps to: the sans-serif face the installation's
// systems carry.
const char* const FONT_FILES[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

// A font height is the height of a line of text; the face's size in points
// at 72 dots per inch is its em, about 0.86 of a line.
int PointSizeForHeight(int iHeight)
{
    // Zero means the default height of 15. A negative height asks for the em size, so it is first
    // scaled up to a line height: -20 becomes 23, and the next line turns that into 20 points. A
    // positive 15 gives (1290 + 50) / 100 = 13 points.
    const int iCell = iHeight == 0 ? 15 : (iHeight < 0 ? -iHeight * 116 / 100 : iHeight);
    return std::max(1, (iCell * 86 + 50) / 100);
}

// A handle counts only while its address is in this set: creating inserts it and deleting erases
// it. ToContext and ToObject give null for an address not found, which is how the calls here turn
// down a null handle without reading through it.
std::set<const void*>& LiveHandles()
{
    static std::set<const void*> s_kHandles;
    return s_kHandles;
}

DeviceContext* ToContext(HDC hDC)
{
    return LiveHandles().count(hDC) ? reinterpret_cast<DeviceContext*>(hDC) : nullptr;
}

GdiObject* ToObject(HGDIOBJ hObject)
{
    return LiveHandles().count(hObject) ? reinterpret_cast<GdiObject*>(hObject) : nullptr;
}

HGDIOBJ Register(GdiObject* pkObject)
{
    LiveHandles().insert(pkObject);
    return reinterpret_cast<HGDIOBJ>(pkObject);
}

// The classic desktop colours of the system's interface.
COLORREF SystemColor(int nIndex)
{
    switch (nIndex)
    {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
    case COLOR_3DLIGHT: return RGB(227, 227, 227);
    default: return RGB(0, 0, 0);
    }
}

Uint32 MapColor(const SDL_Surface* pkSurface, COLORREF uiColor)
{
    return SDL_MapRGB(pkSurface->format, static_cast<Uint8>(GetRValue(uiColor)), static_cast<Uint8>(GetGValue(uiColor)),
                      static_cast<Uint8>(GetBValue(uiColor)));
}

// The rectangle in surface pixels, cut to the clip; false when nothing is left.
bool ToSurface(const DeviceContext& rkContext, const RECT& rkRect, SDL_Rect& rkOut)
{
    // With the origin at (100, 50), the rectangle from (10, 10) to (30, 20) becomes x 110, y 60,
    // 20 wide and 10 high. SDL_IntersectRect treats a zero or negative size as empty, so such a
    // rectangle draws nothing.
    SDL_Rect kRect{rkRect.left + rkContext.m_iOriginX, rkRect.top + rkContext.m_iOriginY, rkRect.right - rkRect.left,
                   rkRect.bottom - rkRect.top};
    return SDL_IntersectRect(&kRect, &rkContext.m_kClip, &rkOut) == SDL_TRUE;
}

void Fill(DeviceContext& rkContext, const RECT& rkRect, COLORREF uiColor)
{
    SDL_Rect kRect;
    // The surface is null in a memory context that has no bitmap selected yet; filling then does
    // nothing.
    if (rkContext.m_pkSurface && ToSurface(rkContext, rkRect, kRect))
        SDL_FillRect(rkContext.m_pkSurface, &kRect, MapColor(rkContext.m_pkSurface, uiColor));
}

void FillColor(DeviceContext& rkContext, LONG left, LONG top, LONG right, LONG bottom, int nColor)
{
    Fill(rkContext, RECT{left, top, right, bottom}, SystemColor(nColor));
}

// One line of a 3-D edge: the top and left sides in one colour, the bottom
// and right in another; the rectangle shrinks by one pixel.
void EdgeLine(DeviceContext& rkContext, RECT& rkRect, int nTopLeft, int nBottomRight, UINT uFlags)
{
    // The order settles the corners: bottom and right are filled last, so the top-right and
    // bottom-left pixels take the bottom-right colour when all sides are drawn.
    if (uFlags & 0x2)  // top
        FillColor(rkContext, rkRect.left, rkRect.top, rkRect.right, rkRect.top + 1, nTopLeft);
    if (uFlags & 0x1)  // left
        FillColor(rkContext, rkRect.left, rkRect.top, rkRect.left + 1, rkRect.bottom, nTopLeft);
    if (uFlags & 0x8)  // bottom
        FillColor(rkContext, rkRect.left, rkRect.bottom - 1, rkRect.right, rkRect.bottom, nBottomRight);
    if (uFlags & 0x4)  // right
        FillColor(rkContext, rkRect.right - 1, rkRect.top, rkRect.right, rkRect.bottom, nBottomRight);
    // All four sides move in, even those not drawn, so that a second edge nests inside the first
    // at the same distance.
    rkRect = RECT{rkRect.left + 1, rkRect.top + 1, rkRect.right - 1, rkRect.bottom - 1};
}

// Sets one drawing state of the context; the old value, or 0 for a handle
// that names no context.
template <typename T>
T Exchange(HDC hDC, T DeviceContext::*pField, T value)
{
    DeviceContext* pkContext = ToContext(hDC);
    if (!pkContext)
        return T();
    // After the swap the parameter holds the old state, which the caller can keep and set again
    // later.
    std::swap(pkContext->*pField, value);
    return value;
}

// The pixel of the context at (x, y), or null outside its clip.
Uint32* PixelOf(HDC hDC, int x, int y, SDL_Surface*& rpkSurface)
{
    DeviceContext* pkContext = ToContext(hDC);
    if (!pkContext || !pkContext->m_pkSurface)
        return nullptr;
    const SDL_Point kPoint{x + pkContext->m_iOriginX, y + pkContext->m_iOriginY};
    if (!SDL_PointInRect(&kPoint, &pkContext->m_kClip))
        return nullptr;
    rpkSurface = pkContext->m_pkSurface;
    // The pitch counts bytes, so the row is found through a byte pointer and x is added only after
    // the cast, in whole pixels. With a pitch of 2560, point (3, 2) lies at byte 2 * 2560 + 3 * 4
    // = 5132. This relies on 32-bit pixels, the format CreateCompatibleBitmap uses.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(rpkSurface->pixels) + kPoint.y * rpkSurface->pitch) + kPoint.x;
}

std::string ToUtf8(const char16_t* acText, int nCount)
{
    // A negative count means the text ends at its terminator. A counted text may have none, and
    // the copy supplies the one that c_str() needs.
    std::u16string kText = nCount < 0 ? std::u16string(acText) : std::u16string(acText, static_cast<size_t>(nCount));
    Wm3::String kUtf8;
    Wm3::Utf16ToUtf8(kUtf8, kText.c_str());
    return std::string(kUtf8);
}

int TextWidth(TTF_Font* pkFont, const std::string& rkText)
{
    int iWidth = 0;
    int iHeight = 0;
    // Empty text and text that cannot be measured both count as 0 wide.
    return rkText.empty() || TTF_SizeUTF8(pkFont, rkText.c_str(), &iWidth, &iHeight) != 0 ? 0 : iWidth;
}

// The lines of the text: broken at line ends, and with bWrap at blanks so
// that each line fits iWidth (a word longer than the width stays whole).
std::vector<std::string> BreakLines(TTF_Font* pkFont, const std::string& rkText, int iWidth, bool bWrap)
{
    std::vector<std::string> kLines;
    size_t uiStart = 0;
    for (;;)
    {
        // Each pass yields at least one line, so the result is never empty: empty text gives one
        // empty line, and "a\n" gives "a" and an empty line that still adds to the text height.
        const size_t uiEnd = rkText.find('\n', uiStart);
        std::string kParagraph = rkText.substr(uiStart, uiEnd == std::string::npos ? std::string::npos : uiEnd - uiStart);
        // Text with CR LF line ends is split at the LF, which leaves the CR to be dropped here.
        if (!kParagraph.empty() && kParagraph.back() == '\r')
            kParagraph.pop_back();
        std::string kLine;
        size_t uiWord = 0;
        while (bWrap && uiWord < kParagraph.size())
        {
            size_t uiBlank = kParagraph.find(' ', uiWord);
            const std::string kWord = kParagraph.substr(uiWord, uiBlank == std::string::npos ? std::string::npos : uiBlank - uiWord);
            const std::string kTry = kLine.empty() ? kWord : kLine + " " + kWord;
            // If the width has room for "aa bb" but not "aa bb cc", the first line is "aa bb" and
            // "cc" starts the next. The test for an empty line keeps an overlong first word from
            // putting a blank line ahead of itself.
            if (!kLine.empty() && TextWidth(pkFont, kTry) > iWidth)
            {
                kLines.push_back(kLine);
                kLine = kWord;
            }
            else
            {
                kLine = kTry;
            }
            // Steps over the blank; after the last word the index reaches the paragraph's end and
            // stops the loop.
            uiWord = uiBlank == std::string::npos ? kParagraph.size() : uiBlank + 1;
        }
        kLines.push_back(bWrap ? kLine : kParagraph);
        if (uiEnd == std::string::npos)
            break;
        uiStart = uiEnd + 1;
    }
    return kLines;
}

void DrawLine(DeviceContext& rkContext, TTF_Font* pkFont, const std::string& rkLine, int x, int y, const RECT& rkClip)
{
    if (rkLine.empty())
        return;
    const SDL_Color kColor{static_cast<Uint8>(GetRValue(rkContext.m_uiTextColor)),
                           static_cast<Uint8>(GetGValue(rkContext.m_uiTextColor)),
                           static_cast<Uint8>(GetBValue(rkContext.m_uiTextColor)), 255};
    SDL_Surface* pkText = TTF_RenderUTF8_Blended(pkFont, rkLine.c_str(), kColor);
    if (!pkText)
        return;
    SDL_Rect kClip;
    if (ToSurface(rkContext, rkClip, kClip))
    {
        // The blit obeys the clip rectangle of the surface itself, and other contexts may draw on
        // the same surface, so the old clip is saved here and put back afterwards.
        SDL_Rect kOldClip;
        SDL_GetClipRect(rkContext.m_pkSurface, &kOldClip);
        SDL_SetClipRect(rkContext.m_pkSurface, &kClip);
        SDL_Rect kPlace{x + rkContext.m_iOriginX, y + rkContext.m_iOriginY, pkText->w, pkText->h};
        SDL_BlitSurface(pkText, nullptr, rkContext.m_pkSurface, &kPlace);
        SDL_SetClipRect(rkContext.m_pkSurface, &kOldClip);
    }
    // The rendered text belongs to this function and is freed even when the clip left nothing to
    // draw.
    SDL_FreeSurface(pkText);
}

TTF_Font* OpenFontFile(int iPointSize)
{
    // SDL_ttf is started by the first font that is opened, so callers need no set-up step of their
    // own.
    if (!TTF_WasInit() && TTF_Init() != 0)
        return nullptr;
    for (const char* acFile : FONT_FILES)
    {
        if (TTF_Font* pkFont = TTF_OpenFont(acFile, iPointSize))
            return pkFont;
    }
    return nullptr;
}

}  // namespace

namespace Win {

HDC MakeContext(SDL_Surface* pkSurface, int x, int y, int w, int h)
{
    auto* pkContext = new DeviceContext;
    pkContext->m_pkSurface = pkSurface;
    pkContext->m_iOriginX = x;
    pkContext->m_iOriginY = y;
    const SDL_Rect kWanted{x, y, w, h};
    // The clip is the part of the window that lies on the surface, while the origin stays as
    // given: a 100 x 100 window at (600, 0) on a 640 x 480 surface keeps a clip 40 wide. A null
    // surface gives an empty clip.
    const SDL_Rect kWhole{0, 0, pkSurface ? pkSurface->w : 0, pkSurface ? pkSurface->h : 0};
    if (SDL_IntersectRect(&kWanted, &kWhole, &pkContext->m_kClip) != SDL_TRUE)
        pkContext->m_kClip = SDL_Rect{0, 0, 0, 0};
    pkContext->m_pkFont = GetDefaultFont();
    LiveHandles().insert(pkContext);
    return reinterpret_cast<HDC>(pkContext);
}

void DestroyContext(HDC hDC)
{
    if (DeviceContext* pkContext = ToContext(hDC))
    {
        // The surface and the selected objects are only borrowed, so they outlive the context. The
        // handle leaves the set so that later calls with it are turned down.
        LiveHandles().erase(pkContext);
        delete pkContext;
    }
}

GdiObject* GetDefaultFont()
{
    // The static runs CreateFontW once; a null result is kept as well, and later calls do not try
    // the files again.
    static HFONT s_hFont = CreateFontW(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
    GdiObject* pkFont = ToObject(s_hFont);
    // Contexts share this font, so it is marked as stock and DeleteObject refuses to close it.
    if (pkFont)
        pkFont->m_bStock = true;
    return pkFont;
}

}  // namespace Win

HFONT CreateFontW(int nHeight, int, int, int, int, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                  const char16_t*)
{
    // Only the height has an effect; the face name, weight and other settings are ignored. Each
    // call opens a font of its own, which the new object owns until DeleteObject closes it.
    TTF_Font* pkFont = OpenFontFile(PointSizeForHeight(nHeight));
    if (!pkFont)
    {
        Win::SetError(ERROR_BACKEND_FAILED, std::string("no font: ") + TTF_GetError());
        return nullptr;
    }
    auto* pkObject = new GdiObject;
    pkObject->m_eKind = GdiObject::Kind::FONT;
    pkObject->m_pkFont = pkFont;
    return Register(pkObject);
}

HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject)
{
    DeviceContext* pkContext = ToContext(hDC);
    GdiObject* pkObject = ToObject(hObject);
    if (!pkContext || !pkObject)
        return nullptr;
    // Stays null when nothing is replaced: for a brush, for a bitmap offered to a window's
    // context, and for the first bitmap selected into a memory context.
    GdiObject* pkOld = nullptr;
    if (pkObject->m_eKind == GdiObject::Kind::FONT)
    {
        pkOld = pkContext->m_pkFont;
        pkContext->m_pkFont = pkObject;
    }
    else if (pkObject->m_eKind == GdiObject::Kind::BITMAP && pkContext->m_bMemory)
    {
        pkOld = pkContext->m_pkBitmap;
        pkContext->m_pkBitmap = pkObject;
        // The surface and clip must follow the bitmap, because the drawing functions look at these
        // two and not at m_pkBitmap.
        pkContext->m_pkSurface = pkObject->m_pkBitmap;
        pkContext->m_kClip = SDL_Rect{0, 0, pkObject->m_pkBitmap->w, pkObject->m_pkBitmap->h};
    }
    return reinterpret_cast<HGDIOBJ>(pkOld);
}

BOOL DeleteObject(HGDIOBJ hObject)
{
    GdiObject* pkObject = ToObject(hObject);
    // Stock objects are shared or live in static storage, so they must not reach the delete below.
    if (!pkObject || pkObject->m_bStock)
        return FALSE;
    // Select another object into the context before deleting this one: a context keeps a plain
    // pointer to its font and bitmap surface, and drawing does not look these up in the handle set
    // again.
    LiveHandles().erase(pkObject);
    if (pkObject->m_pkFont)
        TTF_CloseFont(pkObject->m_pkFont);
    if (pkObject->m_pkBitmap)
        SDL_FreeSurface(pkObject->m_pkBitmap);
    delete pkObject;
    return TRUE;
}

COLORREF GetSysColor(int nIndex)
{
    return SystemColor(nIndex);
}

HBRUSH GetSysColorBrush(int nIndex)
{
    // Each colour index has a fixed slot, so repeated calls return the same handle and adding it
    // to the set again changes nothing. An index from 0 to 31 that SystemColor does not list gives
    // a black brush.
    static GdiObject s_akBrushes[32];
    if (nIndex < 0 || nIndex >= 32)
        return nullptr;
    GdiObject& rkBrush = s_akBrushes[nIndex];
    rkBrush.m_eKind = GdiObject::Kind::BRUSH;
    rkBrush.m_uiColor = SystemColor(nIndex);
    rkBrush.m_bStock = true;
    return Register(&rkBrush);
}

int FillRect(HDC hDC, const RECT* pkRect, HBRUSH hBrush)
{
    DeviceContext* pkContext = ToContext(hDC);
    GdiObject* pkBrush = ToObject(hBrush);
    if (!pkContext || !pkBrush || !pkRect || pkBrush->m_eKind != GdiObject::Kind::BRUSH)
        return 0;
    Fill(*pkContext, *pkRect, pkBrush->m_uiColor);
    // 1 means the arguments were accepted, even if the clip left nothing to fill.
    return 1;
}

COLORREF SetTextColor(HDC hDC, COLORREF color)
{
    return Exchange(hDC, &DeviceContext::m_uiTextColor, color);
}

int SetBkMode(HDC hDC, int nMode)
{
    return Exchange(hDC, &DeviceContext::m_iBkMode, nMode);
}

COLORREF SetBkColor(HDC hDC, COLORREF color)
{
    return Exchange(hDC, &DeviceContext::m_uiBkColor, color);
}

int DrawTextW(HDC hDC, const char16_t* acText, int nCount, RECT* pkRect, UINT uFormat)
{
    DeviceContext* pkContext = ToContext(hDC);
    if (!pkContext || !acText || !pkRect || !pkContext->m_pkFont || !pkContext->m_pkSurface)
        return 0;
    TTF_Font* pkFont = pkContext->m_pkFont->m_pkFont;
    const RECT kRect = *pkRect;
    const int iWidth = kRect.right - kRect.left;
    const bool bSingle = (uFormat & DT_SINGLELINE) != 0;
    std::vector<std::string> kLines = BreakLines(pkFont, ToUtf8(acText, nCount), iWidth, !bSingle && (uFormat & DT_WORDBREAK));
    // BreakLines still splits at line ends, so a single-line text keeps only what comes before the
    // first one. At least one line is always there, so this never adds any.
    if (bSingle)
        kLines.resize(1);
    const int iLineHeight = TTF_FontHeight(pkFont);
    const int iTextHeight = iLineHeight * static_cast<int>(kLines.size());
    int y = kRect.top;
    if (bSingle && (uFormat & DT_BOTTOM))
        y = kRect.bottom - iTextHeight;
    else if (bSingle && (uFormat & DT_VCENTER))
        y = kRect.top + (kRect.bottom - kRect.top - iTextHeight) / 2;
    for (const std::string& rkLine : kLines)
    {
        const int iLineWidth = TextWidth(pkFont, rkLine);
        int x = kRect.left;
        if (uFormat & DT_RIGHT)
            x = kRect.right - iLineWidth;
        else if (uFormat & DT_CENTER)
            x = kRect.left + (iWidth - iLineWidth) / 2;
        // Only the box behind the line's own text is filled, not the full width of the rectangle.
        if (pkContext->m_iBkMode == OPAQUE)
            Fill(*pkContext, RECT{x, y, x + iLineWidth, y + iLineHeight}, pkContext->m_uiBkColor);
        DrawLine(*pkContext, pkFont, rkLine, x, y, kRect);
        y += iLineHeight;
    }
    // The height counts every line, including those cut off below the rectangle.
    return iTextHeight;
}

BOOL DrawEdge(HDC hDC, RECT* pkRect, UINT uEdge, UINT uFlags)
{
    DeviceContext* pkContext = ToContext(hDC);
    if (!pkContext || !pkRect)
        return FALSE;
    // Works on a copy, so the caller's rectangle stays as it was. With an outer and an inner edge,
    // (0, 0)-(20, 10) shrinks to (2, 2)-(18, 8), and BF_MIDDLE fills just that. Where raised and
    // sunken are both asked for at one level, raised wins.
    RECT kRect = *pkRect;
    const UINT uSides = uFlags & BF_RECT;
    if (uEdge & BDR_RAISEDOUTER)
        EdgeLine(*pkContext, kRect, COLOR_3DLIGHT, COLOR_3DDKSHADOW, uSides);
    else if (uEdge & BDR_SUNKENOUTER)
        EdgeLine(*pkContext, kRect, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, uSides);
    if (uEdge & BDR_RAISEDINNER)
        EdgeLine(*pkContext, kRect, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, uSides);
    else if (uEdge & BDR_SUNKENINNER)
        EdgeLine(*pkContext, kRect, COLOR_3DDKSHADOW, COLOR_3DLIGHT, uSides);
    if ((uFlags & BF_MIDDLE) && kRect.right > kRect.left && kRect.bottom > kRect.top)
        Fill(*pkContext, kRect, SystemColor(COLOR_BTNFACE));
    return TRUE;
}

BOOL DrawFocusRect(HDC hDC, const RECT* pkRect)
{
    DeviceContext* pkContext = ToContext(hDC);
    if (!pkContext || !pkRect || !pkContext->m_pkSurface)
        return FALSE;
    // A dotted frame: every other pixel of the border inverted.
    const RECT& rkRect = *pkRect;
    auto Invert = [&](LONG x, LONG y) {
        const COLORREF uiOld = GetPixel(hDC, x, y);
        // GetPixel answers -1 outside the clip. No colour can be mistaken for it, as RGB leaves
        // the top byte 0: white is 0x00FFFFFF. Inverting twice gives the old colour back (200 to
        // 55 to 200), so a second call with the same rectangle removes the frame.
        if (uiOld != static_cast<COLORREF>(-1))
            SetPixel(hDC, x, y, RGB(255 - GetRValue(uiOld), 255 - GetGValue(uiOld), 255 - GetBValue(uiOld)));
    };
    for (LONG x = rkRect.left; x < rkRect.right; x += 2)
    {
        Invert(x, rkRect.top);
        Invert(x, rkRect.bottom - 1);
    }
    // Starts two below the top because the horizontal run has already inverted the top-left pixel,
    // and a second inversion would undo it.
    for (LONG y = rkRect.top + 2; y < rkRect.bottom - 1; y += 2)
    {
        Invert(rkRect.left, y);
        Invert(rkRect.right - 1, y);
    }
    return TRUE;
}

HDC CreateCompatibleDC(HDC)
{
    // Surface and clip stay empty until SelectObject puts a bitmap in; drawing before that has no
    // effect.
    auto* pkContext = new DeviceContext;
    pkContext->m_bMemory = true;
    pkContext->m_pkFont = Win::GetDefaultFont();
    LiveHandles().insert(pkContext);
    return reinterpret_cast<HDC>(pkContext);
}

BOOL DeleteDC(HDC hDC)
{
    if (!ToContext(hDC))
        return FALSE;
    Win::DestroyContext(hDC);
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC, int nWidth, int nHeight)
{
    if (nWidth <= 0 || nHeight <= 0)
        return nullptr;
    // The 32-bit format matters: PixelOf steps through a row in Uint32 units.
    SDL_Surface* pkSurface = SDL_CreateRGBSurfaceWithFormat(0, nWidth, nHeight, 32, SDL_PIXELFORMAT_RGB888);
    if (!pkSurface)
    {
        Win::SetError(ERROR_BACKEND_FAILED, SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(pkSurface, nullptr, SDL_MapRGB(pkSurface->format, 0, 0, 0));
    auto* pkObject = new GdiObject;
    pkObject->m_eKind = GdiObject::Kind::BITMAP;
    pkObject->m_pkBitmap = pkSurface;
    return Register(pkObject);
}

COLORREF SetPixel(HDC hDC, int x, int y, COLORREF color)
{
    SDL_Surface* pkSurface = nullptr;
    Uint32* puiPixel = PixelOf(hDC, x, y, pkSurface);
    if (!puiPixel)
        return static_cast<COLORREF>(-1);
    *puiPixel = MapColor(pkSurface, color);
    // Returns the colour asked for, without reading back what the surface stored.
    return color;
}

COLORREF GetPixel(HDC hDC, int x, int y)
{
    SDL_Surface* pkSurface = nullptr;
    const Uint32* puiPixel = PixelOf(hDC, x, y, pkSurface);
    if (!puiPixel)
        return static_cast<COLORREF>(-1);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(*puiPixel, pkSurface->format, &r, &g, &b);
    return RGB(r, g, b);
}

BOOL BitBlt(HDC hDest, int x, int y, int nWidth, int nHeight, HDC hSource, int xSource, int ySource, DWORD dwRop)
{
    DeviceContext* pkDest = ToContext(hDest);
    DeviceContext* pkSource = ToContext(hSource);
    // Plain copying is the only raster operation carried out; others fail before touching a pixel.
    if (!pkDest || !pkSource || !pkDest->m_pkSurface || !pkSource->m_pkSurface || dwRop != SRCCOPY)
        return FALSE;
    SDL_Rect kFrom{xSource + pkSource->m_iOriginX, ySource + pkSource->m_iOriginY, nWidth, nHeight};
    SDL_Rect kTo{x + pkDest->m_iOriginX, y + pkDest->m_iOriginY, nWidth, nHeight};
    SDL_Rect kOldClip;
    SDL_GetClipRect(pkDest->m_pkSurface, &kOldClip);
    // The surface may be larger than the window's part of it, so the copy is held to the context's
    // clip and the surface's own clip restored after.
    SDL_SetClipRect(pkDest->m_pkSurface, &pkDest->m_kClip);
    // Blending is switched off so that source pixels replace those below them. The setting stays
    // on the source surface.
    SDL_SetSurfaceBlendMode(pkSource->m_pkSurface, SDL_BLENDMODE_NONE);
    const int iResult = SDL_BlitSurface(pkSource->m_pkSurface, &kFrom, pkDest->m_pkSurface, &kTo);
    SDL_SetClipRect(pkDest->m_pkSurface, &kOldClip);
    return iResult == 0 ? TRUE : FALSE;
}
