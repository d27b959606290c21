/*
 * Turns a node about the y axis towards a camera, using the ground offset between their world
 * positions, then updates its subtree. AlignTo reads both world transformations as they stand, so
 * they must be up to date before the call.
 */
#include "platform/wm3/scene/BillboardNode.h"

#include "platform/wm3/scene/Camera.h"

namespace Wm3 {

const Rtti BillboardNode::TYPE("Wm3.BillboardNode", &Node::TYPE);

BillboardNode::BillboardNode() = default;

const Rtti& BillboardNode::GetType() const
{
    return TYPE;
}

void BillboardNode::AlignTo(const Camera* pkCamera)
{
    if (!pkCamera)
        return;
    const Vector3f kOffset = pkCamera->GetWorldLocation() - World.GetTranslate();
    const float fLength = Mathf::Sqrt(kOffset.X() * kOffset.X() + kOffset.Z() * kOffset.Z());
    // Also keeps the division below away from zero.
    if (fLength < 1e-4f)
        return;
    const Vector3f kForward(kOffset.X() / fLength, 0.0f, kOffset.Z() / fLength);
    const Vector3f kUp(0.0f, 1.0f, 0.0f);
    // Up cross forward; a camera along +z gives (1, 0, 0) and so the identity rotation.
    const Vector3f kRight(kForward.Z(), 0.0f, -kForward.X());
    Local.SetRotate(Matrix3f(kRight, kUp, kForward));
    UpdateGS(-Mathd::MAX_REAL, false);
}

}  // namespace Wm3
