/*
 * Opens an SDL window with an OpenGL context and drives the engine's frames in it. Initialise must
 * succeed first, then OpenDisplay makes the window and the renderer, and Run loops until the frame
 * limit or a shutdown request. In each pass scripted keys enter SDL's queue beside the real input,
 * Dispatch translates the queued events for the system, and the frame is drawn, saved if asked
 * for, and shown. The driver owns the window and context, while the renderer goes to the caller.
 */
#include "platform/arbor/app/WindowDriver.h"

#include <epoxy/gl.h>

#include "base/log/Log.h"
#include "base/options/Command.h"
#include "base/text/TextConversion.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/app/EngineOptions.h"
#include "platform/arbor/app/FrameClock.h"
#include "platform/arbor/app/HeadlessDriver.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/event/MouseEvent.h"
#include "platform/arbor/event/TextEvent.h"
#include "platform/wm3/renderer/opengl/OpenGLRenderer.h"

namespace Wm3 {

namespace {

const int DEFAULT_WIDTH = 640;
const int DEFAULT_HEIGHT = 480;

// The text a key types, from its key symbol: printable ASCII only, letters
// upper case while a shift key is held.
char16_t KeyCharacter(const SDL_Keysym& rkKey)
{
    // SDL gives keys without a character, such as arrows and function keys, symbols far above 126,
    // and Return or Escape lie below 32, so they type nothing.
    if (rkKey.sym < 32 || rkKey.sym > 126)
        return 0;
    char16_t cCharacter = static_cast<char16_t>(rkKey.sym);
    // Only letters change: 'a' (97) becomes 65, 'A', but shift with '1' still gives '1'. Caps lock
    // is not looked at.
    if ((rkKey.mod & KMOD_SHIFT) && cCharacter >= u'a' && cCharacter <= u'z')
        cCharacter = static_cast<char16_t>(cCharacter - u'a' + u'A');
    return cCharacter;
}

}  // namespace

bool WindowDriver::ReadOptions(Command& rkCommand, const HeadlessDriver::Options& rkRead, Options& rkOptions)
{
    rkOptions = Options();
    // Copied only when the option was really given; otherwise FrameTime stays 0, which Run takes
    // as the real clock.
    if (IsOptionGiven(rkCommand, "frametime"))
        rkOptions.FrameTime = rkRead.FrameTime;
    rkOptions.Script = rkRead.Script;
    // Reading stops at the first option that fails, and the reset below keeps the caller from
    // seeing half-read values.
    const bool bRead = ReadCountOption(rkCommand, "frames", rkOptions.Frames) &&
                       ReadTextOption(rkCommand, "screenshot", rkOptions.Screenshot) &&
                       ReadCountOption(rkCommand, "screenshotframe", rkOptions.ScreenshotFrame);
    if (!bRead)
    {
        rkOptions = Options();
        return false;
    }
    // 0 stands for "not given" here: with 300 frames the picture is taken at frame 300, without a
    // limit at frame 1.
    if (rkOptions.ScreenshotFrame == 0)
        rkOptions.ScreenshotFrame = rkOptions.Frames > 0 ? rkOptions.Frames : 1;
    return true;
}

WindowDriver::WindowDriver(const Options& rkOptions)
    : m_kOptions(rkOptions), m_bVideo(false), m_pkWindow(nullptr), m_pkContext(nullptr)
{
}

// Undoes the set-up in reverse, as the context belongs to the window and the window to the video
// subsystem. Each step is tested because the set-up may have stopped part-way.
WindowDriver::~WindowDriver()
{
    if (m_pkContext)
        SDL_GL_DeleteContext(m_pkContext);
    if (m_pkWindow)
        SDL_DestroyWindow(m_pkWindow);
    if (m_bVideo)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowDriver::Initialise()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        LogInfo("no display for a window: %s", SDL_GetError());
        return false;
    }
    // Set before the driver is examined, so that the destructor ends the subsystem even when
    // Initialise goes on to return false.
    m_bVideo = true;
    // Without a display server SDL may still start a driver that shows
    // nothing anyone sees (a console or off-screen one): that is no display.
    const char* acDriver = SDL_GetCurrentVideoDriver();
    const std::string kDriver = acDriver ? acDriver : "";
    if (kDriver != "x11" && kDriver != "wayland")
    {
        LogInfo("no display for a window: only the video driver \"%s\"", kDriver.c_str());
        return false;
    }
    return true;
}

