/*
 * Checks how a node keeps its children: slots that stay in place when a neighbour leaves, a single
 * parent per child, refusal of links that would form a circle, and lookup by name. The slot rules
 * are driven by a table whose steps run in order on one node, after which the slots are compared
 * as a string of letters. The tests hold their own pointers to the children, so a detached child
 * can still be inspected.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/wm3/scene/Node.h"
#include "platform/wm3/scene/TriMesh.h"

using Wm3::Node;
using Wm3::Pointer;
using Wm3::Spatial;

namespace {

// One operation on a node and what it must answer: for attach, insert and
// detach the slot (-1 refused); for detach-at the child that comes back
// (0 for none).
struct Step
{
    enum Kind
    {
        ATTACH,
        DETACH,
        DETACH_AT,
        INSERT
    } Operation;
    // The child's one-letter name, or 0 where a detach-at is expected to return nothing.
    char Child;
    int Index;
    // Not looked at for a detach-at, whose result is compared with Child instead.
    int Expected;
};

struct SlotCase
{
    const char* Name;
    std::vector<Step> Steps;
    const char* Layout;  // one letter per slot, '.' for a hole
};

std::string Layout(const Node& rkNode)
{
    std::string kLayout;
    // The children are told apart by the first letter of their names, so each one needs a name
    // before it is attached.
    for (int i = 0; i < rkNode.GetQuantity(); ++i)
        kLayout += rkNode.GetChild(i) ? rkNode.GetChild(i)->GetName()[0] : '.';
    return kLayout;
}

}  // namespace

TEST(Node, ChildSlotsBehaveAsFixedPlaces)
{
    using S = Step;
    // A hole stays even at the end: removing "c" and then "a" from "abc" leaves ".b.", then "d"
    // takes slot 0, "e" slot 2, and "f" opens slot 3. Inserting does not use up holes: "a.c" with
    // "d" at 1 becomes "ad.c". An index of 99 is clamped to the end, giving "ad.ce", and -3 to the
    // front, giving "fad.ce". Inserting "c" at 0 in "abc" first empties its old slot, "ab.", and
    // then shifts the rest up to "cab.".
    const std::vector<SlotCase> kCases = {
        {"attaching appends", {{S::ATTACH, 'a', 0, 0}, {S::ATTACH, 'b', 0, 1}, {S::ATTACH, 'c', 0, 2}}, "abc"},
        {"detaching leaves a hole",
         {{S::ATTACH, 'a', 0, 0}, {S::ATTACH, 'b', 0, 1}, {S::ATTACH, 'c', 0, 2}, {S::DETACH, 'b', 0, 1}},
         "a.c"},
        {"attaching fills the first hole",
         {{S::ATTACH, 'a', 0, 0},
          {S::ATTACH, 'b', 0, 1},
          {S::ATTACH, 'c', 0, 2},
          {S::DETACH, 'c', 0, 2},
          {S::DETACH, 'a', 0, 0},
          {S::ATTACH, 'd', 0, 0},
          {S::ATTACH, 'e', 0, 2},
          {S::ATTACH, 'f', 0, 3}},
         "dbef"},
        {"detaching each by index and attaching it again keeps every place",
         {{S::ATTACH, 'a', 0, 0},
          {S::ATTACH, 'b', 0, 1},
          {S::ATTACH, 'c', 0, 2},
          {S::DETACH_AT, 'a', 0, 0},
          {S::ATTACH, 'a', 0, 0},
          {S::DETACH_AT, 'b', 1, 0},
          {S::ATTACH, 'b', 0, 1},
          {S::DETACH_AT, 'c', 2, 0},
          {S::ATTACH, 'c', 0, 2}},
         "abc"},
        {"detaching a hole or outside the slots gives nothing",
         {{S::ATTACH, 'a', 0, 0},
          {S::ATTACH, 'b', 0, 1},
          {S::DETACH, 'b', 0, 1},
          {S::DETACH_AT, 0, 1, 0},
          {S::DETACH_AT, 0, 2, 0},
          {S::DETACH_AT, 0, -1, 0}},
         "a."},
        {"detaching a stranger is refused", {{S::ATTACH, 'a', 0, 0}, {S::DETACH, 'b', 0, -1}}, "a"},
        {"attaching a child again keeps its slot",
         {{S::ATTACH, 'a', 0, 0}, {S::ATTACH, 'b', 0, 1}, {S::ATTACH, 'a', 0, 0}},
         "ab"},
        {"inserting moves the later slots up",
         {{S::ATTACH, 'a', 0, 0},
          {S::ATTACH, 'b', 0, 1},
          {S::ATTACH, 'c', 0, 2},
          {S::DETACH, 'b', 0, 1},
          {S::INSERT, 'd', 1, 1},
          {S::INSERT, 'e', 99, 4},
          {S::INSERT, 'f', -3, 0}},
         "fad.ce"},
        {"inserting a child of the node takes it from its old slot",
         {{S::ATTACH, 'a', 0, 0}, {S::ATTACH, 'b', 0, 1}, {S::ATTACH, 'c', 0, 2}, {S::INSERT, 'c', 0, 0}},
         "cab."},
    };

    for (const SlotCase& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.Name);
        Pointer<Node> spkNode = new Node;
        std::map<char, Pointer<Spatial>> kChildren;
        for (char c = 'a'; c <= 'f'; ++c)
        {
            // New children for each case, so no parent link carries over. The map's pointers keep
            // them alive while they are out of the node.
            kChildren[c] = new Wm3::TriMesh;
            kChildren[c]->SetName(std::string(1, c).c_str());
        }
        for (const Step& rkStep : rkCase.Steps)
        {
            // The test for 0 also protects the map: looking up a missing key would add an empty
            // pointer, which the loop over the children at the end would then use.
            Spatial* pkChild = rkStep.Child ? static_cast<Spatial*>(kChildren[rkStep.Child]) : nullptr;
            switch (rkStep.Operation)
            {
            case S::ATTACH:
                EXPECT_EQ(spkNode->AttachChild(pkChild), rkStep.Expected) << "attach " << rkStep.Child;
                break;
            case S::DETACH:
                EXPECT_EQ(spkNode->DetachChild(pkChild), rkStep.Expected) << "detach " << rkStep.Child;
                break;
            case S::DETACH_AT:
                EXPECT_EQ(static_cast<Spatial*>(spkNode->DetachChildAt(rkStep.Index)), pkChild)
                    << "detach at " << rkStep.Index;
                break;
            case S::INSERT:
                EXPECT_EQ(spkNode->InsertChild(rkStep.Index, pkChild), rkStep.Expected) << "insert " << rkStep.Child;
                break;
            }
        }
        EXPECT_EQ(Layout(*spkNode), rkCase.Layout);
        for (const auto& [cName, rspkChild] : kChildren)
        {
            // The slots and the parent links are two records of the same fact, so each child has
            // to be in both or in neither, including those the case never touched.
            const bool bInside = Layout(*spkNode).find(cName) != std::string::npos;
            EXPECT_EQ(rspkChild->GetParent(), bInside ? static_cast<Spatial*>(spkNode) : nullptr) << cName;
        }
    }
}

TEST(Node, AChildHasOneParentAndAttachingElsewhereMovesIt)
{
    Pointer<Node> spkFirst = new Node, spkSecond = new Node;
    Pointer<Spatial> spkA = new Node, spkB = new Node;
    spkA->SetName("a");
    spkB->SetName("b");
    spkFirst->AttachChild(spkA);
    spkFirst->AttachChild(spkB);
    // One reference is the test's pointer and the other is the node's slot.
    EXPECT_EQ(spkB->GetReferences(), 2);

    EXPECT_EQ(spkSecond->AttachChild(spkB), 0);
    // The move empties the old slot as a detach would and leaves a hole. The count stays at 2
    // because one node's reference replaces the other's.
    EXPECT_EQ(Layout(*spkFirst), "a.");
    EXPECT_EQ(Layout(*spkSecond), "b");
    EXPECT_EQ(spkB->GetParent(), spkSecond);
    EXPECT_EQ(spkB->GetReferences(), 2);

    // A child whose only other holder was its node goes with the detach.
    EXPECT_EQ(spkSecond->DetachChild(spkB), 0);
    EXPECT_EQ(spkB->GetReferences(), 1);
    EXPECT_EQ(spkB->GetParent(), nullptr);

    // A node that goes leaves its children without a parent.
    spkFirst = nullptr;
    // Dropping the last pointer destroys the node although "a" still names it as parent, so the
    // parent link can't be a counted reference. It has to be cleared, or it would point at a
    // destroyed node.
    EXPECT_EQ(spkA->GetParent(), nullptr);
}

TEST(Node, RefusesNullItselfAndItsAncestorsAsChildren)
{
    Pointer<Node> spkRoot = new Node, spkMiddle = new Node, spkLeaf = new Node;
    spkRoot->SetName("r");
    spkMiddle->SetName("m");
    spkLeaf->SetName("l");
    spkRoot->AttachChild(spkMiddle);
    spkMiddle->AttachChild(spkLeaf);

    // The leaf is offered nothing, itself, its parent and its grandparent. Any of the last three
    // would close a circle, in which walks up or down would not end and the counted references
    // would keep each other alive.
    for (Spatial* pkChild : {static_cast<Spatial*>(nullptr), static_cast<Spatial*>(spkLeaf),
                             static_cast<Spatial*>(spkMiddle), static_cast<Spatial*>(spkRoot)})
    {
        EXPECT_EQ(spkLeaf->AttachChild(pkChild), -1);
        EXPECT_EQ(spkLeaf->InsertChild(0, pkChild), -1);
    }
    // A refused call must not have detached the child from its present parent first, so the tree
    // is compared with how it was built.
    EXPECT_EQ(Layout(*spkRoot), "m");
    EXPECT_EQ(Layout(*spkMiddle), "l");
    EXPECT_EQ(spkLeaf->GetQuantity(), 0);
    EXPECT_EQ(spkRoot->GetParent(), nullptr);
}

TEST(Node, FindsDirectChildrenByNameInSlotOrder)
{
    Pointer<Node> spkRoot = new Node, spkInner = new Node;
    Pointer<Spatial> spkFirst = new Wm3::TriMesh, spkSecond = new Wm3::TriMesh, spkDeep = new Wm3::TriMesh;
    spkFirst->SetName("twin");
    spkSecond->SetName("twin");
    spkDeep->SetName("deep");
    spkInner->AttachChild(spkDeep);
    spkRoot->AttachChild(spkInner);
    spkRoot->AttachChild(spkFirst);
    spkRoot->AttachChild(spkSecond);
    spkRoot->DetachChild(spkInner);
    // The inner node goes back into the hole it left at slot 0, ahead of the two twins at slots 1
    // and 2.
    spkRoot->AttachChild(spkInner);

    // Both twins match, and the one in the lower slot is returned. The String wrapper selects the
    // lookup by name over the one by slot index.
    EXPECT_EQ(spkRoot->GetChild(Wm3::String("twin")), spkFirst);
    // "deep" is a child of the inner node, one level too far down for this lookup.
    EXPECT_EQ(spkRoot->GetChild(Wm3::String("deep")), nullptr);
    EXPECT_EQ(spkRoot->GetObjectByName("deep"), spkDeep);  // the object lookup walks the whole subtree
    EXPECT_EQ(spkRoot->GetUsed(), 3);
}
