/*
 * Plays scripted key and mouse input through the launcher window on the headless back end and
 * checks the result code, the screens passed, the stored configuration and the pixels. A test
 * first sets the display modes, the work area or the configuration, then hands Run a list of
 * steps; each step acts on the screen that the one before it led to. The window exists only while
 * Run is at work, so controls are read inside a step, while the configuration and the launcher's
 * last screen are read afterwards.
 */
#include "tests/launcher/LauncherFixture.h"

#include "platform/arbor/config/SystemConfigBase.h"
#include "platform/win/WinLayer.h"
#include "tests/support/LogCapture.h"

#include <fstream>
#include <string>

namespace {

using Steps = std::vector<std::function<void()>>;

class WinLauncherTest : public LauncherFixture
{
protected:
    // The options of an attribute as one text, "a|b|c".
    std::string Options(const char* acAttribute)
    {
        Wm3::TArray<Wm3::String> kOptions;
        Config().GetOptions(acAttribute, kOptions);
        std::string kText;
        // The separator goes before every option but the first: 60, 70 and 75 give "60|70|75", and
        // an attribute without options gives an empty text.
        for (int i = 0; i < kOptions.GetQuantity(); ++i)
            kText += (i ? "|" : "") + std::string(kOptions[i]);
        return kText;
    }

    std::string Selected(const char* acAttribute)
    {
        return std::string(Config().GetSelectedOptionString(acAttribute));
    }

    // Opens the drop-down list of the manual screen's row and clicks its item.
    void ChooseInRow(int iRow, const std::u16string& rkItem)
    {
        const std::vector<HWND> kBoxes = FindControls(Window(), u"COMBOBOX");
        ASSERT_LT(static_cast<size_t>(iRow), kBoxes.size());
        const HWND hBox = kBoxes[static_cast<size_t>(iRow)];
        // The search starts before the first item (-1) and wants the whole text, as a search by
        // prefix could stop at a longer item.
        const LRESULT iItem = SendMessageW(hBox, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(rkItem.c_str()));
        ASSERT_NE(iItem, CB_ERR) << "no item " << std::string(rkItem.begin(), rkItem.end());
        const RECT kPlace = GetClientPlace(hBox);
        // The first click opens the list, the second hits the middle of the item's row: item 1 is
        // clicked at bottom + 1 + 18 + 9, which is 28 pixels below the box. The sum allows for no
        // scrolling, so the item has to be in view as soon as the list opens.
        m_kInput.Click(kPlace.left + 10, kPlace.top + 10);
        // The open list's rows of 18 pixels start one pixel below the box.
        m_kInput.Click(kPlace.left + 10, kPlace.bottom + 1 + static_cast<int>(iItem) * 18 + 9);
    }
};

TEST_F(WinLauncherTest, EachWayOutGivesItsResult)
{
    // Play gives 0, every way of leaving gives 1 and help gives 2; mouse and keyboard have to
    // agree.
    const struct
    {
        const char* m_acName;
        std::function<void()> m_kInput;
        int m_iResult;
    } akCases[] = {
        {"Escape on the main screen", [this] { m_kInput.Key(SDLK_ESCAPE); }, 1},
        {"the close box", [this] { m_kInput.Close(); }, 1},
        {"the exit button", [this] { m_kInput.Click(Button(u"Exit")); }, 1},
        {"the help button", [this] { m_kInput.Click(Button(u"Help")); }, 2},
        {"Enter on the main screen", [this] { m_kInput.Key(SDLK_RETURN); }, 0},
        {"the play button", [this] { m_kInput.Click(Button(u"Play")); }, 0},
        {"Tab to the exit button, then Space",
         [this] {
             // Three steps forward from Play reach Exit and the next case gets there with one step
             // back, so the Tab order is a ring of four. Another stop in that ring changes the
             // count here.
             for (int i = 0; i < 3; ++i)
                 m_kInput.Key(SDLK_TAB);
             m_kInput.Key(SDLK_SPACE);
         },
         1},
        {"Shift+Tab from Play to Exit, then Enter",
         [this] {
             m_kInput.Key(SDLK_TAB, KMOD_LSHIFT);
             m_kInput.Key(SDLK_RETURN);
         },
         1},
        {"no input at all", [] {}, 1},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_acName);
        EXPECT_EQ(Run(0, {rkCase.m_kInput}), rkCase.m_iResult);
        EXPECT_EQ(m_pkLauncher->GetScreen(), WinLauncher::SCREEN_MAIN);
        EXPECT_FALSE(IsWindow(m_pkLauncher->GetWindow()));
    }
}

