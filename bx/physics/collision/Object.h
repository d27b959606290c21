#pragma once

#include <vector>

#include "bx/physics/collision/BoundingBox.h"
#include "bx/physics/collision/ObjectLink.h"
#include "platform/wm3/math/Matrix4.h"
#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/object/Rtti.h"

namespace Collision {

class InnerCell2D;
class ObjectColInfo;
class PolySoup;
class RaySegmentInfo;
struct ObjectPair;

// A movable convex object of a collision world (System), owned by a physics
// object. It carries its transform (a row-major 4x4 matrix mapping a point p
// to M (p, 1)) and inverse, a local box and the world box that follows from
// them, the grid cells it is filed in, and after each step of its world the
// pairs (contact candidates) that name it.
//
// An object is safe to destroy at any time: its destructor takes it out of
// its world's object list and out of every cell.
class Object
{
public:
    static const Wm3::Rtti TYPE;

    // Flag bits: the object answers segment queries (set by the
    // constructor); the object is dynamic, i.e. linked in its world's object
    // list and given the pointers of its pairs (set by the owner before
    // System::AddObject).
    static constexpr unsigned int QUERYABLE = 1u;
    static constexpr unsigned int DYNAMIC = 2u;

    static constexpr int MAX_CELLS = 16;
    static constexpr int MAX_CONTACTS = 32;
    static constexpr int PAIR_CAPACITY = 60;

    // A soup triangle that touched the object in the last step, in world
    // space (recorded on request, for debug drawing).
    struct Contact
    {
        Wm3::Vector3f m_akCorner[3];
        Wm3::Vector3f m_kNormal;
    };

    // The identity transform, the local box (-0.2, 0, -0.7) to
    // (0.2, 1.5, 0.9), group and mask all ones, answering queries.
    Object();
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const Wm3::Rtti& GetType() const;
    // Whether this object computes contacts with objects of the type (here
    // never).
    virtual bool AcceptsType(const Wm3::Rtti& rkType) const;
    // A segment test against the object. Here: sets the fraction to 0 and
    // answers false.
    virtual bool IntersectSegment(RaySegmentInfo& rkInfo, const Wm3::Vector3f& rkFrom, const Wm3::Vector3f& rkTo);
    // The contact with another object, in this object's frame (here none).
    virtual bool CollideObject(ObjectColInfo& rkInfo, Object& rkOther);
    // The contact with the listed triangles of a soup (one grid cell's), in
    // this object's frame (here none).
    virtual bool CollideStatic(ObjectColInfo& rkInfo, const PolySoup* pkSoup, const unsigned int* auiTriangle,
                               int iTriangleQuantity);

    unsigned int GetFlags() const { return m_uiFlags; }
    void SetFlags(unsigned int uiFlags) { m_uiFlags = uiFlags; }
    // Object A looks for object B when A's mask and B's group share a bit; a
    // segment query tests the object when the query's mask and its group do.
    unsigned int GetGroup() const { return m_uiGroup; }
    void SetGroup(unsigned int uiGroup) { m_uiGroup = uiGroup; }
    unsigned int GetMask() const { return m_uiMask; }
    void SetMask(unsigned int uiMask) { m_uiMask = uiMask; }

    // Copies the transform and computes the world box.
    void SetTransform(const Wm3::Matrix4f& rkTransform);
    const Wm3::Matrix4f& GetTransform() const { return m_kTransform; }
    // The transform's inverse (the zero matrix for a singular one), computed
    // when first asked for after SetTransform: a hull with no triangle near
    // it in a step needs none.
    const Wm3::Matrix4f& GetInverse() const;

    // Sets the local box and recomputes the world box: the componentwise
    // minimum and maximum of the eight local corners (in GetBoxCorners
    // order) mapped by the transform.
    void SetBox(const Wm3::Vector3f& rkMin, const Wm3::Vector3f& rkMax);
    const BoundingBox& GetLocalBox() const { return m_kLocalBox; }
    const BoundingBox& GetWorldBox() const { return m_kWorldBox; }

    // Grid cells: ClearCells leaves every cell; AddCell links the object at
    // the front of one more cell's object list and does nothing when it is
    // in MAX_CELLS cells already.
    void ClearCells();
    void AddCell(InnerCell2D* pkCell);
    int GetCellQuantity() const { return m_iCellQuantity; }
    InnerCell2D* GetCell(int i) const { return m_akCellLink[i].m_pkCell; }

    // This step's pairs that name the object (valid until the next step of
    // its world, or until it leaves the world).
    int GetPairQuantity() const { return static_cast<int>(m_kPairs.size()); }
    const ObjectPair* GetPair(int i) const { return m_kPairs[static_cast<size_t>(i)]; }

    // Recorded contacts: on when the flag is set; AddContact does nothing
    // when MAX_CONTACTS are stored.
    bool GetRecordContacts() const { return m_bRecordContacts; }
    void SetRecordContacts(bool bRecord) { m_bRecordContacts = bRecord; }
    void AddContact(const Wm3::Vector3f akCorner[3], const Wm3::Vector3f& rkNormal);
    int GetContactQuantity() const { return m_iContactQuantity; }
    const Contact& GetContact(int i) const { return m_akContact[i]; }

private:
    friend class System;

    void UpdateWorldBox();

    unsigned int m_uiFlags;
    unsigned int m_uiGroup;
    unsigned int m_uiMask;
    Wm3::Matrix4f m_kTransform;
    mutable Wm3::Matrix4f m_kInverse;
    mutable bool m_bInverseStale;
    BoundingBox m_kLocalBox;
    BoundingBox m_kWorldBox;
    std::vector<ObjectPair*> m_kPairs;
    ObjectLink m_akCellLink[MAX_CELLS];
    int m_iCellQuantity;
    bool m_bRecordContacts;
    Contact m_akContact[MAX_CONTACTS];
    int m_iContactQuantity;
    ObjectLink m_kWorldLink;
};

}  // namespace Collision
