#pragma once

#include "platform/wm3/object/Object.h"

namespace Collision {

// The build parameters of a spatial structure; each structure has its own
// derived kind (Grid2DBuild for Grid2D).
class SpatialBuild : public Wm3::Object
{
public:
    static const Wm3::Rtti TYPE;

    ~SpatialBuild() override;

    const Wm3::Rtti& GetType() const override;

protected:
    SpatialBuild();
};

}  // namespace Collision
