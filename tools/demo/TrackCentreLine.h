#pragma once

#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/SegmentedCurve.h"
#include "tools/demo/TrackLayout.h"

// The centre line as the race measures it, "trackCurveShape": an open
// degree-1 B-spline through the layout's points (so the sampled line runs
// exactly over the road), sampled every metre of arc length.
Wm3::Pointer<Wm3::SegmentedCurvef> BuildCentreLine(const TrackLayout& rkLayout);
