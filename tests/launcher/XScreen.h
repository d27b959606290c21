#pragma once

#include <SDL.h>

#include <string>

// The X server the window tests run on (Xvfb), seen as a user sees it: a
// top-level window found by its title, screenshots of it as the server holds
// them, and the pointer and the keyboard driven through the server's test
// extension.
class XScreen
{
public:
    XScreen();
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool IsOpen() const { return m_pkDisplay != nullptr; }

    // Waits up to dSeconds for a mapped top-level window of that title.
    bool FindWindow(const std::string& rkTitle, double dSeconds);
    bool HasWindow() const { return m_uiWindow != 0; }
    // True while the window found is still mapped.
    bool IsWindowShown();

    // The window's client area (w x h from its top-left corner) as the
    // server holds it; null when it cannot be read. The caller frees it.
    SDL_Surface* Shoot(int w, int h);
    // Waits up to dSeconds until the window matches the reference (see
    // CompareWithReference); the last difference when it never does.
    std::string WaitForReference(const std::string& rkName, int w, int h, double dSeconds);

    // Input at client coordinates of the window.
    void Click(int x, int y);
    void Key(unsigned long ulKeySym);

private:
    struct _XDisplay* m_pkDisplay;
    unsigned long m_uiWindow;
};
