/*
 * Grows vegetation round a camera and checks the plants by reading the vertices of the cell
 * meshes. The fixture builds a map, a ground, a track strip and one prototype plant, and each test
 * makes its own VegGrid from them. The grid follows the camera only when Update is called, so a
 * test moves the camera first and updates then. Since plants are merged into one mesh per cell,
 * they are told apart by their three vertices each.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/arbor/file/FileIO.h"
#include "platform/arbor/scenery/FeatureMap.h"
#include "platform/arbor/scenery/VegGrid.h"
#include "platform/wm3/scene/MaterialState.h"
#include "platform/wm3/scene/PerspectiveCamera.h"
#include "tests/platform/arbor/scenery/SceneryFixtures.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// Vegetation everywhere over x, z in -100 .. 100 (a map of 2 x 2 pixels),
// ground at 1, a track strip |x| < 5, one prototype: a small upright
// triangle in a known colour.
class VegetationGround : public testing::Test
{
protected:
    // The files take their path from the scratch directory, so m_kScratch must stay declared
    // before m_kFiles.
    VegetationGround()
        : m_kFiles(m_kScratch.GetPath().c_str(), Wm3::FileIO::Storage::PLAIN), m_kGround(1.0f), m_kTrack(1.0f, 5.0f)
    {
        WritePicture(m_kScratch / "veg.png", 2, {255, 255, 255, 255});
        m_spkMesh = MakeGroundMesh(-100.0f, -100.0f, 100.0f, 100.0f);
        m_pkMap = std::make_unique<Wm3::FeatureMap>("veg.png", &m_kFiles, m_spkMesh);
        m_spkPrototypes = new Wm3::Node;
        // The first two vertices are the base, with its middle at the origin. The test below
        // relies on this order to find where a plant stands.
        auto* pkPlant = new Wm3::TriMesh({Wm3::Vector3f(-0.2f, 0, 0), Wm3::Vector3f(0.2f, 0, 0), Wm3::Vector3f(0, 0.5f, 0)},
                                         {0, 1, 2});
        auto* pkMaterial = new Wm3::MaterialState;
        pkMaterial->Diffuse = Wm3::ColorRGBA(0.2f, 0.6f, 0.1f, 1.0f);
        pkPlant->SetGlobalState(pkMaterial);
        m_spkPrototypes->AttachChild(pkPlant);
    }

    void MoveCamera(float fX, float fZ)
    {
        m_spkCamera->SetLocation(Wm3::Vector3f(fX, 3.0f, fZ));
        // SetLocation alone is not enough: this brings the camera's world position up to date
        // before a grid reads it.
        m_spkCamera->UpdateGS(0.0, true);
    }

    ScratchDirectory m_kScratch;
    Wm3::FileIO m_kFiles;
    GroundPlane m_kGround;
    GroundPlane m_kTrack;
    Wm3::Pointer<Wm3::TriMesh> m_spkMesh;
    std::unique_ptr<Wm3::FeatureMap> m_pkMap;
    Wm3::Pointer<Wm3::Node> m_spkPrototypes;
    Wm3::Pointer<Wm3::PerspectiveCamera> m_spkCamera = new Wm3::PerspectiveCamera;
};

}  // namespace

TEST_F(VegetationGround, CellsGrowRoundTheCameraOffTheTrackOnTheGroundAndGoWhenItLeaves)
{
    Wm3::VegGrid kGrid(m_spkPrototypes, &m_kTrack, &m_kGround, m_pkMap.get(), nullptr, 2, 40.0f);
    MoveCamera(0.0f, 0.0f);
    kGrid.Update(m_spkCamera);
    const int iPlants = kGrid.GetPlantQuantity();
    EXPECT_GT(iPlants, 100);
    // Taken once and used again after later updates, so the grid has to keep the same node.
    Wm3::Node* pkNode = kGrid.GetNode();
    int iMeshes = 0;
    for (int i = 0; i < pkNode->GetQuantity(); ++i)
    {
        auto* pkCell = static_cast<Wm3::TriMesh*>(pkNode->GetChild(i));
        // The node can have empty slots, so its quantity is not the number of cells.
        if (!pkCell)
            continue;
        ++iMeshes;
        const std::vector<Wm3::Vector3f>& rkVertices = pkCell->GetVertices();
        ASSERT_EQ(pkCell->GetEffect()->Colors.size(), rkVertices.size());
        EXPECT_FLOAT_EQ(pkCell->GetEffect()->Colors[0].G(), 0.6f) << "no shade map: the prototype's colour";
        for (size_t v = 0; v < rkVertices.size(); v += 3)
        {
            // Each plant's base stands on the ground, off the track, in range.
            const Wm3::Vector3f kBase = (rkVertices[v] + rkVertices[v + 1]) * 0.5f;
            EXPECT_NEAR(kBase.Y(), 1.0f, 1e-4f);
            // The track is hit where |x| is below 5, so a base at exactly 5 is allowed.
            EXPECT_GE(std::fabs(kBase.X()), 5.0f);
            // The bound is 40 + 2 * 5 = 50, so plants may stand somewhat beyond the view distance.
            EXPECT_LT(std::hypot(kBase.X(), kBase.Z()), 40.0f + 2.0f * 40.0f / 8.0f);
        }
    }
    EXPECT_GT(iMeshes, 4);

    // Far away there is no vegetation map: the cells go, none grow.
    MoveCamera(1000.0f, 0.0f);
    // The map ends at x 100, far outside the distance of 40 round this camera.
    kGrid.Update(m_spkCamera);
    EXPECT_EQ(kGrid.GetPlantQuantity(), 0);
    EXPECT_EQ(pkNode->GetUsed(), 0);
    // Back again, the same plants grow.
    MoveCamera(0.0f, 0.0f);
    kGrid.Update(m_spkCamera);
    // Growing has to be repeatable: the cells were removed in between and must come back with as
    // many plants.
    EXPECT_EQ(kGrid.GetPlantQuantity(), iPlants);
}

TEST_F(VegetationGround, DensityScalesThePlants)
{
    // From here a distance of 30 stays inside the map on all sides, so its edge does not cut into
    // the counts.
    MoveCamera(30.0f, 20.0f);
    int aiPlants[3] = {};
    for (int iDensity = 1; iDensity <= 3; ++iDensity)
    {
        // A new grid for each density, so no cells of the previous one are counted.
        Wm3::VegGrid kGrid(m_spkPrototypes, &m_kTrack, &m_kGround, m_pkMap.get(), nullptr, iDensity, 30.0f);
        kGrid.Update(m_spkCamera);
        aiPlants[iDensity - 1] = kGrid.GetPlantQuantity();
    }
    // The plants are placed by chance, so the counts are only roughly in proportion. If density 1
    // gave 90 plants, density 2 could give 150 to 210 and density 3 from 225 to 315.
    EXPECT_NEAR(aiPlants[1], 2 * aiPlants[0], aiPlants[0] / 3);
    EXPECT_NEAR(aiPlants[2], 3 * aiPlants[0], aiPlants[0] / 2);
}
