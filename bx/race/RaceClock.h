#pragma once

// The race clock of a race mode: the race time, the pause flag, the
// developer slow motion (time shift) and the count of slow frames. A frame
// is taken in two calls so that the mode can switch to its bad-performance
// state (which pauses the race) between them:
//   dt = ShapeFrameTime(frame time, developer); [state switch]; Advance(dt).
// Part of the ride contract: the clamps and the shift decide how many physics
// steps each frame runs.
class RaceClock
{
public:
    // Frames longer than this count as slow (without developer).
    static constexpr double SLOW_FRAME = 1.0;
    // The longest frame a developer build runs.
    static constexpr double DEVELOPER_FRAME = 0.5;
    // Slow frames in a row that make the race give up.
    static constexpr int SLOW_FRAME_LIMIT = 3;
    // The largest time shift (slow motion by 2^30).
    static constexpr int MAX_TIME_SHIFT = 30;

    // Race time 0, running, shift 0, no slow frames.
    RaceClock() = default;

    // The frame time divided by 2^shift; with developer cut to 0.5 s and the
    // slow-frame count reset, otherwise the count rises for a frame above
    // 1.0 s and is reset by any other.
    double ShapeFrameTime(double dFrameTime, bool bDeveloper);
    // Unless paused, the race time grows by dt.
    void Advance(double dDt);
    // Race time 0 (a new track); the pause flag and shift stay.
    void Reset() { m_dRaceTime = 0.0; }

    bool IsSlow() const { return m_iSlowFrames >= SLOW_FRAME_LIMIT; }
    int GetSlowFrames() const { return m_iSlowFrames; }
    // Forget earlier slow frames (while loading, nothing counts).
    void ClearSlowFrames() { m_iSlowFrames = 0; }
    double GetRaceTime() const { return m_dRaceTime; }
    bool IsPaused() const { return m_bPaused; }
    void SetPaused(bool bPaused) { m_bPaused = bPaused; }
    int GetTimeShift() const { return m_iTimeShift; }
    // Clamped to 0 ... MAX_TIME_SHIFT.
    void SetTimeShift(int iShift);

private:
    double m_dRaceTime = 0.0;
    bool m_bPaused = false;
    int m_iTimeShift = 0;
    int m_iSlowFrames = 0;
};
