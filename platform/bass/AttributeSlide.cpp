/*
 * Computes a linear slide on demand from its stored ends, so a finished slide stays active until
 * ValueAt is called.
 */
#include "platform/bass/AttributeSlide.h"

namespace Bass {

void AttributeSlide::Start(double dFrom, double dTo, double dNow, double dDuration)
{
    m_dFrom = dFrom;
    m_dTo = dTo;
    m_dStart = dNow;
    m_dDuration = dDuration;
    m_bActive = true;
}

double AttributeSlide::ValueAt(double dNow)
{
    const double dElapsed = dNow - m_dStart;
    // Testing the duration first keeps zero out of the division below.
    if (m_dDuration <= 0.0 || dElapsed >= m_dDuration)
    {
        m_bActive = false;
        return m_dTo;
    }
    if (dElapsed <= 0.0)
        return m_dFrom;
    // From 0 to 10 over 4 seconds, 1 second in gives 2.5.
    return m_dFrom + (m_dTo - m_dFrom) * (dElapsed / m_dDuration);
}

}  // namespace Bass
