#pragma once

#include "base/core/String.h"
#include "base/core/TArray.h"
#include "platform/wm3/scene/Spatial.h"

namespace Wm3 {

// A spatial with children held in slots. Slots behave as fixed places:
// detaching a child leaves its slot empty (a hole), attaching fills the
// first hole or else appends a slot, so detaching every child by index and
// attaching it again puts each back in its place. A spatial has at most one
// parent: attaching a child of another node moves it here.
//
// Stream part (after Spatial's): the slot count, then one link per slot (0
// for a hole). Loading refuses a spatial listed as the child of two nodes or
// of itself, a cycle of nodes, and chains of nodes deeper than
// kMaxStreamDepth levels.
class Node : public Spatial
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    static constexpr int kMaxStreamDepth = 512;

    // Room for iQuantity slots before the slot list grows by iGrowBy (at
    // least 1).
    explicit Node(int iQuantity = 1, int iGrowBy = 1);
    ~Node() override;

    const Rtti& GetType() const override;

    // Slots, holes included.
    int GetQuantity() const { return m_kChild.GetQuantity(); }
    // Slots that hold a child.
    int GetUsed() const;

    // Puts the child in the first hole, or in a new last slot, and answers
    // its slot. A child of this node already stays where it is (its slot is
    // answered); a child of another node is detached there first. Refused
    // (-1, logged): null, this node itself and any of its ancestors.
    int AttachChild(Spatial* pkChild);
    // Puts the child in slot iPosition (clamped to 0 .. quantity), the
    // children from there on moving one slot up, and answers the slot; the
    // same refusals as AttachChild. A child of this node is taken from its
    // old slot first, which becomes a hole.
    int InsertChild(int iPosition, Spatial* pkChild);
    // Empties the child's slot and answers it, or -1 when pkChild is not a
    // child of this node. The node's reference goes with it: a caller that
    // keeps the child holds a reference of its own.
    int DetachChild(Spatial* pkChild);
    // Empties slot i and answers the child that was there (null for a hole
    // or an index outside the slots).
    Pointer<Spatial> DetachChildAt(int i);

    // The child in slot i, or null (a hole, or outside the slots).
    Spatial* GetChild(int i) const;
    // The first child in slot order with that exact name, or null; only
    // direct children are searched.
    Spatial* GetChild(const String& rkName) const;

    void Bind(Renderer* pkRenderer, Sound::SoundRenderer* pkSoundRenderer) override;
    void RenderUpdate(Camera* pkCamera) override;

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Link(Stream& rkStream, Stream::Link* pkLink) override;
    bool Register(Stream& rkStream, const Object* pkParent = nullptr, const char* acName = nullptr) const override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

protected:
    void UpdateWorldData(double dAppTime) override;
    // The sphere that holds every child's world bound.
    void UpdateWorldBound() override;
    void UpdateState(GlobalStateStack* pkGStack, LightStack* pkLStack) override;
    void Draw(Renderer& rkRenderer) override;

private:
    // Refuses (with a log line) what AttachChild and InsertChild refuse and
    // detaches the child from a parent other than this node.
    bool PrepareChild(Spatial* pkChild, const char* acOperation);
    bool IsSelfOrAncestor(const Spatial* pkSpatial) const;

    TArray<Pointer<Spatial>> m_kChild;
    // While a stream is linked: the longest chain of nodes below this one.
    int m_iStreamHeight;
};

}  // namespace Wm3