TEST_F(WinLauncherTest, TheResolutionsAreTheDisplaysOwnInOrder)
{
    // The two 800 x 600 modes differ only in their rate and give one option, and 640 x 400 gives
    // none. What is left keeps the display's order.
    Win::UseHeadlessBackend()->SetDisplayModes({Win::HeadlessBackend::MakeMode(800, 600, 32, 60),
                                                Win::HeadlessBackend::MakeMode(800, 600, 32, 75),
                                                Win::HeadlessBackend::MakeMode(640, 400, 32, 60),
                                                Win::HeadlessBackend::MakeMode(1024, 768, 32, 60)});
    EXPECT_EQ(Run(0, {}), 1);
    EXPECT_EQ(Options("resolution"), "800 x 600|1024 x 768");
}

TEST_F(WinLauncherTest, TheWindowIsCentredOnTheFirstScreenOfTheWorkArea)
{
    // The window is 550 x 412, so on 1280 x 1024 it starts at (1280 - 550) / 2 = 365 and (1024 -
    // 412) / 2 = 306. A work area 2560 wide counts as two screens side by side: the window stays
    // at 365 instead of moving to 1005, across the seam.
    const struct
    {
        RECT m_kWorkArea;
        LONG m_iLeft;
        LONG m_iTop;
    } akCases[] = {{{0, 0, 2560, 1024}, 365, 306}, {{0, 0, 1280, 1024}, 365, 306}, {{0, 0, 1024, 768}, 237, 178}};
    for (const auto& rkCase : akCases)
    {
        Win::UseHeadlessBackend()->SetWorkArea(rkCase.m_kWorkArea);
        RECT kPlace{};
        Run(0, {[&] { GetWindowRect(Window(), &kPlace); }});
        EXPECT_EQ(kPlace.left, rkCase.m_iLeft);
        EXPECT_EQ(kPlace.top, rkCase.m_iTop);
        EXPECT_EQ(kPlace.right - kPlace.left, 550);
        EXPECT_EQ(kPlace.bottom - kPlace.top, 412);
    }
}

TEST_F(WinLauncherTest, EnterOnTheManualScreenStoresEveryChoiceAndEscapeNone)
{
    // Rows: resolution, colour depth, refresh, full screen, view distance,
    // effects.
    auto Choose = [this] {
        ChooseInRow(0, u"800 x 600");
        ChooseInRow(3, u"On");
        // The effects list by keyboard: Tab from the accept button is the
        // reset button; the lists come first, so go back from accept.
        m_kInput.Click(FindControls(Window(), u"COMBOBOX")[5]);
        // The click has opened the effects list; Up goes from the stored "2" to "1" and Enter
        // closes the list with it. That Enter must not accept the whole screen, which is why the
        // next step first checks that the manual screen is still there.
        m_kInput.Key(SDLK_UP);
        m_kInput.Key(SDLK_RETURN);
    };
    EXPECT_EQ(Run(0, {[this] { m_kInput.Click(Button(u"Settings")); }, Choose,
                      [this] {
                          EXPECT_EQ(m_pkLauncher->GetScreen(), WinLauncher::SCREEN_MANUAL_SETTINGS);
                          m_kInput.Key(SDLK_ESCAPE);
                      },
                      [this] { m_kInput.Key(SDLK_ESCAPE); }}),
              1);
    EXPECT_EQ(Selected("resolution"), "1024 x 768");
    EXPECT_EQ(Selected("fullscreen"), "off");
    EXPECT_EQ(Selected("effects"), "2");

    // The same choices again, now taken with Enter. They start from an untouched configuration, so
    // Up leads from "2" to "1" once more.
    EXPECT_EQ(Run(0, {[this] { m_kInput.Click(Button(u"Settings")); }, Choose,
                      [this] {
                          EXPECT_EQ(m_pkLauncher->GetScreen(), WinLauncher::SCREEN_MANUAL_SETTINGS);
                          m_kInput.Key(SDLK_RETURN);
                      },
                      [this] {
                          EXPECT_EQ(m_pkLauncher->GetScreen(), WinLauncher::SCREEN_MAIN);
                          m_kInput.Key(SDLK_ESCAPE);
                      }}),
              1);
    EXPECT_EQ(Selected("resolution"), "800 x 600");
    EXPECT_EQ(Selected("fullscreen"), "on");
    EXPECT_EQ(Selected("effects"), "1");
    // Saved whole when the window closed.
    EXPECT_EQ(ReadSelected("SystemConfig.xml", "resolution"), "800 x 600");
    EXPECT_EQ(ReadSelected("SystemConfig.xml", "fullscreen"), "on");
}

