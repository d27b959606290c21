/*
 * Counts frames and derives the time from that count, so Advance must run once per frame.
 */
#include "platform/arbor/app/FrameClock.h"

namespace Wm3 {

FrameClock::FrameClock(double dFrameTime) : m_dFrameTime(dFrameTime), m_iFrames(0)
{
}

double FrameClock::Advance()
{
    ++m_iFrames;
    return GetTime();
}

double FrameClock::GetTime() const
{
    return static_cast<double>(m_iFrames) * m_dFrameTime;
}

}  // namespace Wm3
