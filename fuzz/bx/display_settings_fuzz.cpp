// Reads arbitrary texts as the display options the settings window stores
// ("resolution", "colordepth", "fullscreen", "refresh": the input's parts
// between NUL bytes, a missing part leaving the option unset) and checks the
// display the game asks for: a size above 0, the colour format of the depth,
// full screen only for "on", the refresh rate given to both records. A
// "<width> x <height>" text built from the input's first eight bytes must
// give that size when both are above 0, else 640 by 480.
#include "bx/app/DisplaySettings.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kOptions[] = {"resolution", "colordepth", "fullscreen", "refresh"};

void Check(const Wm3::SystemConfigBase& config, const Wm3::DisplayMode& mode, const Wm3::BufferParams& params)
{
    if (mode.Width <= 0 || mode.Height <= 0)
        __builtin_trap();
    const int depth = config.GetSelectedOptionInt("colordepth");
    if (mode.BitsPerPixel != (depth == -1 ? 16 : depth))
        __builtin_trap();
    if (params.ColorFormat != (mode.BitsPerPixel == 16 ? Wm3::BufferParams::COLOR_FORMAT_16_BIT
                                                        : Wm3::BufferParams::COLOR_FORMAT_32_BIT))
        __builtin_trap();
    if (mode.Fullscreen != (config.GetSelectedOptionString("fullscreen") == "on") || params.Fullscreen != mode.Fullscreen)
        __builtin_trap();
    const int refresh = config.GetSelectedOptionInt("refresh");
    if (mode.RefreshRate != (refresh == -1 ? 60 : refresh) || params.RefreshRate != mode.RefreshRate)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    for (size_t start = 0; parts.size() < 4 && start <= input.size();)
    {
        size_t end = input.find('\0', start);
        if (end == std::string::npos)
            end = input.size();
        parts.push_back(input.substr(start, end - start));
        start = end + 1;
    }

    Wm3::SystemConfigBase config("unused.xml");
    for (size_t i = 0; i < parts.size(); ++i)
        config.SetSelectedOptionString(kOptions[i], parts[i].c_str());
    Wm3::DisplayMode mode;
    Wm3::BufferParams params;
    ChooseDisplaySettings(config, mode, params);
    Check(config, mode, params);

    if (size >= 8)
    {
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::memcpy(&width, data, 4);
        std::memcpy(&height, data + 4, 4);
        const std::string text = std::to_string(width) + " x " + std::to_string(height);
        config.SetSelectedOptionString("resolution", text.c_str());
        ChooseDisplaySettings(config, mode, params);
        Check(config, mode, params);
        const bool given = width > 0 && height > 0;
        if (mode.Width != (given ? width : 640) || mode.Height != (given ? height : 480))
            __builtin_trap();
    }
    return 0;
}
