#pragma once

#include <cstdint>

namespace Wm3 {

// The application time of a main loop that moves on by a fixed frame time:
// after n frames it is exactly n times the frame time (a product, not a
// running sum, so no rounding error builds up over a long run).
class FrameClock
{
public:
    // dFrameTime in seconds, above 0.
    explicit FrameClock(double dFrameTime);

    // Moves on by one frame; the new time.
    double Advance();

    double GetTime() const;
    std::int64_t GetFrames() const { return m_iFrames; }
    double GetFrameTime() const { return m_dFrameTime; }

private:
    double m_dFrameTime;
    std::int64_t m_iFrames;
};

}  // namespace Wm3
