/*
 * Spreads copies of a small model over a square of ground and checks where they stand, how far
 * apart they are and how they react to a camera. Spread builds the whole chain of picture, feature
 * map, ground, system and group, and returns only the node with the placed instances. The first
 * test examines that node directly; the second puts an EcoGrid over it and compares the culling
 * and the turning with values worked out from the camera's position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/arbor/file/FileIO.h"
#include "platform/arbor/scenery/EcoBillboardsGroup.h"
#include "platform/arbor/scenery/EcoCompoundsGroup.h"
#include "platform/arbor/scenery/EcoGrid.h"
#include "platform/arbor/scenery/EcoSystem.h"
#include "platform/arbor/scenery/FeatureMap.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/BillboardNode.h"
#include "platform/wm3/scene/PerspectiveCamera.h"
#include "platform/wm3/scene/RegisterSceneFactories.h"
#include "tests/platform/arbor/scenery/SceneryFixtures.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// Spreads iQuantity instances of the kind's group over 100 x 100 m of
// ground at height 2.
Wm3::Pointer<Wm3::Node> Spread(const char* acId, bool bBillboards, int iQuantity, float fArea, bool bGroup = true)
{
    // Instances are copies of the model through the object streams.
    Wm3::RegisterSceneFactories();
    ScratchDirectory kScratch;
    // Four pixels of full value in two rows make the whole square a feature, so the map rules out
    // no place in it.
    WritePicture(kScratch / "eco.png", 2, {255, 255, 255, 255});
    const Wm3::FileIO kFiles(kScratch.GetPath().c_str(), Wm3::FileIO::Storage::PLAIN);
    Wm3::FeatureMap kMap("eco.png", &kFiles, MakeGroundMesh(0.0f, 0.0f, 100.0f, 100.0f));
    // A feature map gives no sample points until its distribution is calculated, so this has to
    // come before Populate.
    kMap.CalculateDistribution();
    const GroundPlane kGround(2.0f);
    Wm3::EcoSystem kSystem(acId);
    Wm3::Pointer<Wm3::Node> spkModel = new Wm3::Node;
    spkModel->AttachChild(MakeGroundMesh(-1.0f, -1.0f, 1.0f, 1.0f));
    if (bGroup)
    {
        std::unique_ptr<Wm3::EcoGroup> pkGroup;
        if (bBillboards)
            pkGroup = std::make_unique<Wm3::EcoBillboardsGroup>();
        else
            pkGroup = std::make_unique<Wm3::EcoCompoundsGroup>();
        // Init needs the group and the system's random source, so it runs before ownership of the
        // group moves to the system.
        pkGroup->Init(nullptr, spkModel, kSystem.GetRandom());
        kSystem.RegisterEcoGroup(std::move(pkGroup));
    }
    // Everything else built here ends with this call; the returned node has to stand on its own.
    return kSystem.Populate(iQuantity, &kMap, &kGround, fArea, 2);
}

}  // namespace

TEST(EcoSystem, PlacesItsInstancesOnTheGroundApartByTheirArea)
{
    const float fArea = 12.0f;
    Wm3::Pointer<Wm3::Node> spkNode = Spread("shrubs", false, 40, fArea);
    EXPECT_EQ(spkNode->GetName(), "shrubs");
    ASSERT_EQ(spkNode->GetUsed(), 40);
    // Each instance is given a circle of fArea, with radius sqrt(fArea / pi), and two circles that
    // touch have their centres two radii apart. For 12 that is 2 * 1.954, about 3.91.
    const float fApart = 2.0f * std::sqrt(fArea / Wm3::Mathf::PI);
    for (int i = 0; i < spkNode->GetQuantity(); ++i)
    {
        Wm3::Spatial* pkInstance = spkNode->GetChild(i);
        EXPECT_FALSE(pkInstance->IsDerived(Wm3::BillboardNode::TYPE));
        const Wm3::Vector3f kPlace = pkInstance->Local.GetTranslate();
        EXPECT_FLOAT_EQ(kPlace.Y(), 2.0f);
        EXPECT_TRUE(kPlace.X() >= 0.0f && kPlace.X() < 100.0f && kPlace.Z() >= 0.0f && kPlace.Z() < 100.0f);
        // Compares each pair once: 780 pairs for 40 instances.
        for (int j = 0; j < i; ++j)
            EXPECT_GE((spkNode->GetChild(j)->Local.GetTranslate() - kPlace).Length(), fApart);
    }
    // The same id spreads the same way.
    Wm3::Pointer<Wm3::Node> spkAgain = Spread("shrubs", false, 40, fArea);
    EXPECT_EQ(spkAgain->GetChild(7)->Local.GetTranslate(), spkNode->GetChild(7)->Local.GetTranslate());
    // Without groups nothing is placed; where room runs out fewer are.
    EXPECT_EQ(Spread("shrubs", false, 40, fArea, false)->GetUsed(), 0);
    // 400 instances of 200 each would need 80000, eight times the 10000 square metres there are.
    EXPECT_LT(Spread("shrubs", false, 400, 200.0f)->GetUsed(), 400);
}

TEST(EcoSystem, BillboardsTurnToTheCameraAndTheGridCullsBeyondTheViewDistance)
{
    Wm3::Pointer<Wm3::Node> spkNode = Spread("trees", true, 30, 1.0f);
    // Works out the world transforms, which the checks below read.
    spkNode->UpdateGS(-Wm3::Mathd::MAX_REAL, true);
    Wm3::Pointer<Wm3::PerspectiveCamera> spkCamera = new Wm3::PerspectiveCamera;
    spkCamera->SetLocation(Wm3::Vector3f(50.0f, 10.0f, 50.0f));
    spkCamera->UpdateGS(0.0, true);
    // The grid gets the same 100 x 100 square from the origin that Spread fills, and a view
    // distance of 30.
    Wm3::EcoGrid kGrid(spkNode, spkNode, Wm3::Vector2f(100.0f, 100.0f), Wm3::Vector2f(0.0f, 0.0f), true, true, 30.0f);
    kGrid.Update(spkCamera);
    int iShown = 0;
    for (int i = 0; i < spkNode->GetQuantity(); ++i)
    {
        auto* pkBillboard = Wm3::DynamicCast<Wm3::BillboardNode>(spkNode->GetChild(i));
        ASSERT_NE(pkBillboard, nullptr);
        pkBillboard->AlignTo(spkCamera);
        const Wm3::Vector3f kToCamera = spkCamera->GetWorldLocation() - pkBillboard->World.GetTranslate();
        // Distance is measured on the ground only; that the camera is 8 higher than the plants
        // does not count.
        const bool bNear = std::hypot(kToCamera.X(), kToCamera.Z()) <= 30.0f;
        EXPECT_EQ(pkBillboard->ForceCull, !bNear);
        iShown += bNear ? 1 : 0;
        // Its +z points at the camera on the ground.
        const Wm3::Vector3f kFacing = pkBillboard->World.GetRotate() * Wm3::Vector3f(0.0f, 0.0f, 1.0f);
        // The cross product on the ground is zero if the two directions lie on one line, and the
        // dot product below rules out facing away. The tolerance grows with the distance because
        // kToCamera is not normalised.
        EXPECT_NEAR(kFacing.X() * kToCamera.Z() - kFacing.Z() * kToCamera.X(), 0.0f, 1e-3f * kToCamera.Length());
        EXPECT_GT(kFacing.X() * kToCamera.X() + kFacing.Z() * kToCamera.Z(), 0.0f);
    }
    EXPECT_EQ(kGrid.GetShownQuantity(), iShown);
    // A circle of radius 30 covers about 28 percent of the square, so some of the 30 trees should
    // be shown and some hidden. Otherwise the loop would have tested one case only.
    EXPECT_GT(iShown, 0);
    EXPECT_LT(iShown, 30);
}
