#include "bx/physics/rig/CourseRide.h"

namespace CourseRide {

std::vector<RigControl> GetControls()
{
    return {
        {100, RigControl::PUSH, 7.0},    {500, RigControl::STEER, 0.02},  {560, RigControl::STEER, 0.0},
        {900, RigControl::PUSH, 4.0},    {1100, RigControl::STEER, -0.02}, {1140, RigControl::STEER, 0.0},
        {1500, RigControl::STEER, 0.02}, {1540, RigControl::STEER, 0.0},  {2000, RigControl::PUSH, 5.0},
        {2400, RigControl::STEER, -0.01}, {2460, RigControl::STEER, 0.0}, {3000, RigControl::STEER, 0.15},
        {3030, RigControl::STEER, 0.0},  {3300, RigControl::PUSH, -2.0},
    };
}

}  // namespace CourseRide
