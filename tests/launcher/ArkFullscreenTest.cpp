/*
 * Checks how Wm3::ArkFullscreen lists, finds and sets display modes when the headless back end
 * offers a known list. Each test goes through With, which hands the list to the back end and then
 * builds the object that is asked. Modes and availability belong to the back end and not to the
 * object, so SetUp and TearDown reset them between tests.
 */
#include "launcher/ArkFullscreen.h"

#include "platform/win/WinLayer.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Win::HeadlessBackend;

class ArkFullscreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pkBackend = Win::UseHeadlessBackend();
        ASSERT_NE(m_pkBackend, nullptr);
        // The first test ends with the display switched off; this switches it on again for the
        // test that follows.
        m_pkBackend->SetDisplayAvailable(true);
    }
    void TearDown() override { m_pkBackend->SetDisplayModes(HeadlessBackend::GetDefaultModes()); }

    // The list is installed before the object is built, so a constructor that reads the modes
    // already sees the new ones.
    Wm3::ArkFullscreen With(const std::vector<DEVMODEW>& rkModes)
    {
        m_pkBackend->SetDisplayModes(rkModes);
        return Wm3::ArkFullscreen();
    }

    HeadlessBackend* m_pkBackend = nullptr;
};

// Flattens the modes so that one comparison covers sizes and order and ignores depth and rate:
// 1024 x 768 and 800 x 600 give {1024, 768, 800, 600}.
std::vector<int> Sizes(const std::vector<Wm3::DisplayMode>& rkModes)
{
    std::vector<int> kValues;
    for (const Wm3::DisplayMode& rkMode : rkModes)
    {
        kValues.push_back(rkMode.Width);
        kValues.push_back(rkMode.Height);
    }
    return kValues;
}

TEST_F(ArkFullscreenTest, OnlySmallModesGiveTheFallbackMode)
{
    // 640 x 400 fails on its height alone and 320 x 240 on both sides; the second pass offers no
    // mode at all.
    for (const auto& rkModes :
         {std::vector<DEVMODEW>{HeadlessBackend::MakeMode(640, 400, 32, 60), HeadlessBackend::MakeMode(320, 240, 16, 60)},
          std::vector<DEVMODEW>{}})
    {
        const std::vector<Wm3::DisplayMode> kModes = With(rkModes).GetDisplayModes();
        ASSERT_EQ(kModes.size(), 1u);
        EXPECT_EQ(kModes[0].Width, 640);
        EXPECT_EQ(kModes[0].Height, 480);
        EXPECT_EQ(kModes[0].BitsPerPixel, 32);
        EXPECT_EQ(kModes[0].RefreshRate, 60);
        EXPECT_TRUE(kModes[0].Fullscreen);
    }
    // The back end still holds the empty list of the last pass; without a display there is again
    // one entry, not none.
    m_pkBackend->SetDisplayAvailable(false);
    EXPECT_EQ(Wm3::ArkFullscreen().GetDisplayModes().size(), 1u);
}

TEST_F(ArkFullscreenTest, FindDisplayModeTakesTheHighestRateUpToTheRequestedOne)
{
    // In the first case 0 bits become 16 and 0 Hz become 60. The 70 Hz entry is too fast and the
    // third has 32 bits, which leaves entries 0 and 3; the later one is taken.
    const struct
    {
        const char* m_acName;
        std::vector<DEVMODEW> m_kModes;
        Wm3::DisplayMode m_kRequest;
        int m_iWidth;
        int m_iRate;
        int m_iFound;  // index of the mode expected, -1 for none
    } akCases[] = {
        {"0 bits and 0 Hz ask for 16 bits at up to 60 Hz; of equal rates the later",
         {HeadlessBackend::MakeMode(1024, 768, 16, 60), HeadlessBackend::MakeMode(1024, 768, 16, 70),
          HeadlessBackend::MakeMode(1024, 768, 32, 60), HeadlessBackend::MakeMode(1024, 768, 16, 60)},
         {1024, 768, false, 0, 0}, 1024, 60, 3},
        {"85 Hz takes 75 of 60, 75 and 100",
         {HeadlessBackend::MakeMode(1024, 768, 32, 60), HeadlessBackend::MakeMode(1024, 768, 32, 75),
          HeadlessBackend::MakeMode(1024, 768, 32, 100)},
         {1024, 768, true, 32, 85}, 1024, 75, 1},
        {"only a faster mode gives none",
         {HeadlessBackend::MakeMode(1024, 768, 32, 100)}, {1024, 768, true, 32, 85}, 0, 0, -1},
        {"another size gives none",
         {HeadlessBackend::MakeMode(800, 600, 32, 60)}, {1024, 768, true, 32, 60}, 0, 0, -1},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_acName);
        LogCapture kLog;
        const Wm3::DisplayMode kFound = With(rkCase.m_kModes).FindDisplayMode(rkCase.m_kRequest);
        EXPECT_EQ(kFound.Width, rkCase.m_iWidth);
        EXPECT_EQ(kFound.RefreshRate, rkCase.m_iRate);
        // The log line tells a found mode from none: with m_iFound at 3 or 1 it must appear, with
        // -1 it must not.
        EXPECT_EQ(kLog.Contains("ArkFullscreen: mode found"), rkCase.m_iFound >= 0);
    }
}

