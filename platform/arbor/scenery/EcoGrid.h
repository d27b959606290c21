#pragma once

#include "platform/wm3/math/Vector2.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Node.h"

namespace Wm3 {

class Camera;

// Keeps an eco system's populated node cheap to draw: each frame, with
// culling on, the instances (the node's children) farther from the camera
// than the view distance are culled (ForceCull) and the nearer ones shown.
// Billboard systems hold billboard nodes, which the game aligns.
class EcoGrid
{
public:
    EcoGrid(Node* pkNode, Node* pkRoot, const Vector2f& rkWorldSize, const Vector2f& rkWorldOffset, bool bCull,
            bool bBillboards, float fViewDistance);

    void Update(const Camera* pkCamera);

    Node* GetNode() const { return m_spkNode; }
    bool IsBillboards() const { return m_bBillboards; }
    // Instances shown after the last update.
    int GetShownQuantity() const { return m_iShown; }

private:
    Pointer<Node> m_spkNode;
    Pointer<Node> m_spkRoot;
    Vector2f m_kWorldSize;
    Vector2f m_kWorldOffset;
    bool m_bCull;
    bool m_bBillboards;
    float m_fViewDistance;
    int m_iShown;
};

}  // namespace Wm3
