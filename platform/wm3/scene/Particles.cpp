/*
 * Keeps one size per position and hands copies of the first ActiveQuantity positions to the
 * geometry as vertices, leaving the inactive particles out.
 */
#include "platform/wm3/scene/Particles.h"

#include <utility>

namespace Wm3 {

const Rtti Particles::TYPE("Wm3.Particles", &Geometry::TYPE);

Particles::Particles(std::vector<Vector3<float>> kPositions, std::vector<float> kSizes)
    : Positions(std::move(kPositions)), Sizes(std::move(kSizes)), ActiveQuantity(0)
{
    Sizes.resize(Positions.size(), 1.0f);
    // Set before UpdateModelBound, which with the initial 0 would copy no positions.
    ActiveQuantity = GetQuantity();
    UpdateModelBound();
}

const Rtti& Particles::GetType() const
{
    return TYPE;
}

void Particles::UpdateModelBound()
{
    SetVertices(std::vector<Vector3<float>>(Positions.begin(), Positions.begin() + ActiveQuantity));
}

}  // namespace Wm3
