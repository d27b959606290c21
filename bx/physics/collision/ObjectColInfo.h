#pragma once

#include "bx/physics/collision/Info.h"
#include "platform/wm3/math/Matrix4.h"
#include "platform/wm3/math/Vector3.h"

namespace Collision {

// The contact of one object pair: a contact point, a contact normal and the
// penetration vector (the depth of the contact, pointing into the object
// that computed it). After System::Step all three are in world space and the
// material is that of the last soup triangle that produced the contact.
class ObjectColInfo : public Info
{
public:
    static const Wm3::Rtti TYPE;

    ObjectColInfo() = default;
    ~ObjectColInfo() override;

    const Wm3::Rtti& GetType() const override;

    // Moves the contact from an object's frame to world space with the
    // object's transform: the point with translation, the normal and the
    // penetration vector by the rotation part only.
    void MoveToWorld(const Wm3::Matrix4f& rkTransform);

    Wm3::Vector3f m_kPoint;
    Wm3::Vector3f m_kNormal;
    Wm3::Vector3f m_kPenetration;
};

}  // namespace Collision
