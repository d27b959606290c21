/*
 * Looks at a window from outside the program, over a separate connection to the X server, and
 * drives it with input made by the XTest extension. FindWindow has to succeed first: it sets
 * m_uiWindow, which the screenshots and clicks rely on. WaitForReference repeats Shoot until the
 * picture matches, as the server may still hold an older frame.
 */
#include "tests/launcher/XScreen.h"

#include "tests/launcher/LauncherTestKit.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

int g_iErrors = 0;

// Errors (a window that went away while it was read) are counted, not fatal.
int CountError(Display*, XErrorEvent*)
{
    ++g_iErrors;
    return 0;
}

void Pause(int iMilliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(iMilliseconds));
}

bool HasTitle(Display* pkDisplay, Window uiWindow, const std::string& rkTitle)
{
    char* acName = nullptr;
    const bool bMatch = XFetchName(pkDisplay, uiWindow, &acName) && acName && rkTitle == acName;
    if (acName)
        XFree(acName);
    return bMatch;
}

}  // namespace

XScreen::XScreen() : m_pkDisplay(XOpenDisplay(nullptr)), m_uiWindow(0)
{
    // The handler holds for the whole process, not just this connection. Xlib's default one would
    // end the program on the first error.
    XSetErrorHandler(CountError);
}

XScreen::~XScreen()
{
    if (m_pkDisplay)
        XCloseDisplay(m_pkDisplay);
}

bool XScreen::FindWindow(const std::string& rkTitle, double dSeconds)
{
    m_uiWindow = 0;
    const auto kEnd = std::chrono::steady_clock::now() + std::chrono::duration<double>(dSeconds);
    if (!m_pkDisplay)
        return false;
    // The body runs before the time is checked, so dSeconds of 0 still looks once.
    do
    {
        Window uiRoot = 0, uiParent = 0;
        Window* puiChildren = nullptr;
        unsigned int uiCount = 0;
        // Only direct children of the root are searched. A window manager that puts windows into
        // frames of its own would hide the title one level deeper.
        if (XQueryTree(m_pkDisplay, DefaultRootWindow(m_pkDisplay), &uiRoot, &uiParent, &puiChildren, &uiCount))
        {
            for (unsigned int i = 0; i < uiCount && !m_uiWindow; ++i)
            {
                if (HasTitle(m_pkDisplay, puiChildren[i], rkTitle))
                    m_uiWindow = puiChildren[i];
            }
            if (puiChildren)
                XFree(puiChildren);
        }
        // A window that has the title but is not mapped yet is forgotten and looked for again.
        if (m_uiWindow && IsWindowShown())
            return true;
        m_uiWindow = 0;
        Pause(50);
    } while (std::chrono::steady_clock::now() < kEnd);
    return false;
}

bool XScreen::IsWindowShown()
{
    XWindowAttributes kAttributes;
    return m_uiWindow && XGetWindowAttributes(m_pkDisplay, m_uiWindow, &kAttributes) &&
           kAttributes.map_state == IsViewable;
}

SDL_Surface* XScreen::Shoot(int w, int h)
{
    if (!m_uiWindow)
        return nullptr;
    XSync(m_pkDisplay, False);
    XImage* pkImage = XGetImage(m_pkDisplay, m_uiWindow, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                                AllPlanes, ZPixmap);
    if (!pkImage)
        return nullptr;
    SDL_Surface* pkShot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    for (int y = 0; y < h; ++y)
    {
        // Rows are stepped by pitch, in bytes, which may be more than w * 4.
        auto* puiRow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pkShot->pixels) + y * pkShot->pitch);
        for (int x = 0; x < w; ++x)
        {
            const unsigned long ulPixel = XGetPixel(pkImage, x, y);
            // The shifts expect 8 bits per channel with red on top: 0xFF336699 becomes 0x336699,
            // without the unused top byte. Other visuals would give wrong colours.
            puiRow[x] = static_cast<Uint32>(((ulPixel & pkImage->red_mask) >> 16 & 0xFF) << 16 |
                                            ((ulPixel & pkImage->green_mask) >> 8 & 0xFF) << 8 |
                                            (ulPixel & pkImage->blue_mask & 0xFF));
        }
    }
    XDestroyImage(pkImage);
    return pkShot;
}

std::string XScreen::WaitForReference(const std::string& rkName, int w, int h, double dSeconds)
{
    const auto kEnd = std::chrono::steady_clock::now() + std::chrono::duration<double>(dSeconds);
    std::string kDifference = "no window";
    do
    {
        SDL_Surface* pkShot = Shoot(w, h);
        kDifference = pkShot ? CompareWithReference(pkShot, rkName) : "no screenshot";
        SDL_FreeSurface(pkShot);
        if (kDifference.empty())
            return kDifference;
        Pause(100);
    } while (std::chrono::steady_clock::now() < kEnd);
    return kDifference;
}

void XScreen::Click(int x, int y)
{
    int iRootX = 0, iRootY = 0;
    Window uiChild = 0;
    // XTest moves the pointer in root coordinates, so the window's place is added first.
    XTranslateCoordinates(m_pkDisplay, m_uiWindow, DefaultRootWindow(m_pkDisplay), x, y, &iRootX, &iRootY, &uiChild);
    XTestFakeMotionEvent(m_pkDisplay, DefaultScreen(m_pkDisplay), iRootX, iRootY, 0);
    XTestFakeButtonEvent(m_pkDisplay, 1, True, 10);
    XTestFakeButtonEvent(m_pkDisplay, 1, False, 10);
    XSync(m_pkDisplay, False);
    Pause(100);
}

void XScreen::Key(unsigned long ulKeySym)
{
    // XTest presses keys, not characters: no Shift is added for a symbol that needs it, and the
    // key goes to whichever window has the focus.
    const KeyCode uiCode = XKeysymToKeycode(m_pkDisplay, ulKeySym);
    XTestFakeKeyEvent(m_pkDisplay, uiCode, True, 10);
    XTestFakeKeyEvent(m_pkDisplay, uiCode, False, 10);
    XSync(m_pkDisplay, False);
    Pause(100);
}
