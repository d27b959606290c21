/*
 * Runs windows, input and display queries on SDL's video subsystem, which StartVideo brings up for
 * the first call that needs it. OpenWindow, GetDisplayModes and GetWorkArea pass through
 * StartVideo, so a start that failed is tried again at the next such call. NextEvent does not
 * start video. Failures are left in SDL's error text, which OpenWindow and GetDisplayModes copy
 * out for their callers. Windows from OpenWindow should be gone before the back end is, as SDL
 * destroys those that remain when its video shuts down.
 */
#include "platform/win/SdlBackend.h"

namespace Win {

// Holds SDL's video subsystem for its lifetime.
class SdlBackend::VideoUse
{
public:
    VideoUse() : m_bReady(Start()) {}
    ~VideoUse()
    {
        // SDL counts the starts of a subsystem, so only a start that succeeded may be paired with
        // a quit.
        if (m_bReady)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A copy would quit twice for one start.
    VideoUse(const VideoUse&) = delete;
    VideoUse& operator=(const VideoUse&) = delete;

    bool IsReady() const { return m_bReady; }

private:
    // The hint has default priority, so a value from the environment wins over it.
    static bool Start()
    {
        // Window surfaces are the display's own pixel buffers: no 3-D driver
        // is loaded for them.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }

    bool m_bReady;
};

namespace {

// Owns the SDL window from construction on.
class SdlWindow : public NativeWindow
{
public:
    explicit SdlWindow(SDL_Window* pkWindow) : m_pkWindow(pkWindow) {}
    ~SdlWindow() override { SDL_DestroyWindow(m_pkWindow); }

    // Asked for anew each time, because SDL replaces the surface when the window's size changes.
    SDL_Surface* GetSurface() override { return SDL_GetWindowSurface(m_pkWindow); }
    void Present() override { SDL_UpdateWindowSurface(m_pkWindow); }
    void Show(bool bShow) override
    {
        if (bShow)
            SDL_ShowWindow(m_pkWindow);
        else
            SDL_HideWindow(m_pkWindow);
    }
    uint32_t GetId() const override { return SDL_GetWindowID(m_pkWindow); }

private:
    SDL_Window* m_pkWindow;
};

// Colour depth as the display reports it: 24 bits of colour in 32-bit pixels
// count as 32.
DWORD GetBitsPerPixel(Uint32 uiFormat)
{
    // SDL_PIXELFORMAT_RGB888 gives 24 and becomes 32; RGB565 stays 16.
    const int iBits = SDL_BITSPERPIXEL(uiFormat);
    return static_cast<DWORD>(iBits == 24 ? 32 : iBits);
}

}  // namespace

std::unique_ptr<NativeWindow> SdlBackend::OpenWindow(const std::string& rkTitleUtf8, int x, int y, int w, int h,
                                                     std::string& rkError)
{
    if (!StartVideo())
    {
        rkError = SDL_GetError();
        return nullptr;
    }
    // The window stays hidden until Show(true). Each axis is tested for CW_USEDEFAULT by itself.
    SDL_Window* pkWindow =
        SDL_CreateWindow(rkTitleUtf8.c_str(), x == CW_USEDEFAULT ? SDL_WINDOWPOS_UNDEFINED : x,
                         y == CW_USEDEFAULT ? SDL_WINDOWPOS_UNDEFINED : y, w, h, SDL_WINDOW_HIDDEN);
    // Getting the surface here makes a failure show now, not at the first paint.
    if (!pkWindow || !SDL_GetWindowSurface(pkWindow))
    {
        // Copied before the window is destroyed, since later SDL calls may replace the text.
        rkError = SDL_GetError();
        if (pkWindow)
            SDL_DestroyWindow(pkWindow);
        return nullptr;
    }
    return std::make_unique<SdlWindow>(pkWindow);
}

// Defined here because the unique_ptr member needs the complete VideoUse.
SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() = default;

bool SdlBackend::StartVideo()
{
    if (!m_pkVideo || !m_pkVideo->IsReady())
        m_pkVideo = std::make_unique<VideoUse>();
    if (!m_pkVideo->IsReady())
        return false;
    // Without a display SDL falls back to drivers whose windows nobody sees;
    // a window there would wait for a player forever.
    const char* acDriver = SDL_GetCurrentVideoDriver();
    if (acDriver && (SDL_strcmp(acDriver, "offscreen") == 0 || SDL_strcmp(acDriver, "dummy") == 0))
    {
        // Video is shut down before the error is set, so that this text is the last one recorded.
        m_pkVideo.reset();
        SDL_SetError("no display to show windows on (only the video driver \"%s\")", acDriver);
        return false;
    }
    return true;
}

bool SdlBackend::NextEvent(SDL_Event& rkEvent, int iTimeoutMs)
{
    // Without video this returns at once and does not wait out the timeout.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    return iTimeoutMs > 0 ? SDL_WaitEventTimeout(&rkEvent, iTimeoutMs) == 1 : SDL_PollEvent(&rkEvent) == 1;
}

bool SdlBackend::GetDisplayModes(std::vector<DEVMODEW>& rkModes, std::string& rkError)
{
    rkModes.clear();
    // A failed start counts as -1, so both failures share one exit.
    const int iCount = StartVideo() ? SDL_GetNumDisplayModes(0) : -1;
    if (iCount < 0)
    {
        rkError = SDL_GetError();
        return false;
    }
    for (int i = 0; i < iCount; ++i)
    {
        SDL_DisplayMode kMode;
        // An unreadable mode is skipped, so the list can be shorter than iCount.
        if (SDL_GetDisplayMode(0, i, &kMode) != 0)
            continue;
        DEVMODEW kEntry{};
        kEntry.dmSize = sizeof(DEVMODEW);
        kEntry.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
        kEntry.dmPelsWidth = static_cast<DWORD>(kMode.w);
        kEntry.dmPelsHeight = static_cast<DWORD>(kMode.h);
        kEntry.dmBitsPerPel = GetBitsPerPixel(kMode.format);
        kEntry.dmDisplayFrequency = static_cast<DWORD>(kMode.refresh_rate);
        rkModes.push_back(kEntry);
    }
    return true;
}

bool SdlBackend::GetWorkArea(RECT& rkArea)
{
    SDL_Rect kBounds;
    if (!StartVideo() || SDL_GetDisplayUsableBounds(0, &kBounds) != 0)
        return false;
    // Bounds at (0, 25) of 1920 by 1055 give right 1920 and bottom 1080.
    rkArea = RECT{kBounds.x, kBounds.y, kBounds.x + kBounds.w, kBounds.y + kBounds.h};
    return true;
}

}  // namespace Win