TEST_F(ArkFullscreenTest, PerResolutionListsFilterAndKeepTheFirstAppearance)
{
    // The two filters work apart from each other. The rates 75 and 85 count although their depths
    // of 8 and 4 bits are dropped from the depth list, and 16 bits count although the rate of 1 is
    // dropped. The last entry repeats the first and adds nothing to either list.
    const Wm3::ArkFullscreen kModes = With({HeadlessBackend::MakeMode(800, 600, 32, 60), HeadlessBackend::MakeMode(800, 600, 8, 75),
                                            HeadlessBackend::MakeMode(640, 480, 16, 0), HeadlessBackend::MakeMode(800, 600, 16, 1),
                                            HeadlessBackend::MakeMode(800, 600, 4, 85), HeadlessBackend::MakeMode(800, 600, 32, 60)});
    EXPECT_EQ(kModes.GetFrequenciesForResolution(800, 600), (std::vector<int>{60, 75, 85}));
    EXPECT_EQ(kModes.GetDepthForResolution(800, 600), (std::vector<int>{32, 16}));
    EXPECT_TRUE(kModes.GetFrequenciesForResolution(640, 480).empty());
    EXPECT_EQ(kModes.GetDisplayModes().size(), 6u);

    // The vector starts with an entry the display does not offer. It must stay in front, with each
    // offered size appended once behind it.
    std::vector<Wm3::DisplayMode> kResolutions{{1024, 768, true, 0, 0}};
    kModes.GetDiscreteResolutions(kResolutions);
    EXPECT_EQ(Sizes(kResolutions), (std::vector<int>{1024, 768, 800, 600, 640, 480}));
    EXPECT_EQ(kResolutions[1].BitsPerPixel, 0);
    EXPECT_EQ(kResolutions[1].RefreshRate, 0);
}

TEST_F(ArkFullscreenTest, SetDisplayModeAcceptsOnlyListedModes)
{
    const Wm3::ArkFullscreen kModes = With({HeadlessBackend::MakeMode(1024, 768, 32, 75)});
    // Clears a full-screen mode that may still be set, so that the check after the refused calls
    // speaks of those calls only.
    ASSERT_TRUE(kModes.ResetDisplayMode());
    DEVMODEW kSet{};
    {
        LogCapture kLog;
        EXPECT_FALSE(kModes.SetDisplayMode(Wm3::DisplayMode{0, 0, true, 0, 0}));
        EXPECT_FALSE(kModes.SetDisplayMode(Wm3::DisplayMode{1024, 768, true, 32, 60}));
        EXPECT_TRUE(kLog.Contains("display mode not supported"));
        EXPECT_FALSE(Win::GetFullscreenMode(kSet));
    }
    // Asked with the full-screen flag off here and on in the next line; both succeed, so the flag
    // does not decide whether a mode is listed.
    EXPECT_TRUE(kModes.ExistsDisplayMode(Wm3::DisplayMode{1024, 768, false, 32, 75}));
    EXPECT_TRUE(kModes.SetDisplayMode(Wm3::DisplayMode{1024, 768, true, 32, 75}));
    ASSERT_TRUE(Win::GetFullscreenMode(kSet));
    EXPECT_EQ(kSet.dmPelsWidth, 1024u);
    EXPECT_EQ(kSet.dmPelsHeight, 768u);
    EXPECT_EQ(kSet.dmBitsPerPel, 32u);
    EXPECT_EQ(kSet.dmDisplayFrequency, 75u);
    EXPECT_TRUE(kModes.ResetDisplayMode());
    EXPECT_FALSE(Win::GetFullscreenMode(kSet));
}

}  // namespace
