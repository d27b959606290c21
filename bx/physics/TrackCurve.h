#pragma once

#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/SegmentedCurve.h"

// A track's centre line as the race measures it: four single-precision
// operations on the track's sampled curve (samples at a uniform spacing of
// arc length, each with its curve time, plus the end point, the length and
// the underlying curve's open and loop flags). Checkpoint times of stored
// rides depend on their bits, so their arithmetic, and the coarse-then-fine
// search of GetLength, are fixed.
//
// With no curve, or a curve without samples, every operation answers as for
// an empty curve (lengths and positions zero, GetDirection false).
class TrackCurve
{
public:
    // Holds the curve (counted; may be null).
    explicit TrackCurve(Wm3::SegmentedCurvef* pkCurve);

    // The point at arc length s: the first sample before 0, the end point
    // from the length on, else the samples interpolated linearly.
    Wm3::Vector3f GetPosition(float fS) const;
    // The arc length of the point of the centre line nearest to p (flat:
    // heights ignored), from a search over every 100th sample, the end
    // point, then every sample within 99 before and 100 after the best one;
    // the point is projected on the neighbouring samples. On a curve that is
    // not an open non-loop curve a negative answer wraps to the length plus
    // it, so a point just before the start of a loop gets a length just
    // below the full length.
    float GetLength(const Wm3::Vector3f& rkP, bool bFlat) const;
    // The curve time at arc length s. Open curves: s itself before 0, and
    // s + 1 - length past the length. Other curves count whole laps: a
    // negative s gives -(laps + 1 - t). Past the last sample: 1.
    float GetTime(float fS) const;
    // The unit direction of the centre line at curve time t, smoothed over
    // the neighbouring segment away from the ends of the sample list; false
    // (rkOut untouched) with fewer than 2 samples.
    bool GetDirection(float fT, Wm3::Vector3f& rkOut) const;

    Wm3::SegmentedCurvef* GetCurve() const { return m_spkCurve; }

private:
    int GetSampleQuantity() const;
    // Sample i's position and time, the index clamped to the samples.
    const Wm3::Vector3f& GetSamplePosition(int i) const;
    float GetSampleTime(int i) const;
    Wm3::Vector3f GetEnd() const;
    float GetTotalLength() const;
    float GetSpacing() const;
    bool IsOpen() const;
    bool IsLoop() const;

    Wm3::Pointer<Wm3::SegmentedCurvef> m_spkCurve;
};
