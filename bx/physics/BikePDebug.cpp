// The bike's debug lines, drawn only with a debug node; nothing here changes
// the bike's state.
#include "bx/physics/BikeP.h"

#include "bx/physics/collision/ConvexHullObject.h"

namespace {

const Wm3::ColorRGB kRed(1.0f, 0.0f, 0.0f);
const Wm3::ColorRGB kGreen(0.0f, 1.0f, 0.0f);
const Wm3::ColorRGB kBlue(0.0f, 0.0f, 1.0f);
const Wm3::ColorRGB kWhite(1.0f, 1.0f, 1.0f);

}  // namespace

// Rebuilds the whole line batch at each call; without a batch or a scene node it does nothing, as
// DrawLine needs the node's transform.
void BikeP::DrawDebug()
{
    if (!m_spkLineBatch || !GetSceneNode())
        return;
    m_spkLineBatch->Reset();
    if (m_bDebugContact)
        DrawLine(m_kDebugContactEnd, m_kDebugContactPoint, kRed);

    // The hull's faces at the current pose, as the collision world holds it.
    const Collision::ConvexHull* pkHull = m_pkHull->GetHull();
    if (pkHull)
    {
        const Wm3::Matrix3d kOrientation = GetOrientation();
        const Wm3::Vector3d kPosition = GetPosition();
        const Wm3::Vector3d kCenter(pkHull->m_kCenter);
        // The vertices are stored about the hull's centre, so the centre is added first and the
        // pose applied after.
        auto Corner = [&](int iIndex) {
            return kOrientation * (kCenter + Wm3::Vector3d(pkHull->m_akVertex[iIndex])) + kPosition;
        };
        for (int iFace = 0; iFace < pkHull->m_iFaceQuantity; ++iFace)
        {
            const Collision::ConvexHull::Face& rkFace = pkHull->m_akFace[iFace];
            const int iCount = rkFace.m_iIndexQuantity;
            // The modulo closes the outline: with 4 corners, corner 3 joins corner 0.
            for (int i = 0; i < iCount; ++i)
                DrawLine(Corner(rkFace.m_aiIndex[i]), Corner(rkFace.m_aiIndex[(i + 1) % iCount]), kGreen);
            // Only four-cornered faces show their normal, because the midpoint of corners 0 and 2
            // serves as the middle there; a triangle's would lie on an edge.
            if (iCount == 4)
            {
                const Wm3::Vector3d kMiddle = (Corner(rkFace.m_aiIndex[0]) + Corner(rkFace.m_aiIndex[2])) * 0.5;
                DrawLine(kMiddle, kMiddle + kOrientation * Wm3::Vector3d(rkFace.m_kNormal) * 0.5, kBlue);
            }
        }
    }

    // The contact triangles are used as they come, without the pose the hull needed.
    for (int i = 0; i < m_pkHull->GetContactQuantity(); ++i)
    {
        const Collision::Object::Contact& rkContact = m_pkHull->GetContact(i);
        Wm3::Vector3d akCorner[3];
        for (int j = 0; j < 3; ++j)
            akCorner[j] = Wm3::Vector3d(rkContact.m_akCorner[j]);
        for (int j = 0; j < 3; ++j)
            DrawLine(akCorner[j], akCorner[(j + 1) % 3], kWhite);
        const Wm3::Vector3d kCentroid = (akCorner[0] + akCorner[1] + akCorner[2]) * (1.0 / 3.0);
        DrawLine(kCentroid, kCentroid + Wm3::Vector3d(rkContact.m_kNormal), kBlue);
    }
}

void BikeP::DrawLine(const Wm3::Vector3d& rkStart, const Wm3::Vector3d& rkEnd, const Wm3::ColorRGB& rkColor)
{
    // Both ends arrive in world space and are stored in the scene node's own space, so the node's
    // transform brings them back to the same place.
    const Wm3::Transformation& rkWorld = GetSceneNode()->World;
    m_spkLineBatch->AddLine(rkWorld.ApplyInverse(Wm3::Vector3f(rkStart)), rkWorld.ApplyInverse(Wm3::Vector3f(rkEnd)),
                            rkColor);
}
