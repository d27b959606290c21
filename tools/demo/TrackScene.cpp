/*
 * Assembles the track's drawable meshes under one root node, which the caller receives in a smart
 * pointer. Terrain, road, verges and walls go through one helper that gives a mesh its name and
 * flat colour; the road and verges then also get a texture effect.
 */
#include "tools/demo/TrackScene.h"

#include "platform/wm3/scene/MaterialState.h"
#include "platform/wm3/scene/TriMesh.h"
#include "tools/demo/TrackTextures.h"

namespace {

Wm3::TriMesh* MakeMesh(const char* acName, const TriangleSet& rkSet, const Wm3::ColorRGBA& rkColour)
{
    auto* pkMesh = new Wm3::TriMesh(rkSet.GetVertices(), rkSet.GetIndices());
    pkMesh->SetName(acName);
    auto* pkMaterial = new Wm3::MaterialState;
    // The same colour serves both terms, so shaded and directly lit parts keep one hue.
    pkMaterial->Diffuse = rkColour;
    pkMaterial->Ambient = rkColour;
    pkMesh->SetGlobalState(pkMaterial);
    return pkMesh;
}

}  // namespace

Wm3::Pointer<Wm3::Node> BuildTrackScene(const char* acName, const TrackSurface& rkSurface,
                                        const TriangleSet& rkTerrain, const MapFrame& rkFrame)
{
    Wm3::Pointer<Wm3::Node> spkRoot = new Wm3::Node;
    spkRoot->SetName(acName);
    spkRoot->AttachChild(MakeMesh("worldShape", rkTerrain, Wm3::ColorRGBA(0.35f, 0.5f, 0.25f, 1.0f)));

    const float fX0 = static_cast<float>(rkFrame.m_iX0);
    const float fZ0 = static_cast<float>(rkFrame.m_iZ0);
    const float fX1 = static_cast<float>(rkFrame.m_iX0 + rkFrame.m_iWidth);
    const float fZ1 = static_cast<float>(rkFrame.m_iZ0 + rkFrame.m_iHeight);
    // A rectangle at height 0, spanning the frame's width and height in world units from its
    // corner. Both triangles are wound so that their normals point up.
    auto* pkMap = new Wm3::TriMesh({Wm3::Vector3f(fX0, 0, fZ0), Wm3::Vector3f(fX0, 0, fZ1),
                                    Wm3::Vector3f(fX1, 0, fZ1), Wm3::Vector3f(fX1, 0, fZ0)},
                                   {0, 1, 2, 0, 2, 3});
    pkMap->SetName("terrainmap_shape");
    // The map mesh only carries the feature maps' frame; it is never drawn.
    pkMap->ForceCull = true;
    spkRoot->AttachChild(pkMap);

    Wm3::TriMesh* pkRoad = MakeMesh("track0Shape", rkSurface.m_kRoad, Wm3::ColorRGBA(0.45f, 0.42f, 0.38f, 1.0f));
    // The effect is made from the mesh's own vertices, so the mesh has to exist first.
    pkRoad->SetEffect(MakeTrackEffect(TrackTexturing::ROAD, pkRoad->GetVertices()));
    spkRoot->AttachChild(pkRoad);
    Wm3::TriMesh* pkVerges = MakeMesh("track1Shape", rkSurface.m_kVerges, Wm3::ColorRGBA(0.3f, 0.55f, 0.2f, 1.0f));
    pkVerges->SetEffect(MakeTrackEffect(TrackTexturing::VERGES, pkVerges->GetVertices()));
    spkRoot->AttachChild(pkVerges);
    spkRoot->AttachChild(MakeMesh("track_wallsShape", rkSurface.m_kWalls, Wm3::ColorRGBA(0.55f, 0.4f, 0.25f, 1.0f)));
    return spkRoot;
}
