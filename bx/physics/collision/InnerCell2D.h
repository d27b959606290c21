#pragma once

#include <cstdint>
#include <vector>

#include "bx/physics/collision/FineCells.h"
#include "bx/physics/collision/ListNode.h"
#include "bx/physics/collision/Rectangle.h"
#include "bx/physics/collision/SpatialPartition.h"
#include "platform/wm3/math/Vector3.h"

namespace Collision {

struct BoundingBox;
class PolySoup;
class RaySegmentInfo;

// One inner cell of a Grid2D: the indices of the soup triangles that overlap
// it (in the order they were filed) and the objects whose world boxes
// overlap it (the most recently filed first).
class InnerCell2D : public SpatialPartition
{
public:
    static const Wm3::Rtti TYPE;

    // Room reserved in the triangle list when its first index arrives.
    static constexpr int TRIANGLE_RESERVE = 32;

    InnerCell2D();
    // Every object still filed here leaves all its cells first.
    ~InnerCell2D() override;

    const Wm3::Rtti& GetType() const override;

    const Rectangle& GetRectangle() const { return m_kRectangle; }
    void SetRectangle(const Rectangle& rkRectangle) { m_kRectangle = rkRectangle; }

    // The head of the cell's object list; its members are ObjectLinks.
    ListNode& GetObjectList() { return m_kObjects; }
    const ListNode& GetObjectList() const { return m_kObjects; }

    // Appends triangle t of the soup; the cell takes the soup with its first
    // triangle (every triangle of a grid comes from one soup).
    void AddTriangle(unsigned int t, const PolySoup* pkSoup);
    int GetTriangleQuantity() const { return static_cast<int>(m_kTriangles.size()); }
    const unsigned int* GetTriangles() const { return m_kTriangles.data(); }
    const PolySoup* GetSoup() const { return m_pkSoup; }

    // Indexes the triangle list in fine cells (once every triangle is
    // filed), so that vertical lines and hulls test only the triangles near
    // them; answers stay those of the whole list.
    void BuildFineCells() { m_kFine.Build(*m_pkSoup, m_kTriangles, m_kRectangle); }
    bool HasFineCells() const { return m_kFine.IsBuilt(); }

    // The triangles of the list a hull whose world box is rkWorldBox can
    // touch, in list order: rpuiList and the answer are the whole list, or
    // the part of it the fine cells leave, gathered into rkScratch (rkMarks
    // is scratch too).
    int GetHullCandidates(const BoundingBox& rkWorldBox, std::vector<uint64_t>& rkMarks,
                          std::vector<unsigned int>& rkScratch, const unsigned int*& rpuiList) const;

    // The cell's answer to a segment query, into rkInfo (whose fraction is
    // first set to 1.05): with bit 0 of the mask, the nearest of the cell's
    // triangles by the line test, in list order, a later one replacing an
    // earlier only when strictly nearer; then each object of the list, in
    // list order, that answers queries and whose group shares a bit with the
    // mask, again only when strictly nearer. True when rkInfo received a hit.
    // A vertical segment tests only the triangles its fine cell lists; the
    // others cannot hit it.
    bool Query(RaySegmentInfo& rkInfo, const Wm3::Vector3f& rkFrom, const Wm3::Vector3f& rkTo,
               unsigned int uiMask) const;

    // Bytes the cell holds beyond its own size (its triangle list's room and
    // its fine cells).
    int GetListMemoryUsed() const;

private:
    ListNode m_kObjects;
    std::vector<unsigned int> m_kTriangles;
    const PolySoup* m_pkSoup;
    Rectangle m_kRectangle;
    FineCells m_kFine;
};

}  // namespace Collision
