/*
 * Keeps a ring of vegetation cells round the camera and turns each cell's plants into one mesh.
 * Update first drops the cells that have fallen behind, then asks BuildCell for the missing ones
 * and attaches their meshes to the grid's node. BuildCell reads only the maps, worlds and
 * prototypes and changes no member, so the map of cells is Update's alone to alter. Call Update
 * whenever the camera has moved; Bind may come before or after cells exist.
 */
#include "platform/arbor/scenery/VegGrid.h"

#include <algorithm>
#include <vector>

#include "base/random/Random.h"
#include "platform/arbor/scenery/FeatureMap.h"
#include "platform/arbor/scenery/SegmentCollider.h"
#include "platform/wm3/math/Matrix3.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/Camera.h"
#include "platform/wm3/scene/MaterialState.h"
#include "platform/wm3/scene/TriMesh.h"

namespace Wm3 {

namespace {

// A range of 200 gives cells 25 wide.
constexpr int kCellsAcrossRange = 8;
constexpr int kCandidatesPerDensity = 16;
// Ground is sought on a vertical segment from this height down to its negative, so surfaces
// outside that span are not found.
constexpr float kGroundTop = 10000.0f;

}  // namespace

// The cell size is held at 1 or more: a range of 4 would give 0.5 and gets 1. Update divides by
// it, so it must not reach zero.
VegGrid::VegGrid(Node* pkPrototypes, const SegmentCollider* pkTrack, const SegmentCollider* pkEnvironment,
                 const FeatureMap* pkVegetation, const FeatureMap* pkShade, int iDensity, float fRange)
    : m_spkNode(new Node), m_spkPrototypes(pkPrototypes), m_pkTrack(pkTrack), m_pkEnvironment(pkEnvironment),
      m_pkVegetation(pkVegetation), m_pkShade(pkShade), m_iDensity(iDensity), m_fRange(fRange),
      m_fCellSize(std::max(fRange / kCellsAcrossRange, 1.0f)), m_pkRenderer(nullptr)
{
    m_spkNode->SetName("VegGrid");
    // Plants are lit as they are coloured: a white material under their
    // vertex colours.
    auto* pkMaterial = new MaterialState;
    pkMaterial->Diffuse = ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
    pkMaterial->Ambient = ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
    m_spkNode->SetGlobalState(pkMaterial);
}

VegGrid::~VegGrid() = default;

// Reaches the meshes attached now; the renderer is kept so that Update can bind those built later.
void VegGrid::Bind(Renderer* pkRenderer, Sound::SoundRenderer* pkSoundRenderer)
{
    m_pkRenderer = pkRenderer;
    m_spkNode->Bind(pkRenderer, pkSoundRenderer);
}

int VegGrid::GetPlantQuantity() const
{
    int iPlants = 0;
    for (const auto& rkCell : m_kCells)
        iPlants += rkCell.second.m_iPlants;
    return iPlants;
}

void VegGrid::Update(const Camera* pkCamera)
{
    // The track world and the shade map may be null; without the others nothing can be placed.
    if (!pkCamera || !m_spkPrototypes || !m_pkVegetation || !m_pkEnvironment)
        return;
    const Vector3f kEye = pkCamera->GetWorldLocation();
    // Floor, not a bare cast, keeps negative coordinates in the right cell: with cells 25 wide, x
    // = -10 belongs to cell -1, while truncation would give 0.
    const int iCentreX = static_cast<int>(Mathf::Floor(kEye.X() / m_fCellSize));
    const int iCentreZ = static_cast<int>(Mathf::Floor(kEye.Z() / m_fCellSize));
    // Cells are dropped one cell width further out than they are filled. With range 200 and cells
    // of 25, a centre is filled up to 200 and dropped beyond 225, so a camera swaying at the edge
    // does not rebuild the same cell again and again.
    const float fReach = m_fRange + m_fCellSize;
    bool bChanged = false;
    for (auto kIt = m_kCells.begin(); kIt != m_kCells.end();)
    {
        const float fX = (static_cast<float>(kIt->first.first) + 0.5f) * m_fCellSize - kEye.X();
        const float fZ = (static_cast<float>(kIt->first.second) + 0.5f) * m_fCellSize - kEye.Z();
        if (fX * fX + fZ * fZ > fReach * fReach)
        {
            // The node holds the mesh too, so erasing the cell alone would leave its plants in the
            // scene.
            if (kIt->second.m_spkMesh)
                m_spkNode->DetachChild(kIt->second.m_spkMesh);
            kIt = m_kCells.erase(kIt);
            bChanged = true;
        }
        else
            ++kIt;
    }
    // One cell more than the range spans, because the camera can stand anywhere within its own
    // cell; the distance test below trims the square to a circle.
    const int iCells = kCellsAcrossRange + 1;
    for (int j = -iCells; j <= iCells; ++j)
    {
        for (int i = -iCells; i <= iCells; ++i)
        {
            const CellKey kKey(iCentreX + i, iCentreZ + j);
            const float fX = (static_cast<float>(kKey.first) + 0.5f) * m_fCellSize - kEye.X();
            const float fZ = (static_cast<float>(kKey.second) + 0.5f) * m_fCellSize - kEye.Z();
            if (fX * fX + fZ * fZ > m_fRange * m_fRange || m_kCells.count(kKey))
                continue;
            const Cell kCell = BuildCell(kKey);
            // Cells without plants are stored as well, or they would be built anew at each update.
            m_kCells[kKey] = kCell;
            TriMesh* pkMesh = kCell.m_spkMesh;
            if (!pkMesh)
                continue;
            m_spkNode->AttachChild(pkMesh);
            if (m_pkRenderer)
                pkMesh->Bind(m_pkRenderer, nullptr);
            bChanged = true;
        }
    }
    if (bChanged)
    {
        m_spkNode->UpdateGS(-Mathd::MAX_REAL, true);
        m_spkNode->UpdateRS();
    }
}

VegGrid::Cell VegGrid::BuildCell(const CellKey& rkKey) const
{
    std::vector<const TriMesh*> kPrototypes;
    for (int i = 0; i < m_spkPrototypes->GetQuantity(); ++i)
    {
        if (const TriMesh* pkMesh = DynamicCast<TriMesh>(m_spkPrototypes->GetChild(i)))
            kPrototypes.push_back(pkMesh);
    }
    if (kPrototypes.empty())
        return Cell();
    // The seed depends on the key alone. Unsigned arithmetic lets negative keys and large products
    // wrap in a defined way.
    Random kRandom(static_cast<unsigned int>(rkKey.first) * 73856093u ^ static_cast<unsigned int>(rkKey.second) * 19349663u);
    std::vector<Vector3f> kVertices;
    std::vector<int> kIndices;
    std::vector<ColorRGBA> kColors;
    int iPlants = 0;
    for (int c = 0; c < kCandidatesPerDensity * m_iDensity; ++c)
    {
        // All random values of a candidate are drawn before any test, so a rejected one uses up as
        // many as a planted one and later candidates keep their places. Changing the order or
        // number of draws changes every cell.
        const float fX = (static_cast<float>(rkKey.first) + static_cast<float>(kRandom.GetDouble())) * m_fCellSize;
        const float fZ = (static_cast<float>(rkKey.second) + static_cast<float>(kRandom.GetDouble())) * m_fCellSize;
        const double dDraw = kRandom.GetDouble() * 255.0;
        const TriMesh* pkPrototype = kPrototypes[kRandom.Next() % kPrototypes.size()];
        const float fAngle = static_cast<float>(kRandom.GetDouble()) * 2.0f * Mathf::PI;
        const float fScale = 1.0f + static_cast<float>(kRandom.GetDouble());
        Vector3f kGround;
        // The map test comes first and spares the two segment searches. The environment search
        // must stay last, since its hit is the point the plant stands on.
        if (m_pkVegetation->GetFeature(fX, fZ) <= dDraw ||
            (m_pkTrack && m_pkTrack->FindGround(fX, fZ, kGroundTop, -kGroundTop, kGround)) ||
            !m_pkEnvironment->FindGround(fX, fZ, kGroundTop, -kGroundTop, kGround))
            continue;
        // A shade of 51 gives 0.5 + 0.5 * 51 / 255 = 0.6; with no valid map the colour is
        // unchanged.
        const float fShade = m_pkShade && m_pkShade->IsValid() ? 0.5f + 0.5f * static_cast<float>(m_pkShade->GetFeature(fX, fZ)) / 255.0f : 1.0f;
        const auto* pkMaterial = static_cast<const MaterialState*>(pkPrototype->GetGlobalState(GlobalState::MATERIAL));
        const ColorRGBA kBase = pkMaterial ? pkMaterial->Diffuse : ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
        const ColorRGBA kColor(kBase.R() * fShade, kBase.G() * fShade, kBase.B() * fShade, 1.0f);
        const Matrix3f kTurn = Matrix3f::FromAxisAngle(Vector3f(0.0f, 1.0f, 0.0f), fAngle);
        // Prototype indices count from 0, so they are shifted by the vertices already in the cell:
        // after a first plant of 12 vertices, the second one's index 0 becomes 12.
        const int iFirst = static_cast<int>(kVertices.size());
        for (const Vector3f& rkVertex : pkPrototype->GetVertices())
        {
            kVertices.push_back(kTurn * (rkVertex * fScale) + kGround);
            kColors.push_back(kColor);
        }
        for (int iIndex : pkPrototype->GetIndices())
            kIndices.push_back(iFirst + iIndex);
        ++iPlants;
    }
    Cell kCell;
    if (iPlants == 0)
        return kCell;
    kCell.m_spkMesh = new TriMesh(std::move(kVertices), std::move(kIndices));
    kCell.m_spkMesh->SetName("VegCell");
    Effect* pkEffect = new Effect;
    pkEffect->Colors = std::move(kColors);
    kCell.m_spkMesh->SetEffect(pkEffect);
    kCell.m_iPlants = iPlants;
    return kCell;
}

}  // namespace Wm3
