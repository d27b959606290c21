#pragma once

// The track-area map of a race: values at ground positions, below 128 off
// the track. The race scene provides it; a race without one skips the test.
class TrackAreaMap
{
public:
    virtual ~TrackAreaMap() = default;
    virtual int GetFeature(float fX, float fZ) const = 0;
};
