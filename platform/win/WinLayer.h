#pragma once

#include "platform/win/Backend.h"
#include "platform/win/HeadlessBackend.h"
#include "platform/win/WinTypes.h"

#include <SDL.h>

#include <functional>

// The window layer's own controls, beside the calls of WinApi.h.
namespace Win {

// The back end in use: SDL's video (SdlBackend) until a program or test
// chooses another. It can be changed only while no window exists: false
// then, with the back end kept.
Backend& GetBackend();
bool UseSdlBackend();
// The headless back end (made on first use), now in use; null while windows
// exist.
HeadlessBackend* UseHeadlessBackend();

// Called by GetMessageW whenever no message waits and nothing is left to
// paint, before it waits for input: a test looks at the screen and gives the
// next input there. An empty function removes it.
void SetIdleHandler(std::function<void()> kHandler);

// The pixels of a top-level window's client area as last painted; null for
// a handle that names no top-level window.
SDL_Surface* GetWindowSurface(HWND hWnd);
// The id the back end's events carry for a top-level window; 0 for none.
uint32_t GetNativeWindowId(HWND hWnd);

// Lets a window draw iHeight pixels below its rectangle, over its siblings.
void SetPopupHeight(HWND hWnd, int iHeight);

// The full-screen mode ChangeDisplaySettingsW accepted last, for the window
// that goes full screen; false when none is set (or it was reset).
bool GetFullscreenMode(DEVMODEW& rkMode);

}  // namespace Win