TEST_F(WinLauncherTest, AcceptingANewResolutionKeepsTheRefreshRateItOffers)
{
    // The rates offered are those of the chosen size at any colour depth: 1024 x 768 gives 70
    // although only its 16 bit mode has it. A rate of 1, Win32's value for the hardware's default,
    // is not offered, which leaves 1280 x 1024 with 60 alone.
    Win::UseHeadlessBackend()->SetDisplayModes(
        {Win::HeadlessBackend::MakeMode(800, 600, 32, 60), Win::HeadlessBackend::MakeMode(800, 600, 32, 75),
         Win::HeadlessBackend::MakeMode(1024, 768, 32, 60), Win::HeadlessBackend::MakeMode(1024, 768, 16, 70),
         Win::HeadlessBackend::MakeMode(1024, 768, 32, 75), Win::HeadlessBackend::MakeMode(1280, 1024, 32, 60),
         Win::HeadlessBackend::MakeMode(1280, 1024, 32, 1)});
    Config().SetSelectedOptionString("resolution", "800 x 600");
    Config().SetSelectedOptionString("refresh", "75");
    auto Accept = [this](const char16_t* acResolution) {
        // The steps run after this lambda has returned, so acResolution is captured by value.
        return std::vector<std::function<void()>>{
            [this] { m_kInput.Click(Button(u"Settings")); },
            [this, acResolution] {
                ChooseInRow(0, acResolution);
                m_kInput.Click(Button(u"Accept"));
            },
            [this] { m_kInput.Key(SDLK_ESCAPE); }};
    };
    Run(0, Accept(u"1024 x 768"));
    EXPECT_EQ(Selected("resolution"), "1024 x 768");
    EXPECT_EQ(Options("refresh"), "60|70|75");
    EXPECT_EQ(Options("colordepth"), "32|16");
    EXPECT_EQ(Selected("refresh"), "75");

    // This run starts with the 75 kept by the first. The new resolution does not offer it, so the
    // choice falls to 60.
    Run(0, Accept(u"1280 x 1024"));
    EXPECT_EQ(Selected("resolution"), "1280 x 1024");
    EXPECT_EQ(Options("refresh"), "60");
    EXPECT_EQ(Selected("refresh"), "60");
}

TEST_F(WinLauncherTest, TheManualScreenSkipsTheHiddenAttributesAndStoresEachListForItsOwn)
{
    TiXmlDocument kDocument;
    // The hidden musicpath and showagain stand among the shown attributes, so a row's number is
    // not its attribute's index: fullscreen is row 3 but index 5, and storing row 3 by index would
    // overwrite colordepth.
    kDocument.Parse("<systemconfig>"
                    "<attribute name=\"musicpath\" selected=\"/music\"><option value=\"/music\"/></attribute>"
                    "<attribute name=\"resolution\" selected=\"1024 x 768\"/>"
                    "<attribute name=\"showagain\" selected=\"1\"><option value=\"0\"/><option value=\"1\"/></attribute>"
                    "<attribute name=\"colordepth\" selected=\"32\"/>"
                    "<attribute name=\"refresh\" selected=\"60\"/>"
                    "<attribute name=\"fullscreen\" selected=\"off\"><option value=\"off\"/><option value=\"on\"/></attribute>"
                    "<attribute name=\"effects\" selected=\"2\"><option value=\"0\"/><option value=\"1\"/>"
                    "<option value=\"2\"/><option value=\"3\"/></attribute>"
                    "</systemconfig>");
    Config().LoadFrom(kDocument.RootElement());
    // LoadFrom adds the missing default attributes (viewdist) at the end.
    std::vector<LONG> kListTops;
    std::vector<LONG> kButtonTops;
    Run(0, {[this] { m_kInput.Click(Button(u"Settings")); },
            [&] {
                for (HWND hBox : FindControls(Window(), u"COMBOBOX"))
                    kListTops.push_back(GetClientPlace(hBox).top);
                for (HWND hButton : FindControls(Window(), u"BUTTON"))
                    kButtonTops.push_back(GetClientPlace(hButton).top);
                ChooseInRow(3, u"On");
                m_kInput.Key(SDLK_RETURN);
            },
            [this] { m_kInput.Key(SDLK_ESCAPE); }});
    // The hidden attributes leave no gaps: six lists, 25 pixels apart, the fourth at 99 + 3 * 25 =
    // 174.
    EXPECT_EQ(kListTops, (std::vector<LONG>{99, 124, 149, 174, 199, 224}));
    EXPECT_EQ(kButtonTops, (std::vector<LONG>{340, 340, 340}));
    EXPECT_EQ(Selected("fullscreen"), "on");
    EXPECT_EQ(Selected("effects"), "2");
    EXPECT_EQ(Selected("musicpath"), "/music");
    EXPECT_EQ(Selected("showagain"), "1");
}

