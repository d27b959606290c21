#pragma once

#include "platform/wm3/math/Vector3.h"

namespace Wm3 {

// A source of particles for a particle system: Rate particles a second
// leave Position along Direction at Speed, spread over a cone of half-angle
// Angle / 2 (0: a jet; 2 pi: every direction), each starting Size wide and
// growing to twice that, its brightness running from StartColor to
// EndColor and its alpha fading out over Lifetime seconds. Its owner moves
// it and sets its rate (0: it emits nothing).
class PointEmitter
{
public:
    PointEmitter();

    Vector3f Position;
    Vector3f Direction;
    float Angle;
    float Speed;
    float Rate;
    float StartColor;
    float EndColor;
    float Size;
    float Lifetime;

    // Particles owed from fractions of earlier frames (for the system).
    double Pending;
};

}  // namespace Wm3
