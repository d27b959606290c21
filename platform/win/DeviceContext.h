#pragma once

#include "platform/win/WinTypes.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace Win {

// What a drawing handle (HFONT, HBITMAP, HBRUSH) stands for.
struct GdiObject
{
    enum class Kind
    {
        FONT,
        BITMAP,
        BRUSH
    };

    Kind m_eKind = Kind::BRUSH;
    TTF_Font* m_pkFont = nullptr;        // FONT
    SDL_Surface* m_pkBitmap = nullptr;   // BITMAP
    COLORREF m_uiColor = 0;              // BRUSH
    bool m_bStock = false;               // never deleted
};

// What an HDC stands for: a surface (a window's, or the bitmap selected into
// a memory context), the place of (0, 0) on it, the clipping rectangle in
// surface pixels and the drawing state.
struct DeviceContext
{
    SDL_Surface* m_pkSurface = nullptr;
    int m_iOriginX = 0;
    int m_iOriginY = 0;
    SDL_Rect m_kClip{0, 0, 0, 0};
    COLORREF m_uiTextColor = RGB(0, 0, 0);
    COLORREF m_uiBkColor = RGB(255, 255, 255);
    int m_iBkMode = OPAQUE;
    GdiObject* m_pkFont = nullptr;
    GdiObject* m_pkBitmap = nullptr;
    bool m_bMemory = false;
};

// A context for drawing into a window's part of its top-level surface, its
// origin at (x, y) of the surface, clipped to w x h there. DestroyContext
// releases it (ReleaseDC and EndPaint do).
HDC MakeContext(SDL_Surface* pkSurface, int x, int y, int w, int h);
void DestroyContext(HDC hDC);

// The layer's default font (the one CreateFontW gives for height 15), made on
// first use; null when no font file can be opened.
GdiObject* GetDefaultFont();

}  // namespace Win
