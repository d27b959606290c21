#pragma once

#include <vector>

#include "platform/wm3/animation/ReplayCamera.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/SegmentedCurve.h"

// The replay camera spots of a track's "scene_cam" file. A spot every 200 m
// of the centre line (the last at its end) stands 20 m to one side (sides alternating) and 6 m up,
// looks at the bike, and applies in a zone reaching 150 m along the track on
// either side of its point. The start spot (higher priority) travels along
// a path beside the first 80 m.
std::vector<Wm3::Pointer<Wm3::ReplayCamera>> BuildReplayCameras(const Wm3::SegmentedCurvef& rkCentreLine);
