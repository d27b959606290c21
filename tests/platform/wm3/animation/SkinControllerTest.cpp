/*
 * Builds a small skinned scene and checks where the skin controller puts the vertices. The fixture
 * sets up hip, knee and holder under one root and gives the mesh a controller. A test then moves a
 * bone, calls UpdateGS on the root with a time and reads the vertices back. The vertices change
 * only through such a timed update, so each expectation depends on the last one made. Further
 * tests check that a copied scene follows its own bones and that mismatched tables leave a
 * controller without bones.
 */
#include <gtest/gtest.h>

#include "platform/wm3/animation/Bone.h"
#include "platform/wm3/animation/RegisterAnimationFactories.h"
#include "platform/wm3/animation/SkinController.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/RegisterSceneFactories.h"
#include "platform/wm3/scene/TriMesh.h"

namespace {

using Wm3::Vector3f;

// A skeleton of two bones (the second 1 above the first) and a skin of one
// triangle: vertex 0 on the first bone, vertex 1 on the second, vertex 2
// half on each; the skin hangs under a node moved by (10, 0, 0).
struct Skin
{
    Skin() : m_spkRoot(new Wm3::Node), m_spkHip(new Wm3::Bone), m_spkKnee(new Wm3::Bone), m_spkHolder(new Wm3::Node)
    {
        m_spkHip->SetName("hip");
        m_spkKnee->SetName("knee");
        m_spkKnee->Local.SetTranslate(Vector3f(0.0f, 1.0f, 0.0f));
        m_spkHip->AttachChild(m_spkKnee);
        m_spkRoot->AttachChild(m_spkHip);
        m_spkHolder->Local.SetTranslate(Vector3f(10.0f, 0.0f, 0.0f));
        m_spkRoot->AttachChild(m_spkHolder);
        // All three vertices start at the origin, so the positions expected later can come only
        // from the controller.
        m_spkMesh = new Wm3::TriMesh({Vector3f(), Vector3f(), Vector3f()}, {0, 1, 2});
        m_spkMesh->SetName("skin");
        m_spkHolder->AttachChild(m_spkMesh);
        const Vector3f kOut(1.0f, 0.0f, 0.0f);
        // The tables have one row for each vertex and one column for each bone, in the order of
        // the bone list. An offset is a position in its bone's own space, so vertex 2 takes (1, 0,
        // 0) from both bones at weight 0.5.
        m_spkMesh->SetController(new Wm3::SkinController({Wm3::Pointer<Wm3::Node>(m_spkHip), Wm3::Pointer<Wm3::Node>(m_spkKnee)},
                                                         {{1.0f, 0.0f}, {0.0f, 1.0f}, {0.5f, 0.5f}},
                                                         {{kOut, Vector3f()}, {Vector3f(), kOut}, {kOut, kOut}}));
    }

    const Vector3f& Vertex(const Wm3::TriMesh& rkMesh, int i) const { return rkMesh.GetVertices()[static_cast<size_t>(i)]; }

    Wm3::Pointer<Wm3::Node> m_spkRoot;
    Wm3::Pointer<Wm3::Bone> m_spkHip;
    Wm3::Pointer<Wm3::Bone> m_spkKnee;
    Wm3::Pointer<Wm3::Node> m_spkHolder;
    Wm3::Pointer<Wm3::TriMesh> m_spkMesh;
};

// The tolerance is needed because a quarter turn in float does not give a cosine of exactly 0.
void ExpectNear(const Vector3f& rkActual, const Vector3f& rkExpected)
{
    EXPECT_NEAR(rkActual.X(), rkExpected.X(), 1e-5f);
    EXPECT_NEAR(rkActual.Y(), rkExpected.Y(), 1e-5f);
    EXPECT_NEAR(rkActual.Z(), rkExpected.Z(), 1e-5f);
}

}  // namespace

