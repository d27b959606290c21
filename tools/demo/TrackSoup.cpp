/*
 * Converts triangle sets into collision soups. Each soup first gets its material names, then its
 * sets one after another, with vertex indices shifted to where each set begins and bounding boxes
 * computed along the way. Triangle order matters, because each box covers a run of consecutive
 * triangles.
 */
#include "tools/demo/TrackSoup.h"

#include <algorithm>

#include "bx/physics/collision/PhysMaterial.h"

namespace {

// Triangles per outline box: a hundred metres (fifty segments) of two quads
// side by side.
constexpr int kTrianglesPerBox = 50 * 4;

// The names are added in table order because AddSet passes a triangle's surface value as its
// material index.
Wm3::Pointer<Collision::PolySoup> MakeSoup(const char* acName)
{
    Wm3::Pointer<Collision::PolySoup> spkSoup = new Collision::PolySoup;
    spkSoup->SetName(acName);
    const PhysMaterial* akTable = PhysMaterial::GetTable();
    for (int i = 0; i < PhysMaterial::TABLE_QUANTITY; ++i)
        spkSoup->AddMaterialName(akTable[i].GetName());
    return spkSoup;
}

// Adds the set's vertices and triangles, and one box around each run of
// iPerBox triangles.
void AddSet(Collision::PolySoup& rkSoup, const TriangleSet& rkSet, int iPerBox)
{
    // A set's indices count from its own first vertex. If the soup already holds 300 vertices,
    // index 5 of this set becomes 305.
    const unsigned int uiFirst = static_cast<unsigned int>(rkSoup.GetVertexQuantity());
    for (const Wm3::Vector3f& rkVertex : rkSet.GetVertices())
        rkSoup.AddVertex(rkVertex);
    const std::vector<Wm3::Vector3f>& rkVertices = rkSet.GetVertices();
    const int iTriangles = static_cast<int>(rkSet.GetTriangles().size());
    // The last run may be shorter: 450 triangles at 200 per box give boxes over 200, 200 and 50.
    // An empty set adds no box.
    for (int t0 = 0; t0 < iTriangles; t0 += iPerBox)
    {
        // The box starts at a corner of the run's first triangle; starting from the origin would
        // stretch it to include a place the run may not touch.
        const Wm3::Vector3f& rkStart = rkVertices[static_cast<size_t>(rkSet.GetTriangles()[static_cast<size_t>(t0)][0])];
        Collision::BoundingBox kBox{rkStart, rkStart};
        for (int t = t0; t < std::min(iTriangles, t0 + iPerBox); ++t)
        {
            const auto& rkTriangle = rkSet.GetTriangles()[static_cast<size_t>(t)];
            for (int iVertex : rkTriangle)
            {
                kBox.m_kMin = Collision::ComponentMin(kBox.m_kMin, rkVertices[static_cast<size_t>(iVertex)]);
                kBox.m_kMax = Collision::ComponentMax(kBox.m_kMax, rkVertices[static_cast<size_t>(iVertex)]);
            }
            rkSoup.AddTriangle(uiFirst + static_cast<unsigned int>(rkTriangle[0]),
                               uiFirst + static_cast<unsigned int>(rkTriangle[1]),
                               uiFirst + static_cast<unsigned int>(rkTriangle[2]),
                               static_cast<int>(rkSet.GetSurfaces()[static_cast<size_t>(t)]));
        }
        rkSoup.AddBox(kBox);
    }
}

}  // namespace

Wm3::Pointer<Collision::PolySoup> BuildTrackSoup(const TrackSurface& rkSurface)
{
    Wm3::Pointer<Collision::PolySoup> spkSoup = MakeSoup("track_soup");
    AddSet(*spkSoup, rkSurface.m_kRoad, kTrianglesPerBox);
    AddSet(*spkSoup, rkSurface.m_kVerges, kTrianglesPerBox);
    AddSet(*spkSoup, rkSurface.m_kWalls, kTrianglesPerBox);
    return spkSoup;
}

Wm3::Pointer<Collision::PolySoup> BuildEnvironmentSoup(const TriangleSet& rkTerrain)
{
    Wm3::Pointer<Collision::PolySoup> spkSoup = MakeSoup("environment_soup");
    // A run as long as the whole set yields a single box. For an empty terrain the step would be
    // 0, but the loop in AddSet then ends before its first pass.
    AddSet(*spkSoup, rkTerrain, static_cast<int>(rkTerrain.GetTriangles().size()));
    return spkSoup;
}
