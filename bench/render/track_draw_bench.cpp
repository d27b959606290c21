// Frames per second drawing a whole demo track scene (track, terrain, walls
// and the bike) at 1280x720 in a window, with the camera gliding along the
// centre line at 12 m/s, 1/60 s of view time per frame. One frame: clearing,
// drawing the scene, waiting for OpenGL to finish (glFinish) and showing the
// picture; the bike's physics steps are timed apart. Needs a display: run
// it under xvfb-run for Mesa's software renderer.
//
//   track_draw_bench [<installation>] [<frames>]   (default: the build's demo, 600)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/arbor/app/WindowDriver.h"
#include "tools/track_view/TrackView.h"

int main(int argc, char** argv)
{
    const char* acDirectory = argc > 1 ? argv[1] : DEMO_INSTALLED;
    const int iFrames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 600;
    Wm3::WindowDriver::Options kOptions;
    kOptions.FrameTime = 1.0 / 60.0;  // no waiting for the display's refresh
    Wm3::WindowDriver kWindow(kOptions);
    Wm3::DisplayMode kMode;
    kMode.Width = 1280;
    kMode.Height = 720;
    std::unique_ptr<Wm3::Renderer> pkRenderer =
        kWindow.Initialise() ? kWindow.OpenDisplay(kMode, Wm3::BufferParams()) : nullptr;
    if (!pkRenderer)
    {
        std::fprintf(stderr, "track_draw_bench: no window; run it under xvfb-run\n");
        return 1;
    }
    std::string kError;
    std::unique_ptr<TrackView> pkView = TrackView::Load(acDirectory, "1", TrackView::CAMERA_CENTRE_LINE,
                                                        1280.0f / 720.0f, kError);
    if (!pkView)
    {
        std::fprintf(stderr, "track_draw_bench: %s\n", kError.c_str());
        return 1;
    }
    pkView->Bind(*pkRenderer);
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> kDrawing{}, kStepping{};
    pkRenderer->ResetStatistics();
    for (int iFrame = 1; iFrame <= iFrames; ++iFrame)
    {
        const Clock::time_point kStart = Clock::now();
        pkView->Advance(iFrame / 60.0);
        const Clock::time_point kStepped = Clock::now();
        pkRenderer->ClearBuffers();
        pkView->Draw(*pkRenderer);
        pkRenderer->FinishPendingWork();
        kWindow.Present();
        kDrawing += Clock::now() - kStepped;
        kStepping += kStepped - kStart;
    }
    const Wm3::RenderStatistics& rkStatistics = pkRenderer->GetStatistics();
    std::printf("track 1 at %dx%d, %d frames, %d triangles in the scene\n", kMode.Width, kMode.Height, iFrames,
                pkView->GetTriangleQuantity());
    std::printf("frames_per_second: %.1f (drawing and showing only)\n", iFrames / kDrawing.count());
    std::printf("frames_per_second_with_physics: %.1f\n", iFrames / (kDrawing + kStepping).count());
    std::printf("draw_calls_per_frame: %.1f\n", static_cast<double>(rkStatistics.DrawCalls) / iFrames);
    std::printf("triangles_per_frame: %.0f\n", static_cast<double>(rkStatistics.Triangles) / iFrames);
    std::printf("texture_bytes: %lld\n", rkStatistics.TextureBytes);
    return 0;
}
