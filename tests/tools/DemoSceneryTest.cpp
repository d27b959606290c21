/*
 * Checks how much scenery a race scene of demo track 1 gets and how it degrades. Two tests load
 * the scene through LoadScenery, one at the four effects levels and one from copies of the
 * installation that each lack one file. They then count plants and instances with PlantsOf and
 * InstancesOf. The last test skips the view and drives RaceScenery directly with a configuration
 * of its own, to see how eco systems are ordered and what an unknown type leaves behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bx/physics/collision/System.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/xml/XmlParser.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/AlphaSpotEffect.h"
#include "platform/wm3/scene/AlphaState.h"
#include "platform/wm3/scene/BillboardNode.h"
#include "platform/wm3/scene/FogState.h"
#include "platform/wm3/scene/ZBufferState.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tools/DemoInstallation.h"
#include "tools/scenery_view/SceneryView.h"

namespace {

// The fog is expected to end 2 short of this, at 298.
constexpr float kViewDistance = 300.0f;

// Demo track 1's race scene at an effects level in the installation, its
// scenery grown round the fixed camera.
std::unique_ptr<SceneryView> LoadScenery(const std::string& rkDirectory, int iLevel, std::unique_ptr<Wm3::ArkSystem>& rpkSystem)
{
    // The system goes back to the caller because the view is loaded from it. Both callers declare
    // it before the view, so it is destroyed after the view.
    rpkSystem = std::make_unique<Wm3::ArkSystem>(rkDirectory.c_str(), nullptr);
    std::string kError;
    std::unique_ptr<SceneryView> pkView =
        SceneryView::Load(*rpkSystem, 1, iLevel, kViewDistance, SceneryView::CAMERA_FIXED, 16.0f / 9.0f, kError);
    // An ASSERT would not compile here, as it returns without a value. The failure is recorded
    // with the loader's error text, and the callers assert on the null they get back.
    EXPECT_NE(pkView, nullptr) << kError;
    if (pkView)
        pkView->Advance(1.0);
    return pkView;
}

// Sums the plants of both vegetation grids. A grid that does not exist counts as 0, so level 0
// without grids and level 3 with only grid B can be compared with the others.
int PlantsOf(const RaceScenery& rkScenery)
{
    int iPlants = 0;
    for (const Wm3::VegGrid* pkGrid : {rkScenery.GetVegGridA(), rkScenery.GetVegGridB()})
        iPlants += pkGrid ? pkGrid->GetPlantQuantity() : 0;
    return iPlants;
}

// Returns the used instances of the eco system with this name, or -1 when there is no grid of that
// name. The two are told apart on purpose: level 0 has no "trees" grid and gives -1, while a lost
// tree map leaves the grid in place and gives 0.
int InstancesOf(const RaceScenery& rkScenery, const char* acSystem)
{
    for (const std::unique_ptr<Wm3::EcoGrid>& rkGrid : rkScenery.GetEcoGrids())
    {
        if (rkGrid->GetNode()->GetName() == acSystem)
            return rkGrid->GetNode()->GetUsed();
    }
    return -1;
}

}  // namespace

TEST(DemoScenery, EachEffectsLevelGetsItsAmountsOfScenery)
{
    struct Level
    {
        int m_iLevel;
        bool m_bGridA, m_bGridB;
        // -1 stands for no such grid or no particles at this level.
        int m_iShrubs, m_iTrees, m_iParticles;
    };
    // Shrubs 20 to 60, trees 30 to 90 (AppConfig.xml).
    const Level akLevels[] = {{0, false, false, -1, -1, -1}, {1, true, true, 40, 60, 500},
                              {2, true, true, 60, 90, 1000}, {3, false, true, 20, 30, 400}};
    // Indexed by level number, so levels must stay within 0 to 3. The amounts do not rise with the
    // number: level 3 gets the low end of a range, 1 the middle and 2 the high end, for trees 30,
    // 60 and 90. The plant counts are compared in that same order after the loop.
    int aiPlants[4] = {};
    for (const Level& rkLevel : akLevels)
    {
        SCOPED_TRACE(rkLevel.m_iLevel);
        std::unique_ptr<Wm3::ArkSystem> pkSystem;
        std::unique_ptr<SceneryView> pkView = LoadScenery(GetInstalledDirectory(), rkLevel.m_iLevel, pkSystem);
        ASSERT_NE(pkView, nullptr);
        const RaceScene& rkScene = pkView->GetScene();
        const RaceScenery& rkScenery = rkScene.GetScenery();
        const auto* pkFog = static_cast<Wm3::FogState*>(rkScene.GetSceneRoot()->GetGlobalState(Wm3::GlobalState::FOG));
        ASSERT_NE(pkFog, nullptr);
        EXPECT_EQ(pkFog->End, kViewDistance - 2.0f);
        EXPECT_EQ(rkScenery.GetVegetationRoot() != nullptr, rkLevel.m_iLevel > 0);
        EXPECT_EQ(rkScenery.GetVegGridA() != nullptr, rkLevel.m_bGridA);
        EXPECT_EQ(rkScenery.GetVegGridB() != nullptr, rkLevel.m_bGridB);
        EXPECT_EQ(InstancesOf(rkScenery, "shrubs"), rkLevel.m_iShrubs);
        EXPECT_EQ(InstancesOf(rkScenery, "trees"), rkLevel.m_iTrees);
        aiPlants[rkLevel.m_iLevel] = PlantsOf(rkScenery);
        const Wm3::Particles* pkParticles = rkScenery.GetParticles();
        EXPECT_EQ(pkParticles ? pkParticles->GetQuantity() : -1, rkLevel.m_iParticles);
        // Level 0 has no vegetation, billboards or particles, and the checks below dereference
        // them.
        if (rkLevel.m_iLevel == 0)
            continue;
        // The trees are billboards: the billboard root, turned to the camera.
        ASSERT_NE(rkScenery.GetBillboardRoot(), nullptr);
        EXPECT_EQ(rkScenery.GetBillboardRoot()->GetName(), "trees");
        auto* pkTree = Wm3::DynamicCast<Wm3::BillboardNode>(rkScenery.GetBillboardRoot()->GetChild(0));
        ASSERT_NE(pkTree, nullptr);
        const Wm3::Vector3f kToCamera = pkView->GetCamera()->GetWorldLocation() - pkTree->World.GetTranslate();
        const Wm3::Vector3f kFacing = pkTree->World.GetRotate() * Wm3::Vector3f(0.0f, 0.0f, 1.0f);
        // The cosine of the angle between tree and camera, seen from above, must exceed 0.99,
        // which is about 8 degrees. With the camera 3 and 4 away in x and z the distance is 5, so
        // the dot product must pass 4.95. Height is left out, so a camera above the tree does not
        // spoil the result.
        EXPECT_GT(kFacing.X() * kToCamera.X() + kFacing.Z() * kToCamera.Z(), 0.99f * std::hypot(kToCamera.X(), kToCamera.Z()));
        // Vegetation fades out round the camera; dust is blended unsorted.
        EXPECT_NE(Wm3::DynamicCast<Wm3::AlphaSpotEffect>(rkScenery.GetVegGridB()->GetNode()->GetEffect()), nullptr);
        EXPECT_EQ(pkParticles->GetName(), "ParticlesSnow");
        EXPECT_EQ(pkParticles->GetParent(), rkScene.GetSceneRoot());
        EXPECT_TRUE(static_cast<Wm3::AlphaState*>(pkParticles->GetGlobalState(Wm3::GlobalState::ALPHA))->BlendEnabled);
        // Unsorted blended dust must not write depth, or a near particle drawn first would hide
        // those behind it.
        EXPECT_FALSE(static_cast<Wm3::ZBufferState*>(pkParticles->GetGlobalState(Wm3::GlobalState::ZBUFFER))->Writable);
        // The bikes' emitters join the particles' system.
        EXPECT_EQ(rkScene.GetParticleSystem()->GetForceQuantity(), 3);
    }
    // Only the order of the plant counts is fixed, not their values: none at level 0, then levels
    // 3, 1 and 2 rising.
    EXPECT_EQ(aiPlants[0], 0);
    EXPECT_GT(aiPlants[3], 0);
    EXPECT_GT(aiPlants[1], aiPlants[3]);
    EXPECT_GT(aiPlants[2], aiPlants[1]);
}

// Removes one file per case from a fresh copy of the installation and loads the scene at level 1,
// where both grids, dust, 40 shrubs and 60 trees are expected. The view must still load, the log
// must name the loss, and only the dependent part may change.
TEST(DemoScenery, AMissingPictureOrMapIsLoggedAndLeavesOutOnlyWhatNeedsIt)
{
    struct Missing
    {
        const char* m_acFile;
        const char* m_acLog;
        // Whether plants grow, whether grid B's node has an effect, and whether there are dust
        // particles.
        bool m_bGrids, m_bSpot, m_bDust;
        int m_iTrees;
    };
    const Missing akCases[] = {
        {"textures/forest/veg.png", "no vegetation without its map textures/forest/veg.png", false, false, true, 60},
        {"scene/veg.wmof", "missing vegetation prototypes", false, false, true, 60},
        {"textures/alphaspot.png", "missing image textures\\alphaspot.png", true, false, false, 60},
        {"textures/dust.dds", "no dust particles without textures\\dust.dds", true, true, false, 60},
        {"textures/forest/eco_trees.png", "textures/forest/eco_trees.png", true, true, true, 0},
        {"textures/forest/groundshademap.jpg", "textures/forest/groundshademap.jpg", true, true, true, 60},
    };
    for (const Missing& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_acFile);
        // Made anew for each case, so removals do not add up. Being declared first, it outlives
        // the system and the view that read from it.
        ScratchDirectory kScratch;
        std::filesystem::copy(GetInstalledDirectory(), kScratch.GetPath(), std::filesystem::copy_options::recursive);
        // remove returns false for a file that was not there, so a misspelt path in the table
        // fails here instead of testing an intact copy.
        ASSERT_TRUE(std::filesystem::remove(kScratch / rkCase.m_acFile));
        // Must exist before the load, whose messages it is to catch.
        LogCapture kLog;
        std::unique_ptr<Wm3::ArkSystem> pkSystem;
        std::unique_ptr<SceneryView> pkView = LoadScenery(kScratch.GetPath(), 1, pkSystem);
        ASSERT_NE(pkView, nullptr);
        EXPECT_TRUE(kLog.Contains(rkCase.m_acLog));
        const RaceScenery& rkScenery = pkView->GetScene().GetScenery();
        EXPECT_EQ(PlantsOf(rkScenery) > 0, rkCase.m_bGrids);
        // Without the vegetation map or prototypes there may be no grid B to ask for its effect.
        if (rkScenery.GetVegGridB())
        {
            EXPECT_EQ(rkScenery.GetVegGridB()->GetNode()->GetEffect() != nullptr, rkCase.m_bSpot);
        }
        EXPECT_EQ(rkScenery.GetParticles() != nullptr, rkCase.m_bDust);
        EXPECT_EQ(InstancesOf(rkScenery, "trees"), rkCase.m_iTrees);
        EXPECT_EQ(InstancesOf(rkScenery, "shrubs"), 40);
    }
}

TEST(DemoScenery, EcoSystemsOfUnknownTypeStayEmptyAndTheLastBillboardsRootTheBillboards)
{
    // Track 1's scene and terrain with eco systems of our own: two of
    // billboards, one of an unknown type with two groups.
    const std::string kConfig =
        "<appconfig><tracks><track id=\"1\"><eco>"
        "<system id=\"first\" type=\"billboards\" mincount=\"4\" maxcount=\"8\" tmpinstancearea=\"1\" "
        "modelfile=\"scene/eco_trees\" map=\"textures/forest/eco_trees.png\" mapmesh=\"terrainmap_shape\" "
        "insert_position=\"0\"><group/></system>"
        "<system id=\"odd\" type=\"fanflags\" mincount=\"4\" maxcount=\"8\" tmpinstancearea=\"1\" "
        "modelfile=\"scene/eco_trees\" map=\"textures/forest/eco_trees.png\" mapmesh=\"terrainmap_shape\" "
        "insert_position=\"0\"><group/><group/></system>"
        "<system id=\"second\" type=\"billboards\" mincount=\"4\" maxcount=\"8\" tmpinstancearea=\"1\" "
        "modelfile=\"scene/eco_trees\" map=\"textures/forest/eco_trees.png\" mapmesh=\"terrainmap_shape\" "
        "insert_position=\"0\"><group/></system>"
        "</eco></track></tracks></appconfig>";
    // The track id given here, the id in the text above and the context's m_iTrack below must
    // agree on 1.
    const BxAppConfig kAppConfig(Wm3::ParseXmlDocument(kConfig.data(), kConfig.size(), "AppConfig.xml"), 1, "en");
    const DemoTrack kTrack = LoadDemoTracks().front();
    ASSERT_EQ(kTrack.m_iId, 1);
    Wm3::Stream kScene;
    ASSERT_TRUE(LoadDemoObjects("scene/forest/scene", kScene));
    Wm3::Node* pkRoot = Wm3::DynamicCast<Wm3::Node>(kScene.GetObjectAt(0));
    ASSERT_NE(pkRoot, nullptr);
    const std::unique_ptr<Collision::System> pkEnvironment = BuildTrackWorld(*kTrack.m_spkEnvironmentSoup);

    // Declared after the configuration, scene and collision world that the context points to, so
    // it is destroyed before them.
    RaceScenery kScenery;
    RaceScenery::Context kContext;
    kContext.m_pkFiles = &GetInstalledFiles();
    kContext.m_pkAppConfig = &kAppConfig;
    kContext.m_iTrack = 1;
    kContext.m_kTextureDirectory = "textures/forest/";
    kContext.m_iEffectsLevel = 1;
    kContext.m_fViewDistance = 300.0f;
    kContext.m_pkSceneRoot = pkRoot;
    kContext.m_pkEnvironmentWorld = pkEnvironment.get();
    LogCapture kLog;
    kScenery.InitScene(kContext);
    // One message per group, not per system: "odd" has two groups and is logged twice.
    EXPECT_EQ(kLog.Count("RaceMode::InitScene: unknown eco group type: fanflags"), 2u);
    // Every system gets its grid; each inserted at 0, the last is first.
    ASSERT_EQ(kScenery.GetEcoGrids().size(), 3u);
    // Inserting "first", "odd" and "second" at position 0 in turn leaves the children in reverse
    // order. The list of grids keeps the order of the configuration, so "odd" is at index 1 there.
    EXPECT_EQ(pkRoot->GetChild(0)->GetName(), "second");
    EXPECT_EQ(kScenery.GetBillboardRoot(), pkRoot->GetChild(0));
    EXPECT_EQ(kScenery.GetEcoGrids()[1]->GetNode()->GetName(), "odd");
    // The minimum count of 4 is not filled for an unknown type.
    EXPECT_EQ(kScenery.GetEcoGrids()[1]->GetNode()->GetUsed(), 0);
    // Without the loading state there are no models: "stays empty" is logged.
    EXPECT_TRUE(kLog.Contains("eco system first has no model scene/eco_trees"));
}
