#pragma once

#include <vector>

#include "platform/wm3/scene/Geometry.h"

namespace Wm3 {

// Point particles drawn as squares facing the camera: a position (model
// coordinates) and a size (the square's side) each. The first
// ActiveQuantity of them are drawn; a particle system (its controller) moves
// them. Each square shows the whole of the effect's texture 0 (when it has
// one), modulated by the effect's colour of the particle (white without
// colours).
// Not streamed (made at run time).
class Particles : public Geometry
{
public:
    static const Rtti TYPE;

    // As many particles as positions (sizes are cut or padded with 1), all
    // active.
    Particles(std::vector<Vector3<float>> kPositions, std::vector<float> kSizes);

    const Rtti& GetType() const override;

    int GetQuantity() const { return static_cast<int>(Positions.size()); }

    std::vector<Vector3<float>> Positions;
    std::vector<float> Sizes;
    int ActiveQuantity;

    // Refreshes the model bound from the active positions (after moving them).
    void UpdateModelBound();
};

}  // namespace Wm3
