/*
 * Carries what scene objects share: transforms, a world bound, controllers, global states, lights
 * and an effect. UpdateGS runs the controllers, derives World from the parent, then renews the
 * bound and, for the initiator, those of the ancestors. UpdateRS puts states and lights on stacks
 * around UpdateState, so that derived classes see what applies to them. Streaming takes two
 * passes: Load reads values and link references, and Link resolves the references in exactly the
 * order they were read.
 */
#include "platform/wm3/scene/Spatial.h"

#include <algorithm>

#include "platform/wm3/object/Controller.h"
#include "platform/wm3/scene/StreamValues.h"

namespace Wm3 {

const Rtti Spatial::TYPE("Wm3.Spatial", &Object::TYPE);

// m_iControllerLinks matters only between Load and Link, where it carries the number of
// controllers to resolve.
Spatial::Spatial() : WorldIsCurrent(false), ForceCull(false), m_pkParent(nullptr), m_iControllerLinks(0) {}

Spatial::~Spatial() = default;

const Rtti& Spatial::GetType() const
{
    return TYPE;
}

void Spatial::UpdateGS(double dAppTime, bool bInitiator)
{
    // World is renewed first, so an overriding UpdateWorldBound can build on it. A call made
    // within a parent's update can pass false, which saves a walk to the root for each child.
    UpdateWorldData(dAppTime);
    UpdateWorldBound();
    if (bInitiator)
        PropagateBoundToRoot();
}

// The parent's World must be up to date already, so updates have to run from the top down. With
// WorldIsCurrent set, World keeps the value it was given; without a parent, Local becomes World.
void Spatial::UpdateWorldData(double dAppTime)
{
    UpdateControllers(dAppTime);
    // The controllers may have moved the spatial: its parent is read after them.
    if (!WorldIsCurrent)
        World = m_pkParent ? Transformation::Product(m_pkParent->World, Local) : Local;
}

void Spatial::UpdateWorldBound()
{
    // The base class has no extent of its own, so the bound goes back to its default; overrides
    // supply a real one.
    WorldBound = Bound();
}

void Spatial::PropagateBoundToRoot()
{
    // Nearest ancestor first, because a node's bound is made from the bounds of its children one
    // level below.
    for (Spatial* pkAncestor = m_pkParent; pkAncestor; pkAncestor = pkAncestor->m_pkParent)
        pkAncestor->UpdateWorldBound();
}

void Spatial::UpdateRS(GlobalStateStack* pkGStack, LightStack* pkLStack)
{
    // If either stack is missing, the update starts here with two new ones, and one passed alone
    // is not used. They are filled from the root down to this object, its own states included, so
    // PushState is not called again, and nothing is popped because they end with this block.
    if (!pkGStack || !pkLStack)
    {
        GlobalStateStack kGStack;
        LightStack kLStack;
        PropagateStateFromRoot(kGStack, kLStack);
        UpdateState(&kGStack, &kLStack);
        return;
    }
    // The pop goes by the lists as they are then, so UpdateState must not change this object's
    // states or lights.
    PushState(*pkGStack, *pkLStack);
    UpdateState(pkGStack, pkLStack);
    PopState(*pkGStack, *pkLStack);
}

void Spatial::UpdateState(GlobalStateStack*, LightStack*) {}

void Spatial::PropagateStateFromRoot(GlobalStateStack& rkGStack, LightStack& rkLStack)
{
    // Collected upwards and pushed in reverse: for root R, node A and this object the path is
    // this, A, R and the pushes run R, A, this. The nearest state of a type thus ends on top.
    std::vector<Spatial*> kPath;
    for (Spatial* pkSpatial = this; pkSpatial; pkSpatial = pkSpatial->m_pkParent)
        kPath.push_back(pkSpatial);
    for (auto kIter = kPath.rbegin(); kIter != kPath.rend(); ++kIter)
        (*kIter)->PushState(rkGStack, rkLStack);
}

void Spatial::PushState(GlobalStateStack& rkGStack, LightStack& rkLStack)
{
    for (const Pointer<GlobalState>& rspkState : m_kGlobalStates)
        rkGStack.Push(rspkState);
    for (const Pointer<Light>& rspkLight : m_kLights)
        rkLStack.push_back(rspkLight);
}

void Spatial::PopState(GlobalStateStack& rkGStack, LightStack& rkLStack)
{
    // One pop per state pushed, by type, uncovers what the ancestors had set.
    for (const Pointer<GlobalState>& rspkState : m_kGlobalStates)
        rkGStack.Pop(rspkState->GetStateType());
    // With 5 lights on the stack and 2 of them from here, 3 remain. The minimum keeps the unsigned
    // subtraction from wrapping round.
    rkLStack.resize(rkLStack.size() - std::min(rkLStack.size(), m_kLights.size()));
}

void Spatial::Bind(Renderer*, Sound::SoundRenderer*) {}

void Spatial::RenderUpdate(Camera* pkCamera)
{
    RenderUpdateControllers(pkCamera);
}

void Spatial::OnDraw(Renderer& rkRenderer)
{
    // The test stands before the virtual Draw, so an override's whole drawing is skipped, with
    // anything it would draw below this object.
    if (!ForceCull)
        Draw(rkRenderer);
}

void Spatial::Draw(Renderer&) {}

void Spatial::SetGlobalState(GlobalState* pkState)
{
    if (!pkState)
        return;
    // Holds at most one state per type: a second of the same type takes the first one's place in
    // the list. Link enforces the same rule on loaded lists.
    for (Pointer<GlobalState>& rspkState : m_kGlobalStates)
    {
        if (rspkState->GetStateType() == pkState->GetStateType())
        {
            rspkState = pkState;
            return;
        }
    }
    m_kGlobalStates.emplace_back(pkState);
}

GlobalState* Spatial::GetGlobalState(GlobalState::StateType eType) const
{
    for (const Pointer<GlobalState>& rspkState : m_kGlobalStates)
    {
        if (rspkState->GetStateType() == eType)
            return rspkState;
    }
    return nullptr;
}

void Spatial::RemoveGlobalState(GlobalState::StateType eType)
{
    std::erase_if(m_kGlobalStates,
                  [eType](const Pointer<GlobalState>& rspkState) { return rspkState->GetStateType() == eType; });
}

void Spatial::RemoveAllGlobalStates()
{
    m_kGlobalStates.clear();
}

GlobalState* Spatial::GetGlobalStateAt(int i) const
{
    return i >= 0 && i < GetGlobalStateQuantity() ? static_cast<GlobalState*>(m_kGlobalStates[static_cast<size_t>(i)])
                                                  : nullptr;
}

void Spatial::SetLight(Light* pkLight)
{
    // Null and a light already listed are ignored, so the list stays free of both.
    if (pkLight && std::find(m_kLights.begin(), m_kLights.end(), pkLight) == m_kLights.end())
        m_kLights.emplace_back(pkLight);
}

void Spatial::RemoveLight(Light* pkLight)
{
    const auto kFound = std::find(m_kLights.begin(), m_kLights.end(), pkLight);
    if (pkLight && kFound != m_kLights.end())
        m_kLights.erase(kFound);
}

void Spatial::RemoveAllLights()
{
    m_kLights.clear();
}

Light* Spatial::GetLight(int i) const
{
    return i >= 0 && i < GetLightQuantity() ? static_cast<Light*>(m_kLights[static_cast<size_t>(i)]) : nullptr;
}

void Spatial::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Object::Load(rkStream, pkLink);
    rkStream.ReadQuantity(m_iControllerLinks, 4);
    for (int i = 0; i < m_iControllerLinks; ++i)
        rkStream.ReadLink<Controller>(pkLink);
    ReadTransformation(rkStream, Local);
    ReadTransformation(rkStream, World);
    rkStream.Read(WorldIsCurrent);
    rkStream.Read(ForceCull);
    int iQuantity = 0;
    rkStream.ReadQuantity(iQuantity, 4);
    // Null places are made now and filled by Link; until then the entries must not be used, as
    // most methods here dereference them untested.
    m_kGlobalStates.assign(static_cast<size_t>(iQuantity), Pointer<GlobalState>());
    for (int i = 0; i < iQuantity; ++i)
        rkStream.ReadLink<GlobalState>(pkLink);
    rkStream.ReadQuantity(iQuantity, 4);
    m_kLights.assign(static_cast<size_t>(iQuantity), Pointer<Light>());
    for (int i = 0; i < iQuantity; ++i)
        rkStream.ReadLink<Light>(pkLink);
    rkStream.ReadLink<Effect>(pkLink);
}