TEST_F(WinLauncherTest, AStoredResolutionTheDisplayLacksGivesTheFirstOneWithALogLine)
{
    Config().SetSelectedOptionString("resolution", "2048 x 1536");
    Config().SetSelectedOptionString("refresh", "144");
    LogCapture kLog;
    Run(0, {[this] { m_kInput.Click(Button(u"Settings")); }, [this] { m_kInput.Key(SDLK_RETURN); },
            [this] { m_kInput.Key(SDLK_ESCAPE); }});
    EXPECT_TRUE(kLog.Contains("the stored resolution \"2048 x 1536\" is not offered by the display; \"640 x 480\" is shown"));
    // Enter stores what the lists show, so the values the display lacks are replaced in the
    // configuration as well, the rate of 144 by 60.
    EXPECT_EQ(Selected("resolution"), "640 x 480");
    EXPECT_EQ(Selected("refresh"), "60");
}

TEST_F(WinLauncherTest, ADisplayThatCannotBeAskedGivesTheFallbackMode)
{
    Win::UseHeadlessBackend()->SetDisplayAvailable(false);
    Run(0, {});
    EXPECT_EQ(Options("resolution"), "640 x 480");
}

TEST_F(WinLauncherTest, TheQuickSettingsSliderShowsTheFrameRateOfItsPosition)
{
    m_kApplication.SetFirstStart(true);
    std::vector<std::u16string> kLabels;
    auto FrameRate = [] {
        for (HWND hLabel : FindControls(Window(), u"STATIC"))
            if (GetClientPlace(hLabel).left == 440)
                return GetText(hLabel);
        return std::u16string(u"no label");
    };
    auto Slider = [] { return GetClientPlace(FindControlById(Window(), u"BUTTON", 111)); };
    // Each step notes the label before it acts, so an entry shows the effect of the step before. x
    // is captured by value because At has returned by the time the step runs.
    auto At = [&](int x) {
        return [&, x] {
            kLabels.push_back(FrameRate());
            m_kInput.Click(Slider().left + x, Slider().top + 12);
        };
    };
    auto Drag = [&](std::vector<int> kXs) {
        return [&, kXs] {
            kLabels.push_back(FrameRate());
            // No button-up is sent here: the button stays down until Release, and the moves report
            // it as held.
            m_kInput.Button(true, Slider().left + kXs.front(), Slider().top + 12);
            for (size_t i = 1; i < kXs.size(); ++i)
                m_kInput.Move(Slider().left + kXs[i], Slider().top + 12, true);
        };
    };
    auto Release = [&](int x) {
        return [&, x] {
            kLabels.push_back(FrameRate());
            m_kInput.Button(false, Slider().left + x, Slider().top + 12);
        };
    };
    // The first label, 48, is the starting value. A click at 0 then gives 75, at 199 gives 20 and
    // at 100 gives 48 again, twice. Dragging to -40 or 500 leaves the slider's ends behind and has
    // to stop at 75 and 20; letting go out there changes nothing.
    Run(1, {At(0), At(199), At(100), At(100), Drag({100, -40}), Drag({0, 500}), Release(500), [&] {
                kLabels.push_back(FrameRate());
                EXPECT_EQ(GetText(FindControlById(Window(), u"BUTTON", 104)), u"Reset");
            }});
    EXPECT_EQ(kLabels, (std::vector<std::u16string>{u"48", u"75", u"20", u"48", u"48", u"75", u"20", u"20"}));
}