std::unique_ptr<Renderer> WindowDriver::OpenDisplay(DisplayMode& rkMode, const BufferParams& rkParams)
{
    // A window whose context could not be made still counts as open, so another call after that
    // failure is refused too.
    if (!m_bVideo || m_pkWindow)
    {
        LogError("the window driver can open one window, after Initialise");
        return nullptr;
    }
    // One unusable side replaces both: 1024 x 0 becomes 640 x 480, not 1024 x 480.
    if (rkMode.Width <= 0 || rkMode.Height <= 0)
    {
        rkMode.Width = DEFAULT_WIDTH;
        rkMode.Height = DEFAULT_HEIGHT;
    }
    const bool b16Bit = rkParams.ColorFormat == BufferParams::COLOR_FORMAT_16_BIT;
    // These attributes have to be set before the window is created, since SDL chooses the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // A 16-bit picture splits into 5 + 6 + 5 bits, with the extra bit for green.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, b16Bit ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, b16Bit ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, b16Bit ? 5 : 8);
    const Uint32 uiFlags = SDL_WINDOW_OPENGL | (rkParams.Fullscreen || rkMode.Fullscreen ? SDL_WINDOW_FULLSCREEN : 0);
    m_pkWindow = SDL_CreateWindow("Bike Racing", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, rkMode.Width,
                                  rkMode.Height, uiFlags);
    if (!m_pkWindow)
    {
        LogError("the window could not be opened: %s", SDL_GetError());
        return nullptr;
    }
    if (uiFlags & SDL_WINDOW_FULLSCREEN)
    {
        SDL_DisplayMode kFullscreen = {SDL_PIXELFORMAT_UNKNOWN, rkMode.Width, rkMode.Height, rkParams.RefreshRate,
                                       nullptr};
        // A refused mode is only a warning; the size read back further down tells what the picture
        // really got.
        if (SDL_SetWindowDisplayMode(m_pkWindow, &kFullscreen) != 0)
            LogWarning("full screen %dx%d at %d Hz is not available: %s", rkMode.Width, rkMode.Height,
                       rkParams.RefreshRate, SDL_GetError());
    }
    m_pkContext = SDL_GL_CreateContext(m_pkWindow);
    if (!m_pkContext)
    {
        LogError("no OpenGL 3.3 core context: %s", SDL_GetError());
        return nullptr;
    }
    // A fixed frame time runs as fast as frames can be drawn; the real clock
    // keeps to the display's refresh.
    SDL_GL_SetSwapInterval(m_kOptions.FrameTime > 0.0 ? 0 : 1);
    // The window system may grant another size than the one asked for, so the renderer and the
    // caller both get the real one in pixels.
    SDL_GL_GetDrawableSize(m_pkWindow, &rkMode.Width, &rkMode.Height);
    auto pkRenderer = std::make_unique<OpenGLRenderer>(rkMode.Width, rkMode.Height);
    if (!pkRenderer->IsValid())
        return nullptr;
    return pkRenderer;
}

void WindowDriver::Present()
{
    if (m_pkWindow)
        SDL_GL_SwapWindow(m_pkWindow);
}

void WindowDriver::Dispatch(const SDL_Event& rkEvent, ArkSystem& rkSystem)
{
    switch (rkEvent.type)
    {
    case SDL_QUIT:
        rkSystem.Shutdown(0, "the window was closed");
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        // The scancode picks the engine key by its place on the keyboard, whatever the layout,
        // while KeyCharacter uses the layout's symbol. The first argument is 0 for the keyboard
        // and 1 for the mouse, as in KeyEvent.
        const int iKeyCode = GetEngineKeyCode(0, static_cast<int>(rkEvent.key.keysym.scancode));
        if (iKeyCode == KEY_NONE)
            break;
        const bool bReleased = rkEvent.type == SDL_KEYUP;
        const KeyEvent::Kind eKind = rkEvent.key.repeat && !bReleased ? KeyEvent::KIND_REPEAT : KeyEvent::KIND_KEY;
        rkSystem.PostEvent(KeyEvent(0, iKeyCode, KeyCharacter(rkEvent.key.keysym), bReleased, eKind));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        const int iKeyCode = GetEngineKeyCode(1, rkEvent.button.button);
        if (iKeyCode != KEY_NONE)
            rkSystem.PostEvent(KeyEvent(1, iKeyCode, 0, rkEvent.type == SDL_MOUSEBUTTONUP));
        break;
    }
    case SDL_TEXTINPUT:
    {
        std::u16string kText;
        Utf8ToUtf16(kText, rkEvent.text.text);
        if (!kText.empty())
            rkSystem.PostEvent(TextEvent(std::move(kText)));
        break;
    }
    case SDL_MOUSEMOTION:
        rkSystem.PostEvent(MouseEvent(rkEvent.motion.x, rkEvent.motion.y));
        break;
    case SDL_WINDOWEVENT:
        // SDL sends this event for size changes made by the program as well as by the user, unlike
        // SDL_WINDOWEVENT_RESIZED.
        if (rkEvent.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            rkSystem.SetScreenSize(rkEvent.window.data1, rkEvent.window.data2);
        break;
    default:
        break;
    }
}

