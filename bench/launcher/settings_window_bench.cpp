// How long the settings window takes to come up: one iteration makes the
// window on the headless back end, asks the display for its modes, decodes
// and copies the demo installation's picture, paints the main screen, and
// closes at its first idle moment (saving the system configuration); the
// same again with a real window when a display is there. A last benchmark
// paints the manual screen once more, the heaviest screen.
#include "launcher/WinLauncher.h"
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/config/StringTable.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/arbor/xml/XmlDocumentIO.h"
#include "platform/win/WinApi.h"
#include "platform/win/WinLayer.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

class BenchApplication : public Wm3::ArkApplication
{
public:
    void NotifyShutdown(int) override {}
};

struct Installation
{
    Installation() : m_kFiles(DEMO_INSTALLED), m_pkDocument(Wm3::LoadXmlDocument("strings.xml", m_kFiles)),
          m_kStrings(m_pkDocument ? m_pkDocument->RootElement() : nullptr)
    {
        m_kStrings.SetDefaultLanguage("en");
    }
    Wm3::FileIO m_kFiles;
    std::unique_ptr<TiXmlDocument> m_pkDocument;
    Wm3::StringTable m_kStrings;
};

Installation& GetInstallation()
{
    static Installation s_kInstallation;
    return s_kInstallation;
}

void RunUpToTheFirstScreen(benchmark::State& state)
{
    BenchApplication kApplication;
    // The first idle moment: everything is painted; the window closes.
    Win::SetIdleHandler([] { PostMessageW(GetActiveWindow(), WM_CLOSE, 0, 0); });
    for (auto _ : state)
    {
        WinLauncher kLauncher("textures/launcher.jpg", 0);
        benchmark::DoNotOptimize(kLauncher.Run(nullptr, &GetInstallation().m_kStrings, &kApplication,
                                               &GetInstallation().m_kFiles));
    }
    Win::SetIdleHandler(nullptr);
}

void SettingsWindowUpToItsFirstScreen(benchmark::State& state)
{
    Win::UseHeadlessBackend();
    RunUpToTheFirstScreen(state);
}

// The same with a real window on the display (run under xvfb-run).
void SettingsWindowUpToItsFirstScreenOnTheDisplay(benchmark::State& state)
{
    if (!getenv("DISPLAY"))
    {
        state.SkipWithError("no display");
        return;
    }
    Win::UseSdlBackend();
    RunUpToTheFirstScreen(state);
    Win::UseHeadlessBackend();
}

void ManualScreenRepaint(benchmark::State& state)
{
    Win::UseHeadlessBackend();
    BenchApplication kApplication;
    WinLauncher kLauncher("textures/launcher.jpg", 0);
    bool bOpened = false;
    Win::SetIdleHandler([&] {
        if (!bOpened)
        {
            // The configure button's command opens the manual screen.
            SendMessageW(GetActiveWindow(), WM_COMMAND, MAKEWPARAM(101, BN_CLICKED), 0);
            bOpened = true;
            return;
        }
        for (auto _ : state)
        {
            RedrawWindow(GetActiveWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            benchmark::ClobberMemory();
        }
    });
    kLauncher.Run(nullptr, &GetInstallation().m_kStrings, &kApplication, &GetInstallation().m_kFiles);
    Win::SetIdleHandler(nullptr);
}

BENCHMARK(SettingsWindowUpToItsFirstScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(SettingsWindowUpToItsFirstScreenOnTheDisplay)->Unit(benchmark::kMillisecond);
BENCHMARK(ManualScreenRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

// The window saves the system configuration where it runs: in a scratch
// directory, removed at the end.
int main(int argc, char** argv)
{
    std::string kPattern = (std::filesystem::temp_directory_path() / "launcher-bench-XXXXXX").string();
    if (!mkdtemp(kPattern.data()) || chdir(kPattern.c_str()) != 0)
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(kPattern);
    return 0;
}
