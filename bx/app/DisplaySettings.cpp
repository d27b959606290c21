/*
 * Turns the stored display options into a display mode and matching buffer parameters.
 * ChooseDisplaySettings fills the mode first, using the default constants where an option is
 * missing or the resolution is unusable, and then derives the buffer parameters from that mode, so
 * the two results agree. LeadingNumber reads each half of the resolution text.
 */
#include "bx/app/DisplaySettings.h"

#include "platform/arbor/text/Tokens.h"

#include <climits>

using Wm3::String;

namespace {

const int DEFAULT_WIDTH = 640;
const int DEFAULT_HEIGHT = 480;
const int DEFAULT_DEPTH = 16;
const int DEFAULT_REFRESH = 60;

// The number at the start of the text: blanks and tabs skipped, an optional
// sign, then digits up to the first other character (0 without digits);
// saturated at the int range.
int LeadingNumber(const char* acText)
{
    while (*acText == ' ' || *acText == '\t')
        ++acText;
    const bool bNegative = *acText == '-';
    if (*acText == '-' || *acText == '+')
        ++acText;
    long long llValue = 0;
    for (; *acText >= '0' && *acText <= '9'; ++acText)
    {
        // The value is at most INT_MAX before each step, so this cannot overflow a long long:
        // "3000000000" is caught at its last digit and gives INT_MAX.
        llValue = llValue * 10 + (*acText - '0');
        if (llValue > INT_MAX)
            return bNegative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(bNegative ? -llValue : llValue);
}

}  // namespace

void ChooseDisplaySettings(const Wm3::SystemConfigBase& rkConfig, Wm3::DisplayMode& rkMode,
                           Wm3::BufferParams& rkParams)
{
    const Wm3::TArray<String> kParts =
        Wm3::Tokenize(rkConfig.GetSelectedOptionString("resolution"), 'x', true, false, '"');
    rkMode.Width = DEFAULT_WIDTH;
    rkMode.Height = DEFAULT_HEIGHT;
    // "1024 x 768" splits into "1024 " and " 768" and gives 1024 by 768. One bad half rejects
    // both, so a default is never mixed with a stored size.
    if (kParts.GetQuantity() == 2)
    {
        const int iWidth = LeadingNumber(kParts[0]);
        const int iHeight = LeadingNumber(kParts[1]);
        if (iWidth > 0 && iHeight > 0)
        {
            rkMode.Width = iWidth;
            rkMode.Height = iHeight;
        }
    }

    const int iDepth = rkConfig.GetSelectedOptionInt("colordepth");
    rkMode.BitsPerPixel = iDepth == -1 ? DEFAULT_DEPTH : iDepth;
    rkMode.Fullscreen = rkConfig.GetSelectedOptionString("fullscreen") == "on";
    const int iRefresh = rkConfig.GetSelectedOptionInt("refresh");
    rkMode.RefreshRate = iRefresh == -1 ? DEFAULT_REFRESH : iRefresh;

    // Starts from fresh parameters, so nothing the caller had in them survives. Any depth other
    // than 16, such as 24, gets the 32-bit format.
    rkParams = Wm3::BufferParams();
    rkParams.ColorFormat =
        rkMode.BitsPerPixel == 16 ? Wm3::BufferParams::COLOR_FORMAT_16_BIT : Wm3::BufferParams::COLOR_FORMAT_32_BIT;
    rkParams.RefreshRate = rkMode.RefreshRate;
    rkParams.Fullscreen = rkMode.Fullscreen;
}
