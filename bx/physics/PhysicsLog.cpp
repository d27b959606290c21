/*
 * Holds the physics log category and hands out a reference.
 */
#include "bx/physics/PhysicsLog.h"

namespace {

const Wm3::LogCategory g_kPhysicsLog("physics", Wm3::LOG_LEVEL_INFO);

}  // namespace

const Wm3::LogCategory& GetPhysicsLog()
{
    return g_kPhysicsLog;
}
