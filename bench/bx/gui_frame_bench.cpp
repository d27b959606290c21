// Building and drawing a frame of the game's GUI with three dialogs open
// (the profile list, the registration form and the sound options, from the
// demo installation's gui/gui.xml) at 1280x720. Two figures:
//   build: closing everything, then opening the three dialogs and drawing
//          their first frame (every text rasterised anew);
//   frame: one more frame of the three open dialogs (texts kept).
// Each figure is the mean over the iterations, with the screen images drawn
// per frame. With a display (run it under xvfb-run) the frames are drawn by
// the OpenGL renderer in a window and finished (glFinish) and shown; without
// one, by the null renderer, which times the GUI's own work.
//
//   gui_frame_bench [<iterations>]   (default 200)
#include "bx/app/BX.h"
#include "bx/app/BXGui.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/app/WindowDriver.h"
#include "platform/arbor/config/StringTable.h"
#include "platform/arbor/xml/XmlDocumentIO.h"
#include "platform/arbor/xml/XmlParser.h"
#include "platform/wm3/renderer/NullRenderer.h"
#include "platform/wm3/renderer/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

void OpenThree(Wm3::GuiSystem& rkGui)
{
    rkGui.OpenDialog("profilesmenu", false, std::u16string(), 0);
    rkGui.OpenDialog("registration", false, std::u16string(), 0);
    rkGui.OpenDialog("optionssound", false, std::u16string(), 0);
}

}  // namespace

int main(int argc, char** argv)
{
    const int iIterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    Wm3::WindowDriver::Options kOptions;
    kOptions.FrameTime = 1.0 / 60.0;
    Wm3::WindowDriver kWindow(kOptions);
    const bool bWindow = kWindow.Initialise();
    Wm3::ArkSystem kSystem(DEMO_INSTALLED, nullptr);
    if (bWindow)
        kSystem.SetWindowDriver(&kWindow);
    BX kGame;
    kSystem.SetApplication(&kGame);
    const std::string kProfiles =
        "<profileconfig><profile name=\"Anna\"/><profile name=\"Ben\"/><profile name=\"Chiara\"/></profileconfig>";
    kGame.mpProfileConfig = std::make_unique<BxProfileConfig>();
    kGame.mpProfileConfig->Init(Wm3::ParseXmlDocument(kProfiles.data(), kProfiles.size(), "ProfileConfig.xml"));
    kGame.mpProfileConfig->SetActive("Ben");
    Wm3::DisplayMode kMode;
    kMode.Width = 1280;
    kMode.Height = 720;
    if (!kSystem.CreateDisplay(kMode, Wm3::BufferParams()))
        return 1;
    std::unique_ptr<TiXmlDocument> pkStrings = Wm3::LoadXmlDocument("strings.xml", kSystem.GetFileIO());
    auto pkTable = std::make_unique<Wm3::StringTable>(pkStrings ? pkStrings->RootElement() : nullptr);
    pkTable->SetDefaultLanguage("en");
    kSystem.SetStringTable(std::move(pkTable));
    kSystem.SetGuiSystem(std::unique_ptr<Wm3::GuiSystem>(kGame.CreateGuiSystem(&kSystem)));
    Wm3::GuiSystem* pkGui = kSystem.GetGuiSystem();
    Wm3::Renderer* pkRenderer = kSystem.GetRenderer();
    if (!pkGui || !pkRenderer)
    {
        std::fprintf(stderr, "gui_frame_bench: the GUI could not be made from %s\n", DEMO_INSTALLED);
        return 1;
    }
    auto DrawFrame = [&]() {
        // (ClearBuffers also makes the null renderer forget the last frame.)
        pkRenderer->ClearBuffers();
        pkGui->Update(1.0 / 60.0);
        pkGui->Draw(pkRenderer);
        pkRenderer->FinishPendingWork();
        if (bWindow)
            kWindow.Present();
    };

    std::chrono::duration<double> kBuild{}, kFrame{};
    for (int i = 0; i < iIterations; ++i)
    {
        pkGui->CloseAll();
        DrawFrame();  // an empty frame lets go of the kept texts
        const Clock::time_point kStart = Clock::now();
        OpenThree(*pkGui);
        DrawFrame();
        kBuild += Clock::now() - kStart;
    }
    pkRenderer->ResetStatistics();
    for (int i = 0; i < iIterations; ++i)
    {
        const Clock::time_point kStart = Clock::now();
        DrawFrame();
        kFrame += Clock::now() - kStart;
    }
    // The null renderer keeps the last frame's screen images; the OpenGL one
    // counts its draw calls.
    const long long llImages =
        bWindow ? pkRenderer->GetStatistics().DrawCalls / iIterations
                : static_cast<long long>(static_cast<Wm3::NullRenderer*>(pkRenderer)->GetScreenImagesDrawn().size());
    const double dBuild = kBuild.count() * 1000.0 / iIterations;
    const double dFrame = kFrame.count() * 1000.0 / iIterations;
    std::printf("GUI at %dx%d with 3 dialogs open (%s), %d iterations\n", kMode.Width, kMode.Height,
                bWindow ? "OpenGL renderer in a window" : "null renderer", iIterations);
    std::printf("  build and draw the first frame: %.3f ms\n", dBuild);
    std::printf("  draw a frame:                   %.3f ms (%.0f frames per second), %lld screen images a frame\n",
                dFrame, dFrame > 0.0 ? 1000.0 / dFrame : 0.0, llImages);
    kSystem.SetGuiSystem(nullptr);
    kGame.mpProfileConfig.reset();
    kSystem.SetApplication(nullptr);
    return 0;
}
