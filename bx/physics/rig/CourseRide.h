#pragma once

#include <vector>

#include "bx/physics/rig/RigBike.h"

// The scripted ride over RigTrack::Course() that the golden test pins and
// the benchmark times: dropped from 7 above the centre line at arc length
// 10, pedalled, steered left and right, a jump, a push and braking, over
// the kerb, up and over the
// block, off the ledge and the kicker, through every material.
namespace CourseRide {

constexpr float START = 10.0f;
constexpr double DROP = 7.0;
constexpr unsigned int STEPS = 4000;
constexpr unsigned int SEED = 7;

// The pushes and steering of the ride, in step order.
std::vector<RigControl> GetControls();

}  // namespace CourseRide
