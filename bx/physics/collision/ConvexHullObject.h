#pragma once

#include <vector>

#include "bx/physics/collision/BoundingBox.h"
#include "bx/physics/collision/ConvexHull.h"
#include "bx/physics/collision/Object.h"
#include "bx/physics/collision/PolygonClip.h"

namespace Collision {

// The collision object of the bike body and the free actors: a convex hull
// (not owned) that computes, for each grid cell it is filed in, one contact
// with that cell's track triangles. It never answers segment queries and
// never collides with other objects.
class ConvexHullObject : public Object
{
public:
    static const Wm3::Rtti TYPE;

    // How the contact normal is found: the normal of the nearest touching
    // triangle along the line from the hull's centre through the contact
    // point, or the normalised sum of the normals of all touching triangles.
    enum NormalMode
    {
        NORMAL_NEAREST = 0,
        NORMAL_SUM = 1
    };

    // No hull, normal mode NORMAL_NEAREST.
    ConvexHullObject();
    ~ConvexHullObject() override;

    const Wm3::Rtti& GetType() const override;
    // True for "Collision.ConvexHullObject" and "Collision.PolySoupObject".
    bool AcceptsType(const Wm3::Rtti& rkType) const override;
    // Never a hit; the info is left as it is.
    bool IntersectSegment(RaySegmentInfo& rkInfo, const Wm3::Vector3f& rkFrom, const Wm3::Vector3f& rkTo) override;
    // Never a contact.
    bool CollideObject(ObjectColInfo& rkInfo, Object& rkOther) override;

    // The contact with the listed triangles, in the object's local frame.
    // Every triangle, in list order, is moved into the hull's frame (by the
    // inverse transform, minus the hull's centre) and clipped by the hull's
    // face planes in face order; a triangle the hull lies wholly behind, or
    // that keeps fewer than three points after some plane, does not touch.
    // For each touching triangle: its penetration vector (the depth of its
    // clipped part's centre under the face its ray leaves the hull by,
    // pointing into the hull) wins each axis of the contact's penetration
    // where its magnitude is at least the one held (the later wins a tie);
    // its clipped part's box widens the contact box; its material becomes the
    // info's; with contact recording on it is recorded. The contact point is
    // the contact box's centre (plus the hull's centre), the normal as the
    // normal mode says; when the line from the centre meets no touching
    // triangle, the first touching triangle's normal. False without a hull,
    // a soup or a touching triangle.
    bool CollideStatic(ObjectColInfo& rkInfo, const PolySoup* pkSoup, const unsigned int* auiTriangle,
                       int iTriangleQuantity) override;

    // Stores the hull (null leaves the object without one); with a hull the
    // local box becomes the box of its vertices around its centre, so that
    // the world box, and with it the cells the object is filed in, follow the
    // hull.
    void SetHull(const ConvexHull* pkHull);
    const ConvexHull* GetHull() const { return m_pkHull; }

    int GetNormalMode() const { return m_iNormalMode; }
    void SetNormalMode(int iNormalMode) { m_iNormalMode = iNormalMode; }

private:
    bool OverlapTriangle(const Wm3::Vector3f akTriangle[3], const Wm3::Vector3f& rkNormal, BoundingBox& rkOverlap);
    bool Penetration(const Wm3::Vector3f& rkNormal, const BoundingBox& rkOverlap, Wm3::Vector3f& rkPenetration) const;

    int m_iNormalMode;
    const ConvexHull* m_pkHull;
    // Scratch kept between calls, so that no contact allocates per triangle:
    // the touching triangles of normal mode NORMAL_NEAREST and the two clip
    // buffers that alternate between planes.
    std::vector<unsigned int> m_kTouching;
    Wm3::Vector3f m_aakClip[2][MAX_CLIP_POINTS];
};

}  // namespace Collision
