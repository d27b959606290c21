// Decodes arbitrary bytes as a track-area PNG image and queries the map: a
// refused image must say why; a map that loads answers a pixel value (0 to
// 255) inside its rectangle and 0 outside it or for points that are not
// finite. Nothing may crash, leak or read out of bounds.
#include "bx/race/ImageTrackArea.h"

#include <sanitizer/lsan_interface.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr float kX0 = -10.5f;
constexpr float kZ0 = 3.25f;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The image library keeps its error text in storage of its own per
    // thread, made at the first error and never freed on the main thread.
    static const bool s_bErrorStorage = [] {
        __lsan_disable();
        // A PNG image of one pixel with no data and a wrong check sum.
        const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                        0,    0,   0,   1,   0,    0,    0,    1,    8, 0, 0, 0,  0,   0,   0,   0,
                                        0,    0,   0,   0,   0,    'I',  'E',  'N',  'D', 0, 0, 0, 0};
        ImageTrackArea broken;
        std::string error;
        const bool loaded = broken.Load(std::vector<char>(header, header + sizeof(header)), 0.0f, 0.0f, error);
        __lsan_enable();
        return !loaded;
    }();
    (void)s_bErrorStorage;
    if (size > (1u << 20))
        return 0;
    const std::vector<char> bytes(data, data + size);
    ImageTrackArea area;
    std::string error;
    if (!area.Load(bytes, kX0, kZ0, error))
    {
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    const int width = area.GetWidth();
    const int height = area.GetHeight();
    if (width <= 0 || height <= 0)
        __builtin_trap();

    // Every pixel of a small map, the corners and a diagonal of a large one.
    const int step = width * height <= 4096 ? 1 : std::max(width, height) / 64 + 1;
    for (int r = 0; r < height; r += step)
    {
        for (int c = 0; c < width; c += step)
        {
            const int value = area.GetFeature(kX0 + static_cast<float>(c) + 0.5f, kZ0 + static_cast<float>(r) + 0.5f);
            if (value < 0 || value > 255)
                __builtin_trap();
        }
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float outside[][2] = {{kX0 - 0.5f, kZ0},
                                {kX0, kZ0 - 0.5f},
                                {kX0 + static_cast<float>(width) + 0.5f, kZ0},
                                {kX0, kZ0 + static_cast<float>(height) + 0.5f},
                                {nan, kZ0},
                                {kX0, nan},
                                {inf, -inf},
                                {-3e38f, 3e38f}};
    for (const auto& point : outside)
    {
        if (area.GetFeature(point[0], point[1]) != 0)
            __builtin_trap();
    }
    return 0;
}