TEST(SkinController, VerticesFollowTheirWeightedBonesInTheMeshsModelSpace)
{
    Skin kSkin;
    kSkin.m_spkRoot->UpdateGS(1.0);
    // Model space of the skin: the world minus the holder's (10, 0, 0).
    ExpectNear(kSkin.Vertex(*kSkin.m_spkMesh, 0), Vector3f(-9.0f, 0.0f, 0.0f));
    ExpectNear(kSkin.Vertex(*kSkin.m_spkMesh, 1), Vector3f(-9.0f, 1.0f, 0.0f));
    // The hip puts its offset at (1, 0, 0) and the knee at (1, 1, 0). Half of each gives (1, 0.5,
    // 0), and taking off the holder's 10 leaves x at -9.
    ExpectNear(kSkin.Vertex(*kSkin.m_spkMesh, 2), Vector3f(-9.0f, 0.5f, 0.0f));

    // The knee bends a quarter turn about z: its offset (1, 0, 0) points up.
    kSkin.m_spkKnee->Local.SetRotate(Wm3::Matrix3f::FromAxisAngle(Vector3f(0.0f, 0.0f, 1.0f), Wm3::Mathf::PI / 2.0f));
    kSkin.m_spkRoot->UpdateGS(2.0);
    ExpectNear(kSkin.Vertex(*kSkin.m_spkMesh, 0), Vector3f(-9.0f, 0.0f, 0.0f));
    ExpectNear(kSkin.Vertex(*kSkin.m_spkMesh, 1), Vector3f(-10.0f, 2.0f, 0.0f));
    // The bent knee now puts its offset at (0, 2, 0). Halved with the hip's (1, 0, 0) this gives
    // (0.5, 1, 0), so x is 0.5 - 10 = -9.5.
    ExpectNear(kSkin.Vertex(*kSkin.m_spkMesh, 2), Vector3f(-9.5f, 1.0f, 0.0f));
    // An update without a time derives world data only.
    kSkin.m_spkKnee->Local.SetRotate(Wm3::Matrix3f::IDENTITY);
    kSkin.m_spkRoot->UpdateGS();
    // The knee is straight again, so a controller that had run would give (-9, 1, 0). The old
    // value shows that it did not.
    ExpectNear(kSkin.Vertex(*kSkin.m_spkMesh, 1), Vector3f(-10.0f, 2.0f, 0.0f));
}

TEST(SkinController, ACopyOfTheSceneSkinsWithItsOwnBones)
{
    Wm3::RegisterSceneFactories();
    Wm3::RegisterAnimationFactories();
    Skin kSkin;
    // The smart pointer keeps the copied scene alive while the raw pointers below refer into it.
    const Wm3::Pointer<Wm3::Node> spkCopy = Wm3::DynamicCast<Wm3::Node>(kSkin.m_spkRoot->Copy());
    ASSERT_TRUE(spkCopy);
    auto* pkMesh = Wm3::DynamicCast<Wm3::TriMesh>(spkCopy->GetObjectByName("skin"));
    ASSERT_NE(pkMesh, nullptr);
    auto* pkSkin = Wm3::DynamicCast<Wm3::SkinController>(pkMesh->GetController(0));
    ASSERT_NE(pkSkin, nullptr);
    EXPECT_EQ(pkSkin->GetBoneQuantity(), 2);
    EXPECT_EQ(pkSkin->GetVertexQuantity(), 3);
    // The copy's knee moves the copy's skin only.
    auto* pkKnee = Wm3::DynamicCast<Wm3::Node>(spkCopy->GetObjectByName("knee"));
    pkKnee->Local.SetTranslate(Vector3f(0.0f, 3.0f, 0.0f));
    spkCopy->UpdateGS(1.0);
    // The original is updated as well, since a bone shared with the copy would show only after its
    // own controller has run.
    kSkin.m_spkRoot->UpdateGS(1.0);
    ExpectNear(pkMesh->GetVertices()[1], Vector3f(-9.0f, 3.0f, 0.0f));
    ExpectNear(kSkin.Vertex(*kSkin.m_spkMesh, 1), Vector3f(-9.0f, 1.0f, 0.0f));
}

TEST(SkinController, TablesThatDoNotMatchTheirBonesAreRefused)
{
    const Wm3::Pointer<Wm3::Node> spkBone = new Wm3::Node;
    // One bone and two rows of weights, but only one row of offsets: the row counts disagree.
    const Wm3::SkinController kShort({spkBone}, {{1.0f}, {1.0f}}, {{Vector3f()}});
    EXPECT_EQ(kShort.GetBoneQuantity(), 0);
    // Here the table sizes agree, and the null bone alone is the reason for the refusal.
    const Wm3::SkinController kNull({Wm3::Pointer<Wm3::Node>()}, {{1.0f}}, {{Vector3f()}});
    EXPECT_EQ(kNull.GetBoneQuantity(), 0);
}
