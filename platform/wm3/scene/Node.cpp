/*
 * Keeps an array of child slots, some of which may be empty, and passes updates, drawing, binding
 * and streaming on to the children. A child's slot and its parent pointer change together, and a
 * child leaves its old parent before it joins a new one, so it has one parent at a time. Attaching
 * refuses the node itself and its ancestors, which keeps the upward walks finite. When streaming,
 * Load makes empty slots and Link fills them under the same rules, with a limit on depth.
 */
#include "platform/wm3/scene/Node.h"

#include <algorithm>
#include <utility>

#include "base/log/Log.h"
#include "platform/wm3/object/DynamicCast.h"

namespace Wm3 {

const Rtti Node::TYPE("Wm3.Node", &Spatial::TYPE);

Object* Node::Factory(Stream& rkStream)
{
    Node* pkObject = new Node;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

// A growth step of 0 or less is raised to 1, so the array is given a positive step.
Node::Node(int iQuantity, int iGrowBy) : m_kChild(iQuantity, std::max(iGrowBy, 1)), m_iStreamHeight(0) {}

Node::~Node()
{
    // A child may outlive the node through another reference, so its plain parent pointer must not
    // be left dangling.
    for (int i = 0; i < GetQuantity(); ++i)
    {
        if (Spatial* pkChild = m_kChild.GetArray()[i])
            pkChild->SetParent(nullptr);
    }
}

const Rtti& Node::GetType() const
{
    return TYPE;
}

int Node::GetUsed() const
{
    int iUsed = 0;
    for (int i = 0; i < GetQuantity(); ++i)
    {
        if (m_kChild.GetArray()[i])
            ++iUsed;
    }
    return iUsed;
}

bool Node::IsSelfOrAncestor(const Spatial* pkSpatial) const
{
    for (const Spatial* pkAncestor = this; pkAncestor; pkAncestor = pkAncestor->GetParent())
    {
        if (pkAncestor == pkSpatial)
            return true;
    }
    return false;
}

// Shared check for attaching and inserting; it changes nothing, and acOperation serves only the
// log text.
bool Node::PrepareChild(Spatial* pkChild, const char* acOperation)
{
    if (!pkChild)
    {
        LogError("Node \"%s\": %s a null child is refused", static_cast<const char*>(GetName()), acOperation);
        return false;
    }
    if (IsSelfOrAncestor(pkChild))
    {
        LogError("Node \"%s\": %s \"%s\", the node itself or one of its ancestors, is refused",
                 static_cast<const char*>(GetName()), acOperation, static_cast<const char*>(pkChild->GetName()));
        return false;
    }
    return true;
}

int Node::AttachChild(Spatial* pkChild)
{
    if (!PrepareChild(pkChild, "attaching"))
        return -1;
    // A child already here keeps its slot, and attaching it again just reports that index.
    if (pkChild->GetParent() == this)
    {
        for (int i = 0; i < GetQuantity(); ++i)
        {
            if (m_kChild.GetArray()[i] == pkChild)
                return i;
        }
    }
    // The old parent may hold the only reference.
    const Pointer<Spatial> spkChild(pkChild);
    // The cast relies on each parent being a Node.
    if (Spatial* pkOldParent = pkChild->GetParent())
        static_cast<Node*>(pkOldParent)->DetachChild(pkChild);
    pkChild->SetParent(this);
    // The first empty slot is reused before the array grows: with slots A, empty, C the new child
    // gets index 1.
    for (int i = 0; i < GetQuantity(); ++i)
    {
        if (!m_kChild.GetArray()[i])
        {
            m_kChild.GetArray()[i] = spkChild;
            return i;
        }
    }
    return m_kChild.Append(spkChild);
}

int Node::InsertChild(int iPosition, Spatial* pkChild)
{
    if (!PrepareChild(pkChild, "inserting"))
        return -1;
    const Pointer<Spatial> spkChild(pkChild);
    // Detaching empties a slot but shifts nothing, so iPosition still means the same place if the
    // child was already here. Moving A to position 2 in A, B gives empty, B, A.
    if (Spatial* pkOldParent = pkChild->GetParent())
        static_cast<Node*>(pkOldParent)->DetachChild(pkChild);
    const int iQuantity = GetQuantity();
    // Out-of-range positions go to the nearest end: with 3 slots, -5 becomes 0 and 9 becomes 3,
    // behind the last.
    const int iSlot = std::clamp(iPosition, 0, iQuantity);
    // The array grows before its address is taken, since growing may move the storage.
    m_kChild.Append(Pointer<Spatial>());
    Pointer<Spatial>* aspkChild = m_kChild.GetArray();
    // Moving from the back keeps each slot from being overwritten too early: inserting X at 1 in
    // A, B, C moves C to 3, then B to 2.
    for (int i = iQuantity; i > iSlot; --i)
        aspkChild[i] = std::move(aspkChild[i - 1]);
    aspkChild[iSlot] = spkChild;
    pkChild->SetParent(this);
    return iSlot;
}

int Node::DetachChild(Spatial* pkChild)
{
    if (!pkChild || pkChild->GetParent() != this)
        return -1;
    for (int i = 0; i < GetQuantity(); ++i)
    {
        if (m_kChild.GetArray()[i] == pkChild)
        {
            // The parent is cleared first, because emptying the slot may release the last
            // reference and destroy the child. A caller that needs it afterwards must hold its own
            // reference.
            pkChild->SetParent(nullptr);
            m_kChild.GetArray()[i] = nullptr;
            return i;
        }
    }
    return -1;
}

Pointer<Spatial> Node::DetachChildAt(int i)
{
    if (i < 0 || i >= GetQuantity())
        return nullptr;
    // The slot's reference passes to the caller, so unlike with DetachChild the child lives at
    // least as long as the returned pointer.
    Pointer<Spatial> spkChild = std::move(m_kChild.GetArray()[i]);
    m_kChild.GetArray()[i] = nullptr;
    if (spkChild)
        spkChild->SetParent(nullptr);
    return spkChild;
}

Spatial* Node::GetChild(int i) const
{
    return i >= 0 && i < GetQuantity() ? static_cast<Spatial*>(m_kChild.GetArray()[i]) : nullptr;
}

Spatial* Node::GetChild(const String& rkName) const
{
    // Looks at direct children only; with duplicate names the lowest slot wins.
    for (int i = 0; i < GetQuantity(); ++i)
    {
        Spatial* pkChild = m_kChild.GetArray()[i];
        if (pkChild && pkChild->GetName() == rkName)
            return pkChild;
    }
    return nullptr;
}

void Node::UpdateWorldData(double dAppTime)
{
    Spatial::UpdateWorldData(dAppTime);
    // Slots are read afresh at each step and the child in hand is held: a
    // controller may attach, detach or move children during the walk.
    for (int i = 0; i < GetQuantity(); ++i)
    {
        const Pointer<Spatial> spkChild = m_kChild.GetArray()[i];
        if (spkChild)
            spkChild->UpdateGS(dAppTime, false);
    }
}

void Node::UpdateWorldBound()
{
    // The bound is rebuilt from nothing so it can also shrink. It reads the children's world
    // bounds, which must be up to date by then.
    WorldBound = Bound();
    for (int i = 0; i < GetQuantity(); ++i)
    {
        if (const Spatial* pkChild = m_kChild.GetArray()[i])
            WorldBound.Merge(pkChild->WorldBound);
    }
}

void Node::UpdateState(GlobalStateStack* pkGStack, LightStack* pkLStack)
{
    for (int i = 0; i < GetQuantity(); ++i)
    {
        // Siblings share the same two stacks, so a child has to leave them as it found them.
        if (Spatial* pkChild = m_kChild.GetArray()[i])
            pkChild->UpdateRS(pkGStack, pkLStack);
    }
}

void Node::Draw(Renderer& rkRenderer)
{
    for (int i = 0; i < GetQuantity(); ++i)
    {
        if (Spatial* pkChild = m_kChild.GetArray()[i])
            pkChild->OnDraw(rkRenderer);
    }
}

void Node::Bind(Renderer* pkRenderer, Sound::SoundRenderer* pkSoundRenderer)
{
    for (int i = 0; i < GetQuantity(); ++i)
    {
        if (Spatial* pkChild = m_kChild.GetArray()[i])
            pkChild->Bind(pkRenderer, pkSoundRenderer);
    }
}

void Node::RenderUpdate(Camera* pkCamera)
{
    Spatial::RenderUpdate(pkCamera);
    for (int i = 0; i < GetQuantity(); ++i)
    {
        // The held reference keeps the child alive should its update detach it.
        const Pointer<Spatial> spkChild = m_kChild.GetArray()[i];
        if (spkChild)
            spkChild->RenderUpdate(pkCamera);
    }
}

void Node::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Spatial::Load(rkStream, pkLink);
    int iQuantity = 0;
    rkStream.ReadQuantity(iQuantity, 4);
    m_kChild.SetMaxQuantity(iQuantity, false);
    // Writing the last slot brings the quantity up to iQuantity, so Link walks as many slots as
    // links are recorded here.
    if (iQuantity > 0)
        m_kChild.SetElement(iQuantity - 1, Pointer<Spatial>());
    for (int i = 0; i < iQuantity; ++i)
        rkStream.ReadLink<Spatial>(pkLink);
}

void Node::Link(Stream& rkStream, Stream::Link* pkLink)
{
    Spatial::Link(rkStream, pkLink);
    if (rkStream.HasFailed())
        return;
    const char* acName = GetName();
    for (int i = 0; i < GetQuantity(); ++i)
    {
        // The child is resolved into a plain pointer first, so a slot takes it only after the
        // checks below. A null link is still consumed, which keeps later links matched to their
        // slots.
        Spatial* pkChild = nullptr;
        rkStream.ResolveLink(pkLink, pkChild);
        if (!pkChild)
            continue;
        if (IsSelfOrAncestor(pkChild))
        {
            rkStream.Fail("node \"%s\" lists \"%s\", itself or one of its ancestors, as a child", acName,
                          static_cast<const char*>(pkChild->GetName()));
            return;
        }
        // This also catches a child listed twice by the same node, since the first listing has set
        // its parent.
        if (pkChild->GetParent())
        {
            rkStream.Fail("\"%s\" is listed as a child twice (last by node \"%s\")",
                          static_cast<const char*>(pkChild->GetName()), acName);
            return;
        }
        // Every node of this stream starts with height 0 and gains children
        // only here, so the heights are exact and each check sees the whole
        // chain through the new link as far as it is linked.
        const Node* pkChildNode = DynamicCast<Node>(pkChild);
        int iDepth = 0;
        for (const Spatial* pkAncestor = GetParent(); pkAncestor; pkAncestor = pkAncestor->GetParent())
            ++iDepth;
        // Levels below this node through the child: 1 for a leaf, 3 for a node whose own height is
        // 2. With 2 ancestors above, that last case gives 2 + 3 = 5, which must stay below the
        // limit.
        const int iHeight = pkChildNode ? pkChildNode->m_iStreamHeight + 1 : 1;
        if (iDepth + iHeight >= kMaxStreamDepth)
        {
            rkStream.Fail("node \"%s\" makes a chain of nodes deeper than %d levels", acName, kMaxStreamDepth);
            return;
        }
        m_kChild.GetArray()[i] = pkChild;
        pkChild->SetParent(this);
        int iChain = iHeight;
        // Carries the new height upwards, one more per level, and stops at the first node already
        // that tall: its ancestors were raised when it was.
        for (Node* pkNode = this; pkNode && pkNode->m_iStreamHeight < iChain;
             pkNode = static_cast<Node*>(pkNode->GetParent()), ++iChain)
        {
            pkNode->m_iStreamHeight = iChain;
        }
    }
}

bool Node::Register(Stream& rkStream, const Object* pkParent, const char* acName) const
{
    // A false from the base ends the descent here, so the children are not registered through this
    // call.
    if (!Spatial::Register(rkStream, pkParent, acName))
        return false;
    for (int i = 0; i < GetQuantity(); ++i)
    {
        if (const Spatial* pkChild = m_kChild.GetArray()[i])
            pkChild->Register(rkStream, this);
    }
    return true;
}

void Node::Save(Stream& rkStream) const
{
    Spatial::Save(rkStream);
    rkStream.Write(static_cast<unsigned int>(GetQuantity()));
    // Empty slots are written as well, so the children keep their indices after loading.
    for (int i = 0; i < GetQuantity(); ++i)
        rkStream.Write(static_cast<const Object*>(m_kChild.GetArray()[i]));
}

int Node::GetMemoryUsed() const
{
    // Counts reserved slots too, but not the children themselves.
    return Spatial::GetMemoryUsed() + static_cast<int>(sizeof(Node) - sizeof(Spatial)) +
           m_kChild.GetMaxQuantity() * static_cast<int>(sizeof(Pointer<Spatial>));
}

int Node::GetDiskUsed() const
{
    // One count and 4 bytes per slot, empty or not: 3 slots take 4 + 12 = 16 bytes.
    return Spatial::GetDiskUsed() + 4 + 4 * GetQuantity();
}

}  // namespace Wm3
