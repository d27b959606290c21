#pragma once

#include "platform/wm3/object/Rtti.h"

namespace Collision {

class Material;

// The result record of a query: the surface material found (none = null).
class Info
{
public:
    static const Wm3::Rtti TYPE;

    Info() = default;
    virtual ~Info();

    virtual const Wm3::Rtti& GetType() const;

    Material* m_pkMaterial = nullptr;
};

}  // namespace Collision