void Spatial::Link(Stream& rkStream, Stream::Link* pkLink)
{
    Object::Link(rkStream, pkLink);
    const char* acName = GetName();
    // The count is cleared before the loop, so it is back to 0 even when a failure returns early.
    const int iControllers = m_iControllerLinks;
    m_iControllerLinks = 0;
    for (int i = 0; i < iControllers; ++i)
    {
        Controller* pkController = nullptr;
        rkStream.ResolveLink(pkLink, pkController);
        if (!pkController)
        {
            rkStream.Fail("spatial \"%s\" lists a null controller", acName);
            return;
        }
        // A controller serves one object, so one that already has an object was claimed by an
        // earlier entry, of this spatial or another.
        if (pkController->GetObject())
        {
            rkStream.Fail("controller \"%s\" is listed twice (last by spatial \"%s\")",
                          static_cast<const char*>(pkController->GetName()), acName);
            return;
        }
        SetController(pkController);
    }
    for (size_t i = 0; i < m_kGlobalStates.size(); ++i)
    {
        rkStream.ResolveLink(pkLink, m_kGlobalStates[i]);
        const GlobalState* pkState = m_kGlobalStates[i];
        if (!pkState)
        {
            rkStream.Fail("spatial \"%s\" lists a null global state", acName);
            return;
        }
        // Entries before i are resolved and known not to be null, so their types can be read. The
        // third state is compared with the first two.
        for (size_t j = 0; j < i; ++j)
        {
            if (m_kGlobalStates[j]->GetStateType() == pkState->GetStateType())
            {
                rkStream.Fail("spatial \"%s\" lists two global states of type %s", acName,
                              pkState->GetType().GetName());
                return;
            }
        }
    }
    for (size_t i = 0; i < m_kLights.size(); ++i)
    {
        rkStream.ResolveLink(pkLink, m_kLights[i]);
        // Searches only the lights before i; getting back the end of that range means this light
        // is new.
        if (!m_kLights[i] || std::find(m_kLights.begin(), m_kLights.begin() + static_cast<long>(i), m_kLights[i]) !=
                                 m_kLights.begin() + static_cast<long>(i))
        {
            rkStream.Fail("spatial \"%s\" lists a null light or one light twice", acName);
            return;
        }
    }
    // Unlike the entries above, the effect may be null.
    rkStream.ResolveLink(pkLink, m_spkEffect);
}

