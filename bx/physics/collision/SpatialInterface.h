#pragma once

#include "platform/wm3/math/Matrix4.h"
#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/object/Object.h"

namespace Collision {

class Object;
class PolySoup;
class RaySegmentInfo;
class SpatialBuild;

// The spatial structure of a collision world: it files the world's static
// soup and its movable objects and answers segment queries. Grid2D is the
// one the game uses.
class SpatialInterface : public Wm3::Object
{
public:
    static const Wm3::Rtti TYPE;

    ~SpatialInterface() override;

    const Wm3::Rtti& GetType() const override;

    // Sets the structure up from its build parameters; false when they are
    // of the wrong kind or give no structure.
    virtual bool Build(const SpatialBuild& rkBuild) = 0;
    // Files every triangle of a bound soup.
    virtual bool InsertStatic(const PolySoup* pkSoup) = 0;
    // Gives the object the transform and files it under its world box.
    virtual void InsertDynamic(Collision::Object* pkObject, const Wm3::Matrix4f& rkTransform) = 0;
    // Takes the object out of every cell.
    virtual bool Remove(Collision::Object* pkObject) = 0;
    // Re-files the object under the transform.
    virtual void Update(Collision::Object* pkObject, const Wm3::Matrix4f& rkTransform) = 0;
    // The nearest hit along the segment; true when rkInfo received one.
    virtual bool SegmentQuery(RaySegmentInfo& rkInfo, const Wm3::Vector3f& rkFrom, const Wm3::Vector3f& rkTo,
                              unsigned int uiMask) = 0;

protected:
    SpatialInterface();
};

}  // namespace Collision
