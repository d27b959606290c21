/*
 * Supplies the fixed input script of the ride as key events and one push. RigBike walks it with a
 * single forward index, so entries must stay sorted by step; one listed behind a later step would
 * be reached too late and skipped.
 */
#include "bx/physics/rig/CourseRide.h"

#include "bx/physics/BikeP.h"

namespace CourseRide {

std::vector<RigControl> GetControls()
{
    constexpr int kPedal = BikeP::CONTROL_ACCELERATE;
    constexpr int kBrake = BikeP::CONTROL_BRAKE;
    constexpr int kLeft = BikeP::CONTROL_LEFT;
    constexpr int kRight = BikeP::CONTROL_RIGHT;
    constexpr int kJump = BikeP::CONTROL_JUMP;
    // A key stays down until its release: the pedal pressed at 100 and released at 400 is held for
    // 300 steps, 4.5 s at 0.015 s each. Both steering keys are down from 1310 to 1319.
    return {
        RigControl::Press(100, kPedal),   RigControl::Release(400, kPedal), RigControl::Press(500, kRight),
        RigControl::Release(515, kRight), RigControl::Press(700, kPedal),   RigControl::Press(760, kLeft),
        RigControl::Release(775, kLeft),  RigControl::Release(900, kPedal), RigControl::Press(1000, kJump),
        RigControl::Release(1060, kJump), RigControl::Press(1200, kPedal),  RigControl::Press(1300, kRight),
        RigControl::Press(1310, kLeft),   RigControl::Release(1320, kRight), RigControl::Release(1330, kLeft),
        RigControl::Release(1500, kPedal), RigControl::Push(2000, 3.0),     RigControl::Press(2200, kPedal),
        RigControl::Release(2600, kPedal), RigControl::Press(3000, kRight), RigControl::Release(3030, kRight),
        RigControl::Press(3300, kBrake),  RigControl::Release(3450, kBrake), RigControl::Release(3500, kPedal),
    };
}

}  // namespace CourseRide
