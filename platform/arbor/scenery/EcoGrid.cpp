/*
 * Culls a node's children by their distance from the camera. The flags and the shown count hold
 * only until the camera or the children move, so Update has to run again for each frame.
 */
#include "platform/arbor/scenery/EcoGrid.h"

#include "platform/wm3/scene/Camera.h"

namespace Wm3 {

EcoGrid::EcoGrid(Node* pkNode, Node* pkRoot, const Vector2f& rkWorldSize, const Vector2f& rkWorldOffset, bool bCull,
                 bool bBillboards, float fViewDistance)
    : m_spkNode(pkNode), m_spkRoot(pkRoot), m_kWorldSize(rkWorldSize), m_kWorldOffset(rkWorldOffset), m_bCull(bCull),
      m_bBillboards(bBillboards), m_fViewDistance(fViewDistance), m_iShown(0)
{
}

void EcoGrid::Update(const Camera* pkCamera)
{
    if (!pkCamera || !m_spkNode)
        return;
    const Vector3f kEye = pkCamera->GetWorldLocation();
    m_iShown = 0;
    for (int i = 0; i < m_spkNode->GetQuantity(); ++i)
    {
        Spatial* pkChild = m_spkNode->GetChild(i);
        if (!pkChild)
            continue;
        const Vector3f kOffset = pkChild->World.GetTranslate() - kEye;
        // Height is ignored and squares save the root: at view distance 100 an offset of (60, 80)
        // is exactly on the limit and stays shown. With culling off, every child's flag is
        // cleared.
        pkChild->ForceCull = m_bCull && kOffset.X() * kOffset.X() + kOffset.Z() * kOffset.Z() >
                                            m_fViewDistance * m_fViewDistance;
        if (!pkChild->ForceCull)
            ++m_iShown;
    }
}

}  // namespace Wm3
