#pragma once

#include <string>
#include <vector>

#include "platform/wm3/math/Vector3.h"
#include "tools/demo/TrackTable.h"

// A track's centre line laid out from its stretches: points at most 2 m
// apart from the start at the origin, heading along +z, each with the
// horizontal unit side vector up x forward and the stretch of the segment
// that starts there. Heights follow the grades (eased in over the first
// metres of each stretch) and the kickers' ramps; a kicker ends in a drop
// over half a metre.
//
// Across the centre line the track is level: the road within ROAD_HALF_WIDTH
// of it, grass verges out to HALF_WIDTH, where walls stand.
class TrackLayout
{
public:
    static constexpr double ROAD_HALF_WIDTH = 4.0;
    static constexpr double HALF_WIDTH = 12.0;
    static constexpr double WALL_HEIGHT = 1.2;

    struct Point
    {
        Wm3::Vector3d m_kPosition;
        Wm3::Vector3d m_kSide;
        int m_iStretch;
    };

    explicit TrackLayout(const TrackDescription& rkTrack);

    const TrackDescription& GetTrack() const { return m_rkTrack; }
    const std::vector<Point>& GetPoints() const { return m_kPoints; }
    // The surface of the road between point i and point i + 1.
    Surface GetRoadSurface(int i) const;

    // A point at lateral offset dOffset (along the side vector) of point i.
    Wm3::Vector3d GetOffsetPoint(int i, double dOffset) const;

    // The smallest x and z and the largest x and z the track covers, walls
    // included.
    void GetExtent(double& rdMinX, double& rdMinZ, double& rdMaxX, double& rdMaxZ) const;

    // Empty when the track can be ridden as laid out; else why not: a curve
    // too tight for the track's width, or two parts of the track that come
    // so close that their walls would touch.
    std::string FindProblem() const;

private:
    const TrackDescription& m_rkTrack;
    std::vector<Point> m_kPoints;
};
