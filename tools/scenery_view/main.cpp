// scenery_view: a demo track's race scene with the scenery of one effects
// level, in a window, seen from a fixed camera beside the track or from the
// race's panorama camera.
//
//   scenery_view <installation> [--track <id>] [--effects 0..3] [--viewdist <m>]
//                [--camera fixed|panorama] [--size <w>x<h>] [--frames <n>]
//                [--screenshot <file.png>]
//
// Each frame advances the view by 1/60 s. With --frames it ends after that
// many frames (and saves the last one with --screenshot); otherwise it runs
// until the window is closed.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/app/WindowDriver.h"
#include "tools/scenery_view/SceneryView.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: scenery_view <installation> [--track <id>] [--effects 0..3] [--viewdist <m>] "
                         "[--camera fixed|panorama] [--size <w>x<h>] [--frames <n>] [--screenshot <file.png>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    int iTrack = 1, iEffects = 1, iWidth = 1280, iHeight = 720, iFrames = 0;
    float fViewDistance = 500.0f;
    SceneryView::CameraKind eCamera = SceneryView::CAMERA_FIXED;
    std::string kScreenshot;
    for (int i = 2; i + 1 < argc; i += 2)
    {
        const std::string kOption = argv[i], kValue = argv[i + 1];
        if (kOption == "--track")
            iTrack = std::atoi(kValue.c_str());
        else if (kOption == "--effects")
            iEffects = std::atoi(kValue.c_str());
        else if (kOption == "--viewdist" && (fViewDistance = std::strtof(kValue.c_str(), nullptr)) > 50.0f)
            continue;
        else if (kOption == "--camera" && (kValue == "fixed" || kValue == "panorama"))
            eCamera = kValue == "fixed" ? SceneryView::CAMERA_FIXED : SceneryView::CAMERA_PANORAMA;
        else if (kOption == "--size" && std::sscanf(kValue.c_str(), "%dx%d", &iWidth, &iHeight) == 2 && iWidth > 0 &&
                 iHeight > 0)
            continue;
        else if (kOption == "--frames" && (iFrames = std::atoi(kValue.c_str())) > 0)
            continue;
        else if (kOption == "--screenshot")
            kScreenshot = kValue;
        else
            return Usage();
    }
    Wm3::WindowDriver::Options kOptions;
    kOptions.FrameTime = 1.0 / 60.0;
    Wm3::WindowDriver kWindow(kOptions);
    if (!kWindow.Initialise())
    {
        std::fprintf(stderr, "scenery_view: no window\n");
        return 1;
    }
    Wm3::ArkSystem kSystem(argv[1], nullptr);
    kSystem.SetWindowDriver(&kWindow);
    Wm3::DisplayMode kMode;
    kMode.Width = iWidth;
    kMode.Height = iHeight;
    if (!kSystem.CreateDisplay(kMode, Wm3::BufferParams()) || !kSystem.GetRenderer())
    {
        std::fprintf(stderr, "scenery_view: the display cannot be made\n");
        return 1;
    }
    std::string kError;
    std::unique_ptr<SceneryView> pkView = SceneryView::Load(kSystem, iTrack, iEffects, fViewDistance, eCamera,
                                                            static_cast<float>(iWidth) / static_cast<float>(iHeight),
                                                            kError);
    if (!pkView)
    {
        std::fprintf(stderr, "scenery_view: %s\n", kError.c_str());
        return 1;
    }
    Wm3::Renderer& rkRenderer = *kSystem.GetRenderer();
    rkRenderer.SetBackgroundColor(Wm3::ColorRGB(0.31f, 0.38f, 0.22f));
    for (int iFrame = 1; iFrames == 0 || iFrame <= iFrames; ++iFrame)
    {
        SDL_Event kEvent;
        bool bRunning = true;
        while (SDL_PollEvent(&kEvent))
            bRunning = bRunning && kEvent.type != SDL_QUIT;
        if (!bRunning)
            break;
        pkView->Advance(iFrame / 60.0);
        rkRenderer.ClearBuffers();
        pkView->Draw(rkRenderer);
        if (iFrame == iFrames && !kScreenshot.empty() && !rkRenderer.SaveScreenshot(kScreenshot.c_str()))
            return 1;
        kWindow.Present();
    }
    std::printf("effects %d: %d particles\n", iEffects, pkView->GetParticleQuantity());
    return 0;
}
