#pragma once

#include "platform/wm3/math/Vector3.h"

namespace Collision {

// A convex polyhedron in its owner's local frame: vertices relative to the
// centre and outward face planes (a point p relative to the centre is inside
// a face's half-space when normal . p <= offset). A plain record; the bike
// keeps two box hulls and swaps them when the rider falls.
struct ConvexHull
{
    static constexpr int MAX_VERTICES = 64;
    static constexpr int MAX_FACES = 64;
    static constexpr int MAX_FACE_INDICES = 4;

    struct Face
    {
        Wm3::Vector3f m_kNormal;
        float m_fOffset = 0.0f;
        int m_aiIndex[MAX_FACE_INDICES] = {0, 0, 0, 0};
        int m_iIndexQuantity = 0;
    };

    // No faces, no vertices, the centre at the origin.
    ConvexHull() = default;

    // The box from rkMin to rkMax: the centre (rkMin + rkMax) / 2; the eight
    // corners in GetBoxCorners order minus the centre; the faces bottom
    // (0, 1, 2, 3), top (7, 6, 5, 4), maximum z (3, 2, 6, 7), maximum x
    // (2, 1, 5, 6), minimum z (1, 0, 4, 5), minimum x (0, 3, 7, 4), each
    // plane made from its first three vertices a, b, c: normal =
    // normalize((b - a) x (c - a)), offset = normal . a.
    void MakeBox(const Wm3::Vector3f& rkMin, const Wm3::Vector3f& rkMax);
    // The same from min x, min y, min z, max x, max y, max z.
    void MakeBox(const float afBox[6]);

    int m_iFaceQuantity = 0;
    int m_iVertexQuantity = 0;
    Wm3::Vector3f m_akVertex[MAX_VERTICES];
    Face m_akFace[MAX_FACES];
    Wm3::Vector3f m_kCenter;
};

}  // namespace Collision
