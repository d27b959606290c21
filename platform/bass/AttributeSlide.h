#pragma once

namespace Bass {

// A linear change of one channel attribute from a value to a target over a
// time, in seconds of the output's clock.
class AttributeSlide
{
public:
    // Starts a slide at dNow; a duration of 0 or less ends it at once.
    void Start(double dFrom, double dTo, double dNow, double dDuration);
    void Cancel() { m_bActive = false; }
    bool IsActive() const { return m_bActive; }

    // The value at dNow; the slide ends (IsActive false) once dNow reaches
    // its end, and then answers the target.
    double ValueAt(double dNow);

private:
    bool m_bActive = false;
    double m_dFrom = 0.0;
    double m_dTo = 0.0;
    double m_dStart = 0.0;
    double m_dDuration = 0.0;
};

}  // namespace Bass
