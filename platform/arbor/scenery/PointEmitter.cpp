/*
 * Defaults for a new emitter: an upward jet, idle as long as Rate stays 0.
 */
#include "platform/arbor/scenery/PointEmitter.h"

namespace Wm3 {

PointEmitter::PointEmitter()
    : Position(0.0f, 0.0f, 0.0f), Direction(0.0f, 1.0f, 0.0f), Angle(0.0f), Speed(1.0f), Rate(0.0f),
      StartColor(1.0f), EndColor(1.0f), Size(0.4f), Lifetime(1.5f), Pending(0.0)
{
}

}  // namespace Wm3
