// track_view: a demo track in a window, ridden by the built-in rider and
// seen through the follow camera, the replay camera or a camera gliding along
// the centre line.
//
//   track_view <installation> [--track <name or id>] [--camera follow|replay|line]
//              [--size <width>x<height>] [--frames <n>] [--frametime <s>]
//              [--screenshot <file.png>]
//
// With --frames it ends after that many frames (and saves the last one with
// --screenshot); otherwise it runs until the window is closed or Escape is
// pressed. --frametime fixes the view time per frame (default: the clock).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/arbor/app/WindowDriver.h"
#include "tools/track_view/TrackView.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: track_view <installation> [--track <name or id>] [--camera follow|replay|line] "
                         "[--size <w>x<h>] [--frames <n>] [--frametime <s>] [--screenshot <file.png>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    std::string kTrack = "1", kScreenshot;
    TrackView::CameraKind eCamera = TrackView::CAMERA_FOLLOW;
    int iWidth = 1280, iHeight = 720, iFrames = 0;
    double dFrameTime = 0.0;
    for (int i = 2; i + 1 < argc; i += 2)
    {
        const std::string kOption = argv[i], kValue = argv[i + 1];
        if (kOption == "--track")
            kTrack = kValue;
        else if (kOption == "--camera" && (kValue == "follow" || kValue == "replay" || kValue == "line"))
            eCamera = kValue == "follow" ? TrackView::CAMERA_FOLLOW
                      : kValue == "replay" ? TrackView::CAMERA_REPLAY : TrackView::CAMERA_CENTRE_LINE;
        else if (kOption == "--size" && std::sscanf(kValue.c_str(), "%dx%d", &iWidth, &iHeight) == 2 && iWidth > 0 &&
                 iHeight > 0)
            continue;
        else if (kOption == "--frames" && (iFrames = std::atoi(kValue.c_str())) > 0)
            continue;
        else if (kOption == "--frametime" && (dFrameTime = std::atof(kValue.c_str())) > 0.0)
            continue;
        else if (kOption == "--screenshot")
            kScreenshot = kValue;
        else
            return Usage();
    }
    if ((argc - 2) % 2 != 0)
        return Usage();

    Wm3::WindowDriver::Options kOptions;
    kOptions.FrameTime = dFrameTime;
    Wm3::WindowDriver kWindow(kOptions);
    Wm3::DisplayMode kMode;
    kMode.Width = iWidth;
    kMode.Height = iHeight;
    std::unique_ptr<Wm3::Renderer> pkRenderer = kWindow.Initialise() ? kWindow.OpenDisplay(kMode, Wm3::BufferParams()) : nullptr;
    if (!pkRenderer)
    {
        std::fprintf(stderr, "track_view: no window (is there a display?)\n");
        return 1;
    }
    std::string kError;
    std::unique_ptr<TrackView> pkView =
        TrackView::Load(argv[1], kTrack, eCamera, static_cast<float>(kMode.Width) / static_cast<float>(kMode.Height), kError);
    if (!pkView)
    {
        std::fprintf(stderr, "track_view: %s\n", kError.c_str());
        return 1;
    }
    pkView->Bind(*pkRenderer);
    const Uint64 uiStart = SDL_GetPerformanceCounter();
    bool bRunning = true;
    for (int iFrame = 1; bRunning && (iFrames == 0 || iFrame <= iFrames); ++iFrame)
    {
        SDL_Event kEvent;
        while (SDL_PollEvent(&kEvent))
            bRunning = bRunning && kEvent.type != SDL_QUIT &&
                       !(kEvent.type == SDL_KEYDOWN && kEvent.key.keysym.scancode == SDL_SCANCODE_ESCAPE);
        const double dClock =
            static_cast<double>(SDL_GetPerformanceCounter() - uiStart) / static_cast<double>(SDL_GetPerformanceFrequency());
        pkView->Advance(dFrameTime > 0.0 ? dFrameTime * iFrame : dClock);
        pkRenderer->ClearBuffers();
        pkView->Draw(*pkRenderer);
        if (iFrame == iFrames && !kScreenshot.empty() && !pkRenderer->SaveScreenshot(kScreenshot.c_str()))
            return 1;
        kWindow.Present();
    }
    pkRenderer.reset();
    return 0;
}
