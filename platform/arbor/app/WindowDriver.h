#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/arbor/display/BufferParams.h"
#include "platform/arbor/app/HeadlessDriver.h"
#include "platform/arbor/display/DisplayMode.h"

namespace Wm3 {

class ArkSystem;
class Command;
class Renderer;

// The display back end with a window (SDL2): one window with an OpenGL 3.3
// core context drawn by the OpenGL renderer, its input as engine events, and
// the main loop. Command-line options:
//   -frames <n>              end after n frames (1 or more; default: run
//                            until the window is closed or a shutdown)
//   -frametime <seconds>     a fixed frame time instead of the real clock
//                            (as the headless driver reads it)
//   -screenshot <file>       save the picture of one frame as PNG ...
//   -screenshotframe <n>     ... of frame n (1 or more; default the last of
//                            -frames, else 1)
// With a fixed frame time the window does not wait for the display's
// refresh, so runs are repeatable and as fast as the frames can be drawn.
class WindowDriver
{
public:
    struct Options
    {
        int Frames = 0;
        double FrameTime = 0.0;
        std::string Screenshot;
        int ScreenshotFrame = 0;
        InputScript Script;  // sent as SDL key events; its screenshots taken
    };

    // Reads the options into rkOptions, the frame time and the input script
    // from what the headless driver read (rkRead). False, with an error line, for a value
    // outside its range or none at all.
    static bool ReadOptions(Command& rkCommand, const HeadlessDriver::Options& rkRead, Options& rkOptions);

    explicit WindowDriver(const Options& rkOptions);
    // Closes the window and its context (the renderer must be gone).
    ~WindowDriver();

    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // Starts SDL's video. False (with SDL's reason logged) where there is no
    // display to open windows on.
    bool Initialise();

    // Opens the window in the display mode and buffer parameters asked for
    // (a size of 0 becomes 640 x 480) with its OpenGL context, and makes the
    // renderer that draws into it; null, logged, when either cannot be made.
    // rkMode's size becomes the size the picture got.
    std::unique_ptr<Renderer> OpenDisplay(DisplayMode& rkMode, const BufferParams& rkParams);

    // The main loop on rkSystem: per frame the pending input (key and mouse
    // button events, typed text, mouse motion, a closed window as a shutdown), the
    // cleared picture, ArkSystem::RunFrame, the screenshot asked for, and the
    // picture shown. Logs the frames run and the frames per second.
    void Run(ArkSystem& rkSystem);

    // Shows the picture drawn since the last one (the frame loop does this
    // itself; for programs that draw frames of their own).
    void Present();

    // Hands one SDL event to rkSystem as the engine's event; events without
    // an engine meaning are dropped.
    static void Dispatch(const SDL_Event& rkEvent, ArkSystem& rkSystem);

private:
    // The script's key actions of a frame as SDL key events in SDL's queue.
    void PushScriptedKeys(const std::vector<InputScript::Action>& rkActions);

    Options m_kOptions;
    bool m_bVideo;
    SDL_Window* m_pkWindow;
    SDL_GLContext m_pkContext;
};

}  // namespace Wm3
