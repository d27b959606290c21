// Frames per second of a demo track's race scene at each effects level, at
// 1280x720 in a window, seen from the race's panorama camera (40 m/s along
// the centre line), 1/60 s of view time per frame, a dust emitter spraying
// as a fast bike's would. One frame: the scene's update with the scenery
// round the camera (vegetation cells, eco culling, billboards, particles),
// clearing, drawing, waiting for OpenGL to finish and showing the picture.
// Needs a display: run it under xvfb-run for Mesa's software renderer.
//
//   scenery_frame_bench [<installation>] [<frames>] [<view distance>]
//                       (default: the build's demo, 300, 500)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/app/WindowDriver.h"
#include "tools/scenery_view/SceneryView.h"

int main(int argc, char** argv)
{
    const char* acDirectory = argc > 1 ? argv[1] : DEMO_INSTALLED;
    const int iFrames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;
    const float fViewDistance = argc > 3 ? std::max(100.0f, std::strtof(argv[3], nullptr)) : 500.0f;
    Wm3::WindowDriver::Options kOptions;
    kOptions.FrameTime = 1.0 / 60.0;
    Wm3::WindowDriver kWindow(kOptions);
    if (!kWindow.Initialise())
    {
        std::fprintf(stderr, "scenery_frame_bench: no window; run it under xvfb-run\n");
        return 1;
    }
    Wm3::ArkSystem kSystem(acDirectory, nullptr);
    kSystem.SetWindowDriver(&kWindow);
    Wm3::DisplayMode kMode;
    kMode.Width = 1280;
    kMode.Height = 720;
    if (!kSystem.CreateDisplay(kMode, Wm3::BufferParams()) || !kSystem.GetRenderer())
    {
        std::fprintf(stderr, "scenery_frame_bench: the display cannot be made\n");
        return 1;
    }
    Wm3::Renderer& rkRenderer = *kSystem.GetRenderer();
    std::printf("track 1 at %dx%d, view distance %.0f, %d frames per level\n", kMode.Width, kMode.Height,
                fViewDistance, iFrames);
    for (int iLevel = 0; iLevel <= 3; ++iLevel)
    {
        std::string kError;
        std::unique_ptr<SceneryView> pkView = SceneryView::Load(kSystem, 1, iLevel, fViewDistance,
                                                                SceneryView::CAMERA_PANORAMA, 1280.0f / 720.0f, kError);
        if (!pkView)
        {
            std::fprintf(stderr, "scenery_frame_bench: %s\n", kError.c_str());
            return 1;
        }
        using Clock = std::chrono::steady_clock;
        std::chrono::duration<double> kTime{};
        long long iParticles = 0, iPlants = 0;
        rkRenderer.ResetStatistics();
        for (int iFrame = 1; iFrame <= iFrames; ++iFrame)
        {
            const Clock::time_point kStart = Clock::now();
            pkView->Advance(iFrame / 60.0);
            rkRenderer.ClearBuffers();
            pkView->Draw(rkRenderer);
            rkRenderer.FinishPendingWork();
            kWindow.Present();
            kTime += Clock::now() - kStart;
            iParticles += pkView->GetParticleQuantity();
            const RaceScenery& rkScenery = pkView->GetScene().GetScenery();
            for (const Wm3::VegGrid* pkGrid : {rkScenery.GetVegGridA(), rkScenery.GetVegGridB()})
                iPlants += pkGrid ? pkGrid->GetPlantQuantity() : 0;
        }
        const Wm3::Particles* pkParticles = pkView->GetScene().GetScenery().GetParticles();
        const Wm3::RenderStatistics& rkStatistics = rkRenderer.GetStatistics();
        std::printf("effects_level %d: frames_per_second %.1f, particles %d (alive on average %.0f), plants %.0f, "
                    "draw_calls_per_frame %.1f, triangles_per_frame %.0f\n",
                    iLevel, iFrames / kTime.count(), pkParticles ? pkParticles->GetQuantity() : 0,
                    static_cast<double>(iParticles) / iFrames, static_cast<double>(iPlants) / iFrames,
                    static_cast<double>(rkStatistics.DrawCalls) / iFrames,
                    static_cast<double>(rkStatistics.Triangles) / iFrames);
    }
    return 0;
}
