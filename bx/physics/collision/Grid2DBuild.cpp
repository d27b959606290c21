/*
 * Collects the settings of a grid build, folding a set of boxes into one ground rectangle while
 * keeping the boxes themselves as the outline.
 */
#include "bx/physics/collision/Grid2DBuild.h"

#include "base/log/Log.h"

namespace Collision {

const Wm3::Rtti Grid2DBuild::TYPE("Collision.Grid2DBuild", &SpatialBuild::TYPE);

Grid2DBuild::Grid2DBuild() : m_kRectangle{0.0f, 0.0f, 0.0f, 0.0f}, m_kOutline(0, 16), m_fCellSize(0.0f), m_iSubdivision(0),
      m_bFineCells(true)
{
}

Grid2DBuild::~Grid2DBuild() = default;

const Wm3::Rtti& Grid2DBuild::GetType() const
{
    return TYPE;
}

bool Grid2DBuild::SetBounds(const Wm3::TArray<BoundingBox>& rkBoxes)
{
    if (rkBoxes.GetQuantity() == 0)
    {
        Wm3::LogError("Collision.Grid2DBuild: no outline boxes given; the bounds stay as they were");
        return false;
    }
    // Seeding from the first box keeps the origin out of the union: x ranges 5 to 8 and 7 to 12
    // give 5 to 12, not 0 to 12.
    Wm3::Vector3f kMin = rkBoxes[0].m_kMin;
    Wm3::Vector3f kMax = rkBoxes[0].m_kMax;
    for (int i = 0; i < rkBoxes.GetQuantity(); ++i)
    {
        kMin = ComponentMin(kMin, rkBoxes[i].m_kMin);
        kMax = ComponentMax(kMax, rkBoxes[i].m_kMax);
        m_kOutline.Append(rkBoxes[i]);
    }
    m_kRectangle = Rectangle{kMin.X(), kMin.Z(), kMax.X(), kMax.Z()};
    return true;
}

}  // namespace Collision
