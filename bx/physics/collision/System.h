#pragma once

#include <cstdint>
#include <vector>

#include "bx/physics/collision/ListNode.h"
#include "bx/physics/collision/ObjectPair.h"
#include "platform/wm3/math/Matrix4.h"
#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/object/Pointer.h"

namespace Collision {

class Object;
class PolySoup;
class RaySegmentInfo;
class SpatialBuild;
class SpatialInterface;

// One collision world: a static soup filed in a spatial structure (a
// Grid2D) and movable objects that their physics owners add, move and
// remove. Each Step rebuilds the contact candidates (pairs) of the dynamic
// objects; segment queries report the nearest hit, the first one found on
// equal distances. All geometry is single precision.
//
// Calling order: construct, BuildSpatial, AddStatic, then any number of
// AddObject, Step, UpdateObject, SegmentQuery and RemoveObject. The world
// owns its spatial structure and its pair records, not the soup or the
// objects; objects may be destroyed before or after it.
class System
{
public:
    static constexpr int PAIR_CAPACITY = 120;

    System();
    // Takes every object out of the object list and every cell.
    virtual ~System();

    System(const System&) = delete;
    System& operator=(const System&) = delete;

    // Builds this step's pairs and contacts, in this order: empties the pair
    // list and every dynamic object's pair list (and its recorded contacts
    // when it records them); for every dynamic object S in list order, every
    // cell of S in link order and every object G in that cell's list, pairs
    // (S, G) when S's mask and G's group share a bit and no pair of S's list
    // names G yet (the pair goes into S's list and, when G is dynamic, into
    // G's); for every dynamic object and every cell of it, a pair with the
    // soup, with the object's CollideStatic against the cell's triangles
    // (those of them the cell's fine cells leave near the object's world
    // box, which touch it the same); for
    // every pair of two objects, CollideObject of the one that accepts the
    // other's type (the first object asked first). Contacts found are moved
    // to world space with the leading object's transform.
    virtual void Step();
    // Takes the object out of the object list (it gets no more pairs; its
    // pair list is emptied) and out of every cell. Nothing happens to an
    // object that is in neither. Answers false.
    virtual bool RemoveObject(Object* pkObject);
    // Re-files the object under the new transform.
    virtual void UpdateObject(Object* pkObject, const Wm3::Matrix4f& rkTransform);
    // The nearest hit along the segment from rkFrom to rkTo: the info's
    // fraction starts at 1.05 and a hit counts only below it; soup triangles
    // are tested when bit 0 of the mask is set (one-sided line test, which
    // also finds triangles just behind rkFrom), objects when their group
    // shares a bit with the mask. On a hit the info receives material,
    // fraction, point and normal; otherwise only the fraction 1.05.
    virtual bool SegmentQuery(RaySegmentInfo& rkInfo, const Wm3::Vector3f& rkFrom, const Wm3::Vector3f& rkTo,
                              unsigned int uiMask);
    // A new grid built from the parameters, which the caller owns (no
    // counted reference holds it yet), or null (logged) when they give none.
    virtual SpatialInterface* CreateSpatial(const SpatialBuild& rkBuild);

    // The spatial structure becomes CreateSpatial's (objects filed in the
    // previous one leave it). False when none could be built: the world then
    // files nothing and reports no hit.
    bool BuildSpatial(const SpatialBuild& rkBuild);
    // Files every triangle of the bound soup; false without a spatial
    // structure or when it refuses the soup.
    bool AddStatic(const PolySoup* pkSoup);
    // Links a dynamic object into the object list (the first object added
    // stays first, every later one comes right after it), then gives it the
    // transform and files it.
    void AddObject(Object* pkObject, const Wm3::Matrix4f& rkTransform);

    SpatialInterface* GetSpatial() const { return m_spkSpatial; }
    int GetPairQuantity() const { return static_cast<int>(m_kPairs.size()); }
    const ObjectPair& GetPair(int i) const { return m_kPairs[static_cast<size_t>(i)]; }

private:
    Wm3::Pointer<SpatialInterface> m_spkSpatial;
    ListNode m_kObjects;
    std::vector<ObjectPair> m_kPairs;
    // Scratch of the static contacts: the triangles near an object.
    std::vector<uint64_t> m_kMarks;
    std::vector<unsigned int> m_kCandidates;
};

}  // namespace Collision
