/*
 * Checks how the text options of a system configuration become a display mode and buffer
 * parameters. Choose carries the path shared by the tests: it builds a fresh configuration,
 * selects the given texts and lets ChooseDisplaySettings fill both results. The tests run tables
 * of texts through it, so no case depends on an earlier one.
 */
#include "bx/app/DisplaySettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Wm3::BufferParams;
using Wm3::DisplayMode;
using Wm3::SystemConfigBase;

// The display chosen for a system configuration whose given attributes are
// selected as given; the others keep their defaults.
struct Chosen
{
    DisplayMode mode;
    BufferParams params;
};

Chosen Choose(const std::vector<std::pair<const char*, const char*>>& selections)
{
    SystemConfigBase config("unused.xml");
    for (const auto& [attribute, text] : selections)
        config.SetSelectedOptionString(attribute, text);
    Chosen chosen;
    ChooseDisplaySettings(config, chosen.mode, chosen.params);
    return chosen;
}

TEST(DisplaySettings, ResolutionNeedsExactlyTwoPositiveParts)
{
    struct Case
    {
        const char* resolution;
        int width;
        int height;
    };
    // The text is split at a lower-case x into exactly two parts, and digits count up to the first
    // other character, so "768@60" gives 768. One bad part rejects the pair: "x768" gives 640 x
    // 480, not 640 x 768. A number too large for an int is held at 2147483647.
    const Case cases[] = {
        {"1024 x 768", 1024, 768}, {"800x600", 800, 600},     {" 1280 x  1024 ", 1280, 1024},
        {"1024x768@60", 1024, 768}, {"1024", 640, 480},        {"", 640, 480},
        {"x768", 640, 480},         {"1024 x 768 x 2", 640, 480}, {"0 x 0", 640, 480},
        {"-800 x 600", 640, 480},   {"abc x def", 640, 480},   {"1024 X 768", 640, 480},
        {"\"1024 x 768\"", 640, 480}, {"99999999999 x 600", 2147483647, 600},
    };
    for (const Case& c : cases)
    {
        const Chosen chosen = Choose({{"resolution", c.resolution}});
        EXPECT_EQ(chosen.mode.Width, c.width) << '"' << c.resolution << '"';
        EXPECT_EQ(chosen.mode.Height, c.height) << '"' << c.resolution << '"';
    }
}

TEST(DisplaySettings, ColourDepthAndRefreshFallBackWhenNotSet)
{
    struct Case
    {
        const char* depth;
        const char* refresh;
        int bits;
        int format;
        int rate;
    };
    // An unreadable depth falls back to 16 and an unreadable rate to 60, each without touching the
    // other. A depth of 24 stays 24 in the mode but takes the 32-bit colour format.
    const Case cases[] = {
        {"32", "75", 32, BufferParams::COLOR_FORMAT_32_BIT, 75},
        {"16", "60", 16, BufferParams::COLOR_FORMAT_16_BIT, 60},
        {"", "", 16, BufferParams::COLOR_FORMAT_16_BIT, 60},
        {"24", "abc", 24, BufferParams::COLOR_FORMAT_32_BIT, 60},
        {"sixteen", "85", 16, BufferParams::COLOR_FORMAT_16_BIT, 85},
    };
    for (const Case& c : cases)
    {
        const Chosen chosen = Choose({{"colordepth", c.depth}, {"refresh", c.refresh}});
        EXPECT_EQ(chosen.mode.BitsPerPixel, c.bits) << c.depth;
        EXPECT_EQ(chosen.params.ColorFormat, c.format) << c.depth;
        EXPECT_EQ(chosen.mode.RefreshRate, c.rate) << c.refresh;
        // The rate is stored in both results, and the two must agree.
        EXPECT_EQ(chosen.params.RefreshRate, c.rate) << c.refresh;
    }
}

TEST(DisplaySettings, FullScreenOnlyForExactlyOn)
{
    struct Case
    {
        const char* text;
        bool fullscreen;
    };
    const Case cases[] = {{"on", true}, {"On", false}, {"ON", false}, {"off", false}, {"", false}, {"on ", false}};
    for (const Case& c : cases)
    {
        const Chosen chosen = Choose({{"fullscreen", c.text}});
        EXPECT_EQ(chosen.mode.Fullscreen, c.fullscreen) << '"' << c.text << '"';
        EXPECT_EQ(chosen.params.Fullscreen, c.fullscreen) << '"' << c.text << '"';
    }
}

TEST(DisplaySettings, AFirstStartAsksForTheDefaultConfiguration)
{
    // With nothing selected the defaults of the configuration apply, 1024 x 768 at 32 bits, which
    // differ from the 640 x 480 at 16 bits used for unreadable texts.
    const Chosen chosen = Choose({});
    EXPECT_EQ(chosen.mode.Width, 1024);
    EXPECT_EQ(chosen.mode.Height, 768);
    EXPECT_EQ(chosen.mode.BitsPerPixel, 32);
    EXPECT_EQ(chosen.mode.RefreshRate, 60);
    EXPECT_FALSE(chosen.mode.Fullscreen);
}

}  // namespace
