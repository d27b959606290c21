/*
 * Tests how updates travel through the scene tree: transforms down from parents to children,
 * bounds back up, controllers along the way, and render states and lights down to the geometry.
 * Most cases build a small tree, hang logging controllers on it, run one update from some node and
 * compare the log and the derived members. The transforms use quarter turns and small numbers that
 * float holds exactly, so results are compared for equality. Controller actions also change the
 * tree during a walk, to pin down which objects are still visited.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wm3/scene/AlphaState.h"
#include "platform/wm3/scene/FogState.h"
#include "platform/wm3/scene/Light.h"
#include "platform/wm3/scene/MaterialState.h"
#include "platform/wm3/scene/Node.h"
#include "platform/wm3/scene/TriMesh.h"
#include "tests/platform/wm3/scene/SceneTestSupport.h"

using Wm3::GlobalState;
using Wm3::Matrix3;
using Wm3::Node;
using Wm3::Pointer;
using Wm3::Spatial;
using Wm3::Transformation;
using Wm3::Vector3;

namespace {

using Vec = Vector3<float>;

// A quarter turn about y: x goes to -z, z to x (exact in float).
const Matrix3<float> kQuarterTurn(0, 0, 1, 0, 1, 0, -1, 0, 0);

// Returns a counted pointer, so the node lives until the caller and any parent have let go of it.
Pointer<Node> NamedNode(const char* acName)
{
    Pointer<Node> spkNode = new Node;
    spkNode->SetName(acName);
    return spkNode;
}

// The object keeps its own reference to the controller, so callers may drop the result. A null
// pkLog turns logging off; otherwise the log has to outlive the controller's last update.
Pointer<TestController> Attach(Wm3::Object* pkObject, const char* acName, std::vector<std::string>* pkLog)
{
    Pointer<TestController> spkController = new TestController(acName);
    spkController->m_pkLog = pkLog;
    pkObject->SetController(spkController);
    return spkController;
}

}  // namespace

TEST(Transformation, ComposesAndInvertsInTheFixedForms)
{
    Transformation kParent;
    kParent.SetRotate(kQuarterTurn);
    kParent.SetTranslate(Vec(1, 2, 3));
    kParent.SetUniformScale(2.0f);
    Transformation kLocal;
    kLocal.SetTranslate(Vec(1, 0, 0));
    kLocal.SetUniformScale(0.5f);

    struct Case
    {
        Vec Point, Forward;
    };
    // The product maps p to R (2 (0.5 p + (1, 0, 0))) + (1, 2, 3).
    const Transformation kProduct = Transformation::Product(kParent, kLocal);
    // For (0, 4, 8) the local transform gives (1, 2, 4), the scale 2 gives (2, 4, 8), the turn
    // gives (8, 4, -2) and the translation (9, 6, 1). Applying the two transforms one after the
    // other must agree with the product, and the inverse must lead back to the point.
    for (const Case& rkCase : std::vector<Case>{{Vec(0, 0, 0), Vec(1, 2, 1)},
                                                {Vec(2, 0, 0), Vec(1, 2, -1)},
                                                {Vec(0, 4, 8), Vec(9, 6, 1)}})
    {
        EXPECT_EQ(kProduct.ApplyForward(rkCase.Point), rkCase.Forward);
        EXPECT_EQ(kParent.ApplyForward(kLocal.ApplyForward(rkCase.Point)), rkCase.Forward);
        EXPECT_EQ(kProduct.ApplyInverse(rkCase.Forward), rkCase.Point);
    }
    // The scales multiply: 2 times 0.5.
    EXPECT_EQ(kProduct.GetUniformScale(), 1.0f);

    // A scale of zero has no inverse; the result is then MAX_REAL instead of a division by zero.
    Transformation kFlat;
    kFlat.SetUniformScale(0.0f);
    EXPECT_EQ(kFlat.ApplyInverse(Vec(1, 1, 1)).X(), Wm3::Mathf::MAX_REAL);
}

// The child's offset (1, 0, 0) is doubled to (2, 0, 0), turned to (0, 0, -2) and moved to (1, 2,
// 1). Its world scale is 2 times 0.5, so the mesh offset (0, 0, 4) keeps its length, turns to (4,
// 0, 0) and ends at (5, 2, 1).
TEST(UpdateGS, DerivesWorldTransformsAndBoundsDownTheHierarchy)
{
    Pointer<Node> spkRoot = NamedNode("root"), spkChild = NamedNode("child");
    Pointer<Wm3::TriMesh> spkMesh =
        new Wm3::TriMesh({Vec(-1, 0, 0), Vec(1, 0, 0), Vec(0, 0, 0)}, {0, 1, 2});
    spkRoot->AttachChild(spkChild);
    spkChild->AttachChild(spkMesh);
    spkRoot->Local.SetRotate(kQuarterTurn);
    spkRoot->Local.SetTranslate(Vec(1, 2, 3));
    spkRoot->Local.SetUniformScale(2.0f);
    spkChild->Local.SetTranslate(Vec(1, 0, 0));
    spkChild->Local.SetUniformScale(0.5f);
    spkMesh->Local.SetTranslate(Vec(0, 0, 4));

    spkRoot->UpdateGS(0.0);

    EXPECT_EQ(spkRoot->World, spkRoot->Local);
    EXPECT_EQ(spkChild->World.GetTranslate(), Vec(1, 2, 1));
    EXPECT_EQ(spkChild->World.GetRotate(), kQuarterTurn);
    EXPECT_EQ(spkChild->World.GetUniformScale(), 1.0f);
    EXPECT_EQ(spkMesh->World.GetTranslate(), Vec(5, 2, 1));
    // The mesh spans x -1 .. 1 about its origin; turned, it spans z.
    EXPECT_EQ(spkMesh->WorldBound.Center, Vec(5, 2, 1));
    EXPECT_EQ(spkMesh->WorldBound.Radius, 1.0f);
    // The mesh is the only geometry below the root, so its bound passes up through the child
    // unchanged.
    EXPECT_EQ(spkRoot->WorldBound.Center, Vec(5, 2, 1));
    EXPECT_EQ(spkRoot->WorldBound.Radius, 1.0f);

    // Updating a subtree as the initiator brings the ancestors' bounds along.
    spkMesh->Local.SetTranslate(Vec(0, 0, 0));
    // Started at the mesh, not at the root: the mesh takes its parent's existing world transform,
    // and the new bound must still reach the root.
    spkMesh->UpdateGS(0.0);
    EXPECT_EQ(spkMesh->World.GetTranslate(), Vec(1, 2, 1));
    EXPECT_EQ(spkRoot->WorldBound.Center, Vec(1, 2, 1));
}

// The root's controller sets the root's local position from the time, and the child's controller
// reads the root's world position. The child's can see 3 only if the root's controller and then
// the root's world transform were done first.
TEST(UpdateGS, RunsControllersBeforeTheWorldTransformAndParentsBeforeChildren)
{
    std::vector<std::string> kLog;
    Pointer<Node> spkRoot = NamedNode("root"), spkChild = NamedNode("child");
    spkRoot->AttachChild(spkChild);
    Pointer<TestController> spkMove = Attach(spkRoot, "move", &kLog);
    // Captures a plain pointer. A counted one would make the node and its controller hold each
    // other, and neither would be freed.
    spkMove->m_oAction = [pkRoot = static_cast<Node*>(spkRoot)](double dTime)
    { pkRoot->Local.SetTranslate(Vec(static_cast<float>(dTime), 0, 0)); };
    // No update here produces -1, so the value would remain visible if the action never ran.
    float fParentXSeen = -1.0f;
    Pointer<TestController> spkLook = Attach(spkChild, "look", &kLog);
    spkLook->m_oAction = [&fParentXSeen, pkRoot = static_cast<Node*>(spkRoot)](double)
    { fParentXSeen = pkRoot->World.GetTranslate().X(); };
    Attach(spkChild, "second", &kLog);

    spkRoot->UpdateGS(3.0);

    EXPECT_EQ(kLog, (std::vector<std::string>{"move@3", "look@3", "second@3"}));
    EXPECT_EQ(spkRoot->World.GetTranslate(), Vec(3, 0, 0));
    EXPECT_EQ(spkChild->World.GetTranslate(), Vec(3, 0, 0));
    EXPECT_EQ(fParentXSeen, 3.0f);
}

// Feeds one controller a row of times by calling Update directly. The cases depend on their order,
// since each starts from the last application time left by those before it.
TEST(UpdateGS, ControllersApplyOncePerTimeAndNeverAtTheMostNegativeTime)
{
    std::vector<std::string> kLog;
    Pointer<Node> spkNode = NamedNode("n");
    Pointer<TestController> spkController = Attach(spkNode, "c", &kLog);
    struct Case
    {
        double Time;
        bool Active;
        bool Applies;
    };
    // The second 0.0 is refused as a repeat. The inactive call at 1.0 doesn't record its time, so
    // the active call at 1.0 still applies. Going back to 0.5 applies as well, because only an
    // equal time is refused. The most negative time stands for "never applied" and is refused at
    // both ends.
    const std::vector<Case> kCases = {
        {-Wm3::Mathd::MAX_REAL, true, false},
        {0.0, true, true},
        {0.0, true, false},
        {1.0, false, false},
        {1.0, true, true},
        {0.5, true, true},
        {-Wm3::Mathd::MAX_REAL, true, false},
    };
    for (const Case& rkCase : kCases)
    {
        spkController->SetActive(rkCase.Active);
        EXPECT_EQ(spkController->Update(rkCase.Time), rkCase.Applies) << rkCase.Time;
    }
    // The final refused call leaves the time at 0.5. The three updates are those at 0.0, 1.0 and
    // 0.5.
    EXPECT_EQ(spkController->GetLastApplicationTime(), 0.5);
    EXPECT_EQ(spkController->m_iUpdates, 3);
}

TEST(UpdateGS, KeepsAWorldMarkedCurrentAndDerivesItsChildrenFromIt)
{
    Pointer<Node> spkRoot = NamedNode("root"), spkPlaced = NamedNode("placed"), spkLeaf = NamedNode("leaf");
    spkRoot->AttachChild(spkPlaced);
    spkPlaced->AttachChild(spkLeaf);
    spkRoot->Local.SetTranslate(Vec(100, 0, 0));
    spkPlaced->Local.SetTranslate(Vec(1, 1, 1));
    spkLeaf->Local.SetTranslate(Vec(0, 1, 0));
    spkPlaced->World.SetTranslate(Vec(7, 8, 9));
    spkPlaced->World.SetRotate(kQuarterTurn);
    spkPlaced->WorldIsCurrent = true;

    // Updated twice to show that the flag stays in force after the first walk.
    spkRoot->UpdateGS(1.0);
    spkRoot->UpdateGS(2.0);
    EXPECT_EQ(spkPlaced->World.GetTranslate(), Vec(7, 8, 9));
    // The leaf's offset (0, 1, 0) lies on the turn's axis and isn't rotated, so (7, 8, 9) becomes
    // (7, 9, 9). The root's 100 plays no part while the flag is set.
    EXPECT_EQ(spkLeaf->World.GetTranslate(), Vec(7, 9, 9));
    EXPECT_EQ(spkLeaf->World.GetRotate(), kQuarterTurn);

    // With the flag cleared, the next walk derives the node from its parent again: 100 plus 1
    // gives x = 101, and the hand-set position and rotation are lost.
    spkPlaced->WorldIsCurrent = false;
    spkRoot->UpdateGS(3.0);
    EXPECT_EQ(spkPlaced->World.GetTranslate(), Vec(101, 1, 1));
    EXPECT_EQ(spkLeaf->World.GetTranslate(), Vec(101, 2, 1));
}

// A controller that changes the scene in the middle of the walk: the walk
// goes on safely, every spatial still in the tree ends up updated from its
// final parent, and none is updated from a freed one.
TEST(UpdateGS, SurvivesControllersThatChangeTheTreeDuringTheWalk)
{
    // The controllers point into Log, so a Fixture must stay where it was built. Log is declared
    // first and thus destroyed last, after the nodes and controllers that refer to it. "a" takes
    // slot 0 and "b" slot 1, so "a" is visited first.
    struct Fixture
    {
        std::vector<std::string> Log;
        Pointer<Node> Root = NamedNode("root");
        Pointer<Node> A = NamedNode("a");
        Pointer<Node> B = NamedNode("b");
        Pointer<TestController> OnA, OnB;

        Fixture()
        {
            Root->AttachChild(A);
            Root->AttachChild(B);
            A->Local.SetTranslate(Vec(10, 0, 0));
            B->Local.SetTranslate(Vec(0, 1, 0));
            OnA = Attach(A, "onA", &Log);
            OnB = Attach(B, "onB", &Log);
        }
    };

    {
        SCOPED_TRACE("a's controller moves its later sibling under a");
        Fixture k;
        // Attaching "b" to "a" also takes it out of the root's slot 1, before the walk gets there.
        // It is then reached as a child of "a", once, at (10, 0, 0) + (0, 1, 0). The emptied slot
        // stays as a hole.
        k.OnA->m_oAction = [&k](double) { k.A->AttachChild(k.B); };
        k.Root->UpdateGS(1.0);
        EXPECT_EQ(k.Log, (std::vector<std::string>{"onA@1", "onB@1"}));
        EXPECT_EQ(k.B->GetParent(), k.A);
        EXPECT_EQ(k.B->World.GetTranslate(), Vec(10, 1, 0));
        EXPECT_EQ(k.Root->GetChild(0), k.A);
        EXPECT_EQ(k.Root->GetChild(1), nullptr);
    }
    {
        SCOPED_TRACE("b's controller moves its earlier sibling under b");
        Fixture k;
        // By now "a" has been updated under the root at (10, 0, 0). It is visited again as a child
        // of "b" and moves to (10, 1, 0), but its controller refuses the same time, so "onA@1"
        // appears once.
        k.OnB->m_oAction = [&k](double) { k.B->AttachChild(k.A); };
        k.Root->UpdateGS(1.0);
        EXPECT_EQ(k.Log, (std::vector<std::string>{"onA@1", "onB@1"}));
        EXPECT_EQ(k.A->World.GetTranslate(), Vec(10, 1, 0));
    }
    {
        SCOPED_TRACE("a's controller detaches and releases its later sibling");
        Fixture k;
        Spatial* pkB = k.B;
        // Dropping both fixture pointers leaves the root as the last holder of "b", so the detach
        // in the action frees it in the middle of the walk. The walk must then pass over the empty
        // slot, and "onB" never logs.
        k.OnB = nullptr;
        k.B = nullptr;
        k.OnA->m_oAction = [&k, pkB](double) { k.Root->DetachChild(pkB); };
        k.Root->UpdateGS(1.0);
        EXPECT_EQ(k.Log, (std::vector<std::string>{"onA@1"}));
        EXPECT_EQ(k.Root->GetUsed(), 1);
    }
    {
        SCOPED_TRACE("a's controller detaches a itself, whose last holder is the root");
        Fixture k;
        Spatial* pkA = k.A;
        // Only the root still holds "a", so its own controller's action removes the last stored
        // reference while "a" is being updated. OnA keeps the controller alive for the checks
        // afterwards, and the walk still goes on to "b".
        k.A = nullptr;
        k.OnA->m_oAction = [&k, pkA](double) { k.Root->DetachChild(pkA); };
        k.Root->UpdateGS(1.0);
        EXPECT_EQ(k.Log, (std::vector<std::string>{"onA@1", "onB@1"}));
        EXPECT_EQ(k.OnA->GetObject(), nullptr);  // a is gone, and told its controller
        EXPECT_EQ(k.B->World.GetTranslate(), Vec(0, 1, 0));
    }
    {
        SCOPED_TRACE("the root's controller moves the root, then updates a's subtree itself");
        Fixture k;
        Pointer<TestController> spkOnRoot = Attach(k.Root, "onRoot", &k.Log);
        spkOnRoot->m_oAction = [&k](double dTime)
        {
            k.Root->Local.SetTranslate(Vec(static_cast<float>(dTime), 0, 0));
            // The root's local x is already 2, but its world transform has not been derived yet,
            // so this inner update places "a" by the old one. The outer walk visits "a" again and
            // corrects it to 2 + 10 = 12. The controller on "a" applied in the inner update and
            // refuses the same time in the outer one.
            k.A->UpdateGS(dTime, true);
        };
        k.Root->UpdateGS(2.0);
        EXPECT_EQ(k.Log, (std::vector<std::string>{"onRoot@2", "onA@2", "onB@2"}));
        EXPECT_EQ(k.A->World.GetTranslate(), Vec(12, 0, 0));
        EXPECT_EQ(k.OnA->m_iUpdates, 1);
    }
}

// The first controller removes the second and adds a new one while the list is being walked. The
// removed one no longer runs, the third is not skipped although the list shifted, and the new one
// waits until the next walk.
TEST(UpdateGS, WalksTheControllerListAsItWasWhenTheWalkBegan)
{
    std::vector<std::string> kLog;
    Pointer<Node> spkNode = NamedNode("n");
    Pointer<TestController> spkFirst = Attach(spkNode, "first", &kLog);
    Pointer<TestController> spkSecond = Attach(spkNode, "second", &kLog);
    Attach(spkNode, "third", &kLog);
    Pointer<TestController> spkLate = new TestController("late");
    spkLate->m_pkLog = &kLog;
    spkFirst->m_oAction = [&](double)
    {
        spkNode->RemoveController(spkSecond);
        spkNode->SetController(spkLate);
    };

    spkNode->UpdateGS(1.0);
    // Cleared so that the second walk shows the changed list without changing it again.
    spkFirst->m_oAction = nullptr;
    spkNode->UpdateGS(2.0);

    EXPECT_EQ(kLog, (std::vector<std::string>{"first@1", "third@1", "first@2", "third@2", "late@2"}));
    EXPECT_EQ(spkSecond->GetObject(), nullptr);
    EXPECT_EQ(spkLate->GetObject(), spkNode);
}

TEST(Controllers, BelongToOneObjectAtATime)
{
    Pointer<Node> spkFirst = NamedNode("first"), spkSecond = NamedNode("second");
    Pointer<TestController> spkController = new TestController("c");
    spkFirst->SetController(spkController);
    // Setting the same controller twice must not list it twice, hence the quantity of 1.
    spkFirst->SetController(spkController);
    EXPECT_EQ(spkFirst->GetControllerQuantity(), 1);

    // Handing the controller to a second object takes it off the first one, which is why the
    // removal from the first fails below.
    spkSecond->SetController(spkController);
    EXPECT_EQ(spkFirst->GetControllerQuantity(), 0);
    EXPECT_EQ(spkSecond->GetController(0), spkController);
    EXPECT_EQ(spkController->GetObject(), spkSecond);
    EXPECT_EQ(spkSecond->GetController(1), nullptr);
    EXPECT_FALSE(spkFirst->RemoveController(spkController));

    // Frees the second node. It must clear the controller's back pointer, which would otherwise
    // dangle, and release its reference, so that only the test's own pointer is counted.
    spkSecond = nullptr;
    EXPECT_EQ(spkController->GetObject(), nullptr);
    EXPECT_EQ(spkController->GetReferences(), 1);
}

// ForceCull on the hidden node must not stop the walk, while an inactive controller is still
// refused. The null camera is enough here because the test controller only counts the call.
TEST(RenderUpdate, ReachesEveryControllerOfTheSubtreeCulledOrNot)
{
    Pointer<Node> spkRoot = NamedNode("root"), spkHidden = NamedNode("hidden");
    spkRoot->AttachChild(spkHidden);
    spkHidden->ForceCull = true;
    Pointer<TestController> spkOnRoot = Attach(spkRoot, "r", nullptr);
    Pointer<TestController> spkOnHidden = Attach(spkHidden, "h", nullptr);
    Pointer<TestController> spkInactive = Attach(spkHidden, "i", nullptr);
    spkInactive->SetActive(false);

    spkRoot->RenderUpdate(nullptr);
    EXPECT_EQ(spkOnRoot->m_iRenderUpdates, 1);
    EXPECT_EQ(spkOnHidden->m_iRenderUpdates, 1);
    EXPECT_EQ(spkInactive->m_iRenderUpdates, 0);
}

// The group repeats some of the root's states and lights, so the test can tell the two rules
// apart: a nearer state replaces a farther one of the same type, whereas lights add up along the
// path.
TEST(UpdateRS, HandsEachGeometryTheNearestStatesAndEveryLightOnItsPath)
{
    Pointer<Node> spkRoot = NamedNode("root"), spkGroup = NamedNode("group");
    Pointer<Wm3::TriMesh> spkNear = new Wm3::TriMesh, spkFar = new Wm3::TriMesh;
    spkRoot->AttachChild(spkFar);
    spkRoot->AttachChild(spkGroup);
    spkGroup->AttachChild(spkNear);

    Pointer<Wm3::MaterialState> spkRootMaterial = new Wm3::MaterialState, spkGroupMaterial = new Wm3::MaterialState;
    Pointer<Wm3::AlphaState> spkAlpha = new Wm3::AlphaState;
    Pointer<Wm3::Light> spkSun = new Wm3::Light(Wm3::Light::LT_DIRECTIONAL), spkLamp = new Wm3::Light;
    spkRoot->SetGlobalState(spkRootMaterial);
    spkRoot->SetLight(spkSun);
    spkGroup->SetGlobalState(spkAlpha);
    spkGroup->SetGlobalState(new Wm3::MaterialState);
    spkGroup->SetGlobalState(spkGroupMaterial);  // replaces the one before
    // The second lamp is ignored as a duplicate, which leaves two lights in the group.
    spkGroup->SetLight(spkLamp);
    spkGroup->SetLight(spkSun);
    spkGroup->SetLight(spkLamp);
    EXPECT_EQ(spkGroup->GetGlobalStateQuantity(), 2);
    EXPECT_EQ(spkGroup->GetLightQuantity(), 2);

    spkRoot->UpdateRS();
    EXPECT_EQ(spkNear->GetEffectiveState(GlobalState::MATERIAL), spkGroupMaterial);
    EXPECT_EQ(spkNear->GetEffectiveState(GlobalState::ALPHA), spkAlpha);
    EXPECT_EQ(spkNear->GetEffectiveState(GlobalState::FOG), nullptr);
    // "spkSun" is set on both the root and the group but counts once. Lights are gathered from the
    // root down, so it comes first even though the group was given the lamp before it.
    ASSERT_EQ(spkNear->GetEffectiveLightQuantity(), 2);
    EXPECT_EQ(spkNear->GetEffectiveLight(0), spkSun);
    EXPECT_EQ(spkNear->GetEffectiveLight(1), spkLamp);
    EXPECT_EQ(spkFar->GetEffectiveState(GlobalState::MATERIAL), spkRootMaterial);
    EXPECT_EQ(spkFar->GetEffectiveState(GlobalState::ALPHA), nullptr);
    EXPECT_EQ(spkFar->GetEffectiveLightQuantity(), 1);

    // Started below the root, the update still sees the ancestors' states.
    spkGroup->RemoveGlobalState(GlobalState::MATERIAL);
    spkRoot->SetGlobalState(new Wm3::FogState);
    // With the group's own material gone, the root's shows through, and the new fog reaches the
    // near mesh. The far mesh lies outside this subtree and keeps the result of the earlier
    // update.
    spkGroup->UpdateRS();
    EXPECT_EQ(spkNear->GetEffectiveState(GlobalState::MATERIAL), spkRootMaterial);
    EXPECT_NE(spkNear->GetEffectiveState(GlobalState::FOG), nullptr);
    EXPECT_EQ(spkFar->GetEffectiveState(GlobalState::FOG), nullptr);  // not updated
}
