// The settings window as SDL shows it on the X server: each screen compared
// with its kept reference as the server holds it, with the screens reached
// by SDL key and mouse events. Screens that do not show the display's modes
// match the very references the headless back end's screens match.
#include "launcher/WinLauncher.h"
#include "platform/arbor/config/SystemConfigBase.h"
#include "platform/win/WinLayer.h"
#include "tests/launcher/LauncherTestKit.h"
#include "tests/launcher/XScreen.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <functional>

namespace {

class SettingsWindowXvfbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char acDirectory[PATH_MAX];
        ASSERT_NE(getcwd(acDirectory, sizeof(acDirectory)), nullptr);
        m_kOldDirectory = acDirectory;
        ASSERT_EQ(chdir(m_kScratch.GetPath().c_str()), 0);
        ASSERT_TRUE(Win::UseSdlBackend());
        ASSERT_TRUE(m_kScreen.IsOpen()) << "no X server (run under xvfb-run)";
    }
    void TearDown() override { ASSERT_EQ(chdir(m_kOldDirectory.c_str()), 0); }

    ScratchDirectory m_kScratch;
    std::string m_kOldDirectory;
    TestApplication m_kApplication;
    SdlInput m_kInput;
    XScreen m_kScreen;
};

// One stage: when the window shows the reference, the input.
struct Stage
{
    const char* m_acReference;
    std::function<void()> m_kInput;
};

TEST_F(SettingsWindowXvfbTest, EveryScreenShowsOnTheServerAsKept)
{
    m_kApplication.SetFirstStart(true);
    auto Button = [](const char16_t* acText) { return FindControl(GetActiveWindow(), u"BUTTON", acText); };
    const std::vector<Stage> kStages{
        {"xvfb_quick_settings", [&] { m_kInput.Click(Button(u"Test")); }},
        {"benchmark", [&] { m_kInput.Key(SDLK_ESCAPE); }},
        {"benchmark_result", [&] { m_kInput.Click(Button(u"Settings")); }},
        {"xvfb_manual_settings", [&] { m_kInput.Click(FindControls(GetActiveWindow(), u"COMBOBOX")[3]); }},
        {"xvfb_manual_settings_open_list", [&] { m_kInput.Key(SDLK_ESCAPE); }},
        {"xvfb_manual_settings_list_closed", [&] { m_kInput.Key(SDLK_ESCAPE); }},
        {"xvfb_quick_settings", [&] { m_kInput.Key(SDLK_ESCAPE); }},
        {"main", [&] { m_kInput.Click(Button(u"Play")); }},
    };
    size_t uiStage = 0;
    int iTries = 0;
    std::vector<std::string> kFailures;
    Win::SetIdleHandler([&] {
        if (uiStage >= kStages.size())
            return;
        if (!m_kScreen.HasWindow() && !m_kScreen.FindWindow("Settings", 0.0))
            return;
        SDL_Surface* pkShot = m_kScreen.Shoot(WinLauncher::WINDOW_WIDTH, WinLauncher::WINDOW_HEIGHT);
        const std::string kDifference = CompareWithReference(pkShot, kStages[uiStage].m_acReference);
        SDL_FreeSurface(pkShot);
        // The server may not show the latest frame yet: look again shortly.
        if (!kDifference.empty() && ++iTries < 60)
            return;
        if (!kDifference.empty())
            kFailures.push_back(kDifference);
        iTries = 0;
        kStages[uiStage++].m_kInput();
    });
    WinLauncher kLauncher("textures/launcher.jpg", 1);
    const int iResult = kLauncher.Run(nullptr, &GetDemoStrings(), &m_kApplication, &GetDemoFiles());
    Win::SetIdleHandler(nullptr);
    EXPECT_EQ(uiStage, kStages.size());
    EXPECT_EQ(iResult, 0);
    for (const std::string& rkFailure : kFailures)
        ADD_FAILURE() << rkFailure;
    // Xvfb lists one mode, 1280 x 1024 at 24 bits with no rate: it is the
    // only resolution, as 32 bits, and there is no refresh rate to offer.
    Wm3::TArray<Wm3::String> kOptions;
    m_kApplication.GetSystemConfig()->GetOptions("resolution", kOptions);
    ASSERT_EQ(kOptions.GetQuantity(), 1);
    EXPECT_EQ(std::string(kOptions[0]), "1280 x 1024");
    m_kApplication.GetSystemConfig()->GetOptions("colordepth", kOptions);
    ASSERT_EQ(kOptions.GetQuantity(), 1);
    EXPECT_EQ(std::string(kOptions[0]), "32");
}

}  // namespace
