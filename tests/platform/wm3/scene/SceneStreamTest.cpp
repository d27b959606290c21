/*
 * Checks that a scene survives streaming and copying with its structure intact. The tests turn
 * object graphs into bytes with SaveBytes and compare those bytes, so one comparison covers all
 * the streamed values at once; separate checks then cover what bytes alone don't show, such as
 * object identity, back pointers and derived data. The fixture scene is the source, and a stream
 * member holds what was loaded from it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/wm3/object/DynamicCast.h"
#include "tests/platform/wm3/scene/SceneFixture.h"

using Wm3::DynamicCast;
using Wm3::GlobalState;
using Wm3::Node;
using Wm3::Object;
using Wm3::Pointer;
using Wm3::Spatial;
using Wm3::Vector3;

namespace {

using Vec = Vector3<float>;

class SceneStream : public ::testing::Test
{
protected:
    // Loads the bytes; the stream keeps the objects for the test's length.
    bool Load(const std::vector<unsigned char>& rkBytes)
    {
        const bool bLoaded = m_kLoaded.Load(rkBytes.data(), static_cast<int>(rkBytes.size()));
        EXPECT_TRUE(bLoaded) << m_kLoaded.GetLastError();
        return bLoaded;
    }

    // Looks an object up by name and casts it to T. A missing name or a wrong type records a
    // failure and gives null without ending the test, so callers assert the pointers before they
    // use them.
    template <class T>
    T* Find(Object* pkRoot, const char* acName)
    {
        T* pkObject = DynamicCast<T>(pkRoot->GetObjectByName(acName));
        EXPECT_NE(pkObject, nullptr) << acName;
        return pkObject;
    }

    // Its constructor registers the factories that loading depends on. The test framework makes a
    // new fixture object for each test, so a test may change the scene without affecting the
    // others.
    SceneFixture m_kScene;
    Wm3::Stream m_kLoaded;
};

}  // namespace

// Loads the saved scene into new objects and checks it in stages: bytes, tree, sharing,
// controllers, single values and last the derived data. The effective state has to be checked
// before the updates run, because they fill it in.
TEST_F(SceneStream, ASavedSceneLoadsBackEqualWithItsSharingAndBackLinks)
{
    const std::vector<unsigned char> kBytes = SaveBytes(m_kScene.TopLevel());
    ASSERT_TRUE(Load(kBytes));
    ASSERT_EQ(m_kLoaded.GetObjectCount(), 2);
    Node* pkRoot = DynamicCast<Node>(m_kLoaded.GetObjectAt(0));
    ASSERT_NE(pkRoot, nullptr);
    // Every streamed value comes back: the loaded graph saves to the same bytes.
    EXPECT_EQ(SaveBytes({m_kLoaded.GetObjectAt(0), m_kLoaded.GetObjectAt(1)}), kBytes);

    // Slots, holes and parents.
    ASSERT_EQ(pkRoot->GetQuantity(), 5);
    EXPECT_EQ(pkRoot->GetChild(1), nullptr);
    Node* pkGroup = Find<Node>(pkRoot, "group");
    auto* pkRock = Find<Wm3::TriMesh>(pkRoot, "rock");
    auto* pkGround = Find<Wm3::TriMesh>(pkRoot, "ground");
    auto* pkView = Find<Wm3::PerspectiveCamera>(pkRoot, "view");
    ASSERT_TRUE(pkGroup && pkRock && pkGround && pkView);
    EXPECT_EQ(pkRoot->GetChild(2), pkGroup);
    EXPECT_EQ(pkGroup->GetParent(), pkRoot);
    EXPECT_EQ(pkRock->GetParent(), pkGroup);
    EXPECT_EQ(pkRoot->GetParent(), nullptr);

    // Shared objects stay shared, and are new objects.
    EXPECT_EQ(pkRoot->GetLight(0), pkGroup->GetLight(0));
    // The loaded light must differ from the fixture's; otherwise the sharing check above could
    // pass with both spatials pointing at the original.
    EXPECT_NE(pkRoot->GetLight(0), m_kScene.Sun);
    EXPECT_EQ(pkRoot->GetLight(0)->Type, Wm3::Light::LT_DIRECTIONAL);
    EXPECT_EQ(pkGround->GetGlobalState(GlobalState::MATERIAL), pkRock->GetGlobalState(GlobalState::MATERIAL));
    // Material, alpha and z-buffer; the fog hangs on the group and is not counted here.
    EXPECT_EQ(pkRock->GetGlobalStateQuantity(), 3);

    // Controllers belong to the loaded spatials and start as never applied.
    auto* pkWobble = DynamicCast<TestController>(pkRock->GetController(0));
    ASSERT_NE(pkWobble, nullptr);
    EXPECT_EQ(pkWobble->GetObject(), pkRock);
    EXPECT_EQ(pkWobble->m_iSpeed, -3);
    // The fixture's controller was already applied at time 0, so this value shows that the
    // application time is not carried over. The loaded controller can therefore apply at time 0
    // again.
    EXPECT_EQ(pkWobble->GetLastApplicationTime(), -Wm3::Mathd::MAX_REAL);
    EXPECT_FALSE(DynamicCast<TestController>(pkGroup->GetController(0))->IsActive());
    EXPECT_EQ(pkView->GetController(0)->GetObject(), pkView);

    // Values of every kind.
    EXPECT_EQ(pkGround->GetIndices(), m_kScene.Ground->GetIndices());
    EXPECT_EQ(pkGround->GetNormals().size(), 4u);
    EXPECT_EQ(pkRock->Local.GetUniformScale(), 0.25f);
    EXPECT_EQ(pkView->GetDMax(), 1000.0f);
    EXPECT_EQ(pkView->GetDirection(), Vec(0, 0, -1));
    auto* pkPlaced = Find<Node>(pkRoot, "placed");
    ASSERT_NE(pkPlaced, nullptr);
    EXPECT_TRUE(pkPlaced->WorldIsCurrent);
    EXPECT_TRUE(pkPlaced->ForceCull);
    EXPECT_EQ(pkPlaced->World.GetTranslate(), Vec(-5, 6, 7));
    auto* pkCurve = DynamicCast<Wm3::SegmentedCurvef>(m_kLoaded.GetObjectAt(1));
    ASSERT_NE(pkCurve, nullptr);
    EXPECT_EQ(pkCurve->GetSampleQuantity(), m_kScene.Curve->GetSampleQuantity());
    EXPECT_EQ(pkCurve->GetCurve()->GetPosition(0.3f), m_kScene.Curve->GetCurve()->GetPosition(0.3f));

    // What is not streamed is rebuilt by the updates.
    EXPECT_EQ(pkRock->GetEffectiveState(GlobalState::MATERIAL), nullptr);
    // UpdateGS derives transforms and bounds, UpdateRS the effective states. The fixture was
    // updated at time 0 too, so its world data serves as the expected result.
    pkRoot->UpdateGS(0.0);
    pkRoot->UpdateRS();
    EXPECT_EQ(pkRock->GetEffectiveState(GlobalState::MATERIAL), pkGround->GetGlobalState(GlobalState::MATERIAL));
    EXPECT_EQ(pkRock->World, m_kScene.Rock->World);
    EXPECT_EQ(pkRoot->WorldBound.Center, m_kScene.Root->WorldBound.Center);
}

// Walks the parsed records and the loaded objects side by side. This relies on record i belonging
// to ordered object i, which the type name comparison confirms before the lengths are compared.
TEST_F(SceneStream, EachRecordIsAsLongAsItsObjectSaysItIsOnDisk)
{
    const std::vector<unsigned char> kBytes = SaveBytes(m_kScene.TopLevel());
    ASSERT_TRUE(Load(kBytes));
    const std::vector<RecordView> kRecords = ParseRecords(kBytes);
    ASSERT_EQ(static_cast<int>(kRecords.size()), m_kLoaded.GetOrderedQuantity());
    // Three nodes, two meshes, the line batch, the camera, the light, four states, three
    // controllers, the segmented curve and its B-spline make 17. "sun" and "paint" are each used
    // twice but stored once.
    ASSERT_EQ(kRecords.size(), 17u);
    for (size_t i = 0; i < kRecords.size(); ++i)
    {
        const Object* pkObject = m_kLoaded.GetOrderedObject(static_cast<int>(i));
        EXPECT_EQ(kRecords[i].Type, pkObject->GetType().GetName());
        EXPECT_EQ(static_cast<int>(kRecords[i].Length), pkObject->GetDiskUsed()) << kRecords[i].Type;
        EXPECT_GT(pkObject->GetMemoryUsed(), pkObject->GetDiskUsed() / 2) << kRecords[i].Type;
    }
}

// Changes the copy and compares the original's bytes, then changes the original and compares the
// copy's. An object still shared between the two graphs would show up as a byte difference on the
// side that was left alone.
TEST_F(SceneStream, ACopyIsIndependentOfItsOriginal)
{
    const std::vector<unsigned char> kOriginal = SaveBytes({m_kScene.Root});
    Pointer<Object> spkCopy = m_kScene.Root->Copy();
    Node* pkCopy = DynamicCast<Node>(spkCopy);
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_EQ(SaveBytes({pkCopy}), kOriginal);

    auto* pkView = Find<Wm3::PerspectiveCamera>(pkCopy, "view");
    auto* pkFollow = Find<TestController>(pkCopy, "follow");
    auto* pkRock = Find<Wm3::TriMesh>(pkCopy, "rock");
    ASSERT_TRUE(pkView && pkFollow && pkRock);
    EXPECT_NE(pkView, m_kScene.View);
    EXPECT_EQ(pkFollow->GetObject(), pkView);
    EXPECT_EQ(pkView->GetController(0), pkFollow);
    EXPECT_NE(pkRock->GetGlobalState(GlobalState::MATERIAL), m_kScene.Paint);

    // The copy's controllers have not applied yet, the original's have.
    pkCopy->UpdateGS(0.0);
    // The copy's counter starts at 0 and this update raises it to 1. Had the copy taken over the
    // application time 0 from the original, the controller would have refused to apply again. The
    // original's 1 comes from the fixture's constructor.
    EXPECT_EQ(pkFollow->m_iUpdates, 1);
    EXPECT_EQ(m_kScene.Follow->m_iUpdates, 1);

    // Change the copy in every way: the original stays as it was.
    pkCopy->SetName("copy");
    pkRock->Local.SetTranslate(Vec(9, 9, 9));
    DynamicCast<Wm3::Light>(pkCopy->GetObjectByName("sun"))->Ambient = Wm3::ColorRGBA(0, 0, 0, 0);
    DynamicCast<Wm3::MaterialState>(pkRock->GetGlobalState(GlobalState::MATERIAL))->Shininess = 1;
    // Deactivated before it is removed, because the camera may hold the last reference and
    // pkFollow must not be used after the removal. The same goes for pkRock, whose detaching comes
    // last.
    pkFollow->SetActive(false);
    pkView->RemoveController(pkFollow);
    pkCopy->DetachChildAt(0);
    pkCopy->AttachChild(new Wm3::Camera);
    DynamicCast<Node>(pkCopy->GetObjectByName("group"))->DetachChild(pkRock);
    EXPECT_EQ(SaveBytes({m_kScene.Root}), kOriginal);

    // And the other way round.
    const std::vector<unsigned char> kChanged = SaveBytes({pkCopy});
    m_kScene.Sun->Intensity = 0.5f;
    m_kScene.Spin->SetActive(true);
    m_kScene.Group->DetachChild(m_kScene.Debug);
    m_kScene.Ground->SetTriangles({Vec(), Vec(), Vec()}, {0, 1, 2});
    EXPECT_EQ(SaveBytes({pkCopy}), kChanged);
    // Shows that the changes above do reach the bytes; without this the unchanged copy would prove
    // little.
    EXPECT_NE(SaveBytes({m_kScene.Root}), kOriginal);
}

// Copies from the middle of the tree. The copy follows links down to children, states, lights and
// controllers but not up to the parent, so "root" and its other child "view" can't be found from
// it, while "sun", which the root also uses, is duplicated.
TEST_F(SceneStream, ACopiedSubtreeTakesItsStatesAndControllersButNoParent)
{
    Pointer<Object> spkCopy = m_kScene.Group->Copy();
    Node* pkGroup = DynamicCast<Node>(spkCopy);
    ASSERT_NE(pkGroup, nullptr);
    EXPECT_EQ(pkGroup->GetParent(), nullptr);
    EXPECT_EQ(pkGroup->GetObjectByName("root"), nullptr);
    EXPECT_EQ(pkGroup->GetObjectByName("view"), nullptr);
    ASSERT_NE(pkGroup->GetObjectByName("sun"), nullptr);
    EXPECT_NE(pkGroup->GetObjectByName("sun"), m_kScene.Sun);
    EXPECT_EQ(pkGroup->GetController(0)->GetObject(), pkGroup);
    EXPECT_EQ(pkGroup->GetObjectByName("spin"), pkGroup->GetController(0));
}