// Going through SDL's queue makes scripted keys take the same path through Dispatch as real ones.
// Screenshots are skipped here because Run takes them once the frame is drawn.
void WindowDriver::PushScriptedKeys(const std::vector<InputScript::Action>& rkActions)
{
    for (const InputScript::Action& rkAction : rkActions)
    {
        if (rkAction.What == InputScript::SCREENSHOT)
            continue;
        // Zeroing leaves repeat and the modifiers at 0, so a scripted letter counts as a fresh
        // press and gives its lower-case character even while a scripted shift is down.
        SDL_Event kEvent{};
        kEvent.type = rkAction.What == InputScript::PRESS ? SDL_KEYDOWN : SDL_KEYUP;
        kEvent.key.state = rkAction.What == InputScript::PRESS ? SDL_PRESSED : SDL_RELEASED;
        kEvent.key.windowID = SDL_GetWindowID(m_pkWindow);
        kEvent.key.keysym.scancode = static_cast<SDL_Scancode>(rkAction.Scancode);
        kEvent.key.keysym.sym = SDL_GetKeyFromScancode(kEvent.key.keysym.scancode);
        // SDL returns 1 only when the event was queued; 0 means an event filter dropped it, a
        // negative value an error.
        if (SDL_PushEvent(&kEvent) != 1)
            LogError("window: scripted key %d not sent: %s", rkAction.Scancode, SDL_GetError());
    }
}

void WindowDriver::Run(ArkSystem& rkSystem)
{
    Renderer* pkRenderer = rkSystem.GetRenderer();
    if (!m_pkWindow || !pkRenderer)
    {
        LogError("the window driver runs only with its window open");
        return;
    }
    const bool bFixed = m_kOptions.FrameTime > 0.0;
    LogInfo("window: running %s frames, %s", m_kOptions.Frames > 0 ? std::to_string(m_kOptions.Frames).c_str() : "all",
            bFixed ? ("fixed frame time " + std::to_string(m_kOptions.FrameTime) + " s").c_str() : "real time");
    // The 1.0 is never used, since the clock is advanced only with a fixed frame time.
    FrameClock kClock(bFixed ? m_kOptions.FrameTime : 1.0);
    const Uint64 uiStart = SDL_GetPerformanceCounter();
    const double dTicks = static_cast<double>(SDL_GetPerformanceFrequency());
    std::int64_t iFrames = 0;
    while ((m_kOptions.Frames == 0 || iFrames < m_kOptions.Frames) && !rkSystem.IsShutdownRequested())
    {
        // iFrames counts the frames already begun, so the first pass asks for frame 1. The keys
        // must be queued before the polling loop to reach this same frame.
        const std::vector<InputScript::Action> kScripted = m_kOptions.Script.GetActions(iFrames + 1);
        PushScriptedKeys(kScripted);
        SDL_Event kEvent;
        while (SDL_PollEvent(&kEvent))
            Dispatch(kEvent, rkSystem);
        // Leaving before the count goes up keeps a frame that was never run out of the total.
        if (rkSystem.IsShutdownRequested())
            break;
        ++iFrames;
        // In real time the frame gets the seconds since Run began, not the length of the last
        // frame: 1,500,000 ticks at 1,000,000 per second give 1.5.
        const double dTime = bFixed ? kClock.Advance()
                                    : static_cast<double>(SDL_GetPerformanceCounter() - uiStart) / dTicks;
        pkRenderer->ClearBuffers();
        rkSystem.RunFrame(dTime);
        // Pictures are saved before Present, because the back buffer's contents are undefined
        // after a swap.
        if (!m_kOptions.Screenshot.empty() && iFrames == m_kOptions.ScreenshotFrame)
            pkRenderer->SaveScreenshot(m_kOptions.Screenshot.c_str());
        for (const InputScript::Action& rkAction : kScripted)
        {
            if (rkAction.What == InputScript::SCREENSHOT)
                pkRenderer->SaveScreenshot(rkAction.File.c_str());
        }
        Present();
    }
    const double dSeconds = static_cast<double>(SDL_GetPerformanceCounter() - uiStart) / dTicks;
    LogInfo("window: ran %lld frames in %.3f s (%.1f frames per second)", static_cast<long long>(iFrames), dSeconds,
            dSeconds > 0.0 ? static_cast<double>(iFrames) / dSeconds : 0.0);
}

}  // namespace Wm3