bool Spatial::Register(Stream& rkStream, const Object* pkParent, const char* acName) const
{
    // When the base answers false, the objects this one refers to are not registered from here.
    if (!Object::Register(rkStream, pkParent, acName))
        return false;
    for (int i = 0; i < GetControllerQuantity(); ++i)
        GetController(i)->Register(rkStream, this);
    for (const Pointer<GlobalState>& rspkState : m_kGlobalStates)
        rspkState->Register(rkStream, this);
    for (const Pointer<Light>& rspkLight : m_kLights)
        rspkLight->Register(rkStream, this);
    if (m_spkEffect)
        m_spkEffect->Register(rkStream, this);
    return true;
}

void Spatial::Save(Stream& rkStream) const
{
    Object::Save(rkStream);
    // The order from here on is the one Load reads: each count comes before its links, and the
    // effect is last.
    rkStream.Write(static_cast<unsigned int>(GetControllerQuantity()));
    for (int i = 0; i < GetControllerQuantity(); ++i)
        rkStream.Write(static_cast<const Object*>(GetController(i)));
    WriteTransformation(rkStream, Local);
    WriteTransformation(rkStream, World);
    rkStream.Write(WorldIsCurrent);
    rkStream.Write(ForceCull);
    rkStream.Write(static_cast<unsigned int>(m_kGlobalStates.size()));
    for (const Pointer<GlobalState>& rspkState : m_kGlobalStates)
        rkStream.Write(static_cast<const Object*>(rspkState));
    rkStream.Write(static_cast<unsigned int>(m_kLights.size()));
    for (const Pointer<Light>& rspkLight : m_kLights)
        rkStream.Write(static_cast<const Object*>(rspkLight));
    rkStream.Write(static_cast<const Object*>(m_spkEffect));
}

int Spatial::GetMemoryUsed() const
{
    // Counts the list entries as pointers; the states, lights and controllers they lead to are not
    // included.
    return Object::GetMemoryUsed() + static_cast<int>(sizeof(Spatial) - sizeof(Object)) +
           static_cast<int>(sizeof(Pointer<Object>) * (m_kGlobalStates.size() + m_kLights.size()));
}

int Spatial::GetDiskUsed() const
{
    // With 1 controller, 2 states and 3 lights this adds 42 bytes to the base's part and the two
    // transformations: 8 for controllers, 2 for the flags, 12 for states, 16 for lights and 4 for
    // the effect.
    return Object::GetDiskUsed() + 4 + 4 * GetControllerQuantity() + 2 * kTransformationDiskUsed + 2 + 4 +
           4 * GetGlobalStateQuantity() + 4 + 4 * GetLightQuantity() + 4;
}

}  // namespace Wm3