TEST_F(WinLauncherTest, TheFirstStartScreensLeadThroughTheBenchmarkToTheManualScreen)
{
    m_kApplication.SetFirstStart(true);
    std::vector<int> kScreens;
    auto Note = [&] { kScreens.push_back(m_pkLauncher->GetScreen()); };
    // Each step notes its screen before its input. From the quick settings (3), Test opens the
    // benchmark (1), Escape its result (2) and Settings the manual screen (4). Escape there
    // returns to 3, not to the result. The last Escape, on 3, adds no entry.
    Run(1, {[&] {
                Note();
                m_kInput.Click(Button(u"Test"));
            },
            [&] {
                Note();
                m_kInput.Key(SDLK_ESCAPE);
            },
            [&] {
                Note();
                m_kInput.Click(Button(u"Settings"));
            },
            [&] {
                Note();
                m_kInput.Key(SDLK_ESCAPE);
            },
            [&] {
                Note();
                // Once button 110 has been clicked, the same Test button leads to the manual
                // screen (4) instead of the benchmark (1).
                m_kInput.Click(FindControlById(Window(), u"BUTTON", 110));
                m_kInput.Click(Button(u"Test"));
            },
            [&] {
                Note();
                m_kInput.Key(SDLK_ESCAPE);
            },
            [&] {
                Note();
                m_kInput.Key(SDLK_ESCAPE);
            }});
    EXPECT_EQ(kScreens, (std::vector<int>{3, 1, 2, 4, 3, 4, 3}));
    // Saved when the quick-settings screen opened on the first start.
    EXPECT_EQ(ReadSelected("SystemConfig.xml", "resolution"), "1024 x 768");
}

TEST_F(WinLauncherTest, EveryScreenLooksAsKept)
{
    m_kApplication.SetFirstStart(true);
    std::vector<std::string> kFailures;
    auto Shot = [&](const std::string& rkName) {
        const std::string kResult = CompareWithReference(Win::GetWindowSurface(Window()), rkName);
        if (!kResult.empty())
            kFailures.push_back(kResult);
    };
    Run(1, {[&] {
                Shot("quick_settings");
                m_kInput.Click(Button(u"Test"));
            },
            [&] {
                Shot("benchmark");
                m_kInput.Key(SDLK_ESCAPE);
            },
            [&] {
                Shot("benchmark_result");
                m_kInput.Click(Button(u"Settings"));
            },
            [&] {
                Shot("manual_settings");
                m_kInput.Click(FindControls(Window(), u"COMBOBOX")[0]);
            },
            [&] {
                Shot("manual_settings_open_list");
                m_kInput.Key(SDLK_ESCAPE);
            }});
    Run(0, {[&] { Shot("main"); }});
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list. It names the first difference only.
    EXPECT_TRUE(kFailures.empty()) << kFailures.front();
}

TEST_F(WinLauncherTest, SetFullscreenSwitchesToTheBestListedMode)
{
    WinLauncher kLauncher("textures/launcher.jpg", 0);
    LogCapture kLog;
    DEVMODEW kMode{};
    // The rate of 85 is a wish: the switch succeeds and runs at 75. The size is not: 1920 x 1080
    // is refused with a log line.
    EXPECT_TRUE(kLauncher.SetFullscreen(Wm3::DisplayMode{1024, 768, true, 32, 85}));
    ASSERT_TRUE(Win::GetFullscreenMode(kMode));
    EXPECT_EQ(kMode.dmPelsWidth, 1024u);
    EXPECT_EQ(kMode.dmDisplayFrequency, 75u);
    EXPECT_FALSE(kLauncher.SetFullscreen(Wm3::DisplayMode{1920, 1080, true, 32, 60}));
    EXPECT_TRUE(kLog.Contains("display mode not supported"));
}

}  // namespace
