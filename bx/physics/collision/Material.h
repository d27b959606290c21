#pragma once

#include "platform/wm3/object/Object.h"

namespace Collision {

// The surface material the collision library reports with query results and
// contacts. The game's materials derive from it (PhysMaterial).
class Material : public Wm3::Object
{
public:
    static const Wm3::Rtti TYPE;

    Material();
    ~Material() override;

    const Wm3::Rtti& GetType() const override;
};

}  // namespace Collision
