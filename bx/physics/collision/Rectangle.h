#pragma once

namespace Collision {

// A rectangle of the ground plane (x and z; y plays no part).
struct Rectangle
{
    float m_fMinX;
    float m_fMinZ;
    float m_fMaxX;
    float m_fMaxZ;
};

// True when the rectangles overlap; rectangles that only touch count too.
bool RectanglesTouch(const Rectangle& rkFirst, const Rectangle& rkSecond);

}  // namespace Collision
