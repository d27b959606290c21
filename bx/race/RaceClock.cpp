// Ride contract: the clamp and the shift decide the physics steps per frame;
// keep their order.
#include "bx/race/RaceClock.h"

double RaceClock::ShapeFrameTime(double dFrameTime, bool bDeveloper)
{
    double dDt = dFrameTime;
    if (m_iTimeShift > 0)
        dDt = dDt / static_cast<double>(1u << m_iTimeShift);
    if (bDeveloper)
    {
        if (dDt > DEVELOPER_FRAME)
            dDt = DEVELOPER_FRAME;
        m_iSlowFrames = 0;
    }
    else if (dDt > SLOW_FRAME)
        ++m_iSlowFrames;
    else
        m_iSlowFrames = 0;
    return dDt;
}

void RaceClock::Advance(double dDt)
{
    if (!m_bPaused)
        m_dRaceTime += dDt;
}

void RaceClock::SetTimeShift(int iShift)
{
    m_iTimeShift = iShift < 0 ? 0 : (iShift > MAX_TIME_SHIFT ? MAX_TIME_SHIFT : iShift);
}
