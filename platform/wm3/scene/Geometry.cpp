/*
 * Keeps the vertices, normals and cached model bound of a drawable leaf, and gathers the states,
 * lights and alpha spot that apply to it. Changes to the vertices only mark the bound stale;
 * GetModelBound recomputes it on demand, and UpdateWorldBound maps the result into the world.
 * UpdateState must run after changes to states or lights on the path, since drawing code sees only
 * what it collected last.
 */
#include "platform/wm3/scene/Geometry.h"

#include <algorithm>
#include <utility>

#include "base/log/Log.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/renderer/Renderer.h"
#include "platform/wm3/scene/StreamValues.h"

namespace Wm3 {

const Rtti Geometry::TYPE("Wm3.Geometry", &Spatial::TYPE);

// The bound counts as current from the start: without vertices the default Bound stands.
Geometry::Geometry() : BoundRenderer(nullptr), m_bModelBoundIsCurrent(true) {}

Geometry::~Geometry()
{
    // The renderer refers to this geometry by pointer, so it has to let go before the object is
    // destroyed.
    if (BoundRenderer)
        BoundRenderer->Release(this);
}

const Rtti& Geometry::GetType() const
{
    return TYPE;
}

void Geometry::SetVertices(std::vector<Vector3<float>> kVertices)
{
    m_kVertices = std::move(kVertices);
    // Normals survive only when the count still matches: 8 normals stay with 8 new vertices and
    // are dropped with 9.
    if (!m_kNormals.empty() && m_kNormals.size() != m_kVertices.size())
        m_kNormals.clear();
    m_bModelBoundIsCurrent = false;
}

void Geometry::AppendVertex(const Vector3<float>& rkVertex)
{
    m_kVertices.push_back(rkVertex);
    // One more vertex would leave the normals one short, so they all go.
    m_kNormals.clear();
    m_bModelBoundIsCurrent = false;
}

const Bound& Geometry::GetModelBound() const
{
    if (!m_bModelBoundIsCurrent)
    {
        m_kModelBound = Bound::Of(m_kVertices);
        m_bModelBoundIsCurrent = true;
    }
    return m_kModelBound;
}

bool Geometry::SetNormals(const std::vector<Vector3<float>>& rkNormals)
{
    if (!rkNormals.empty() && rkNormals.size() != m_kVertices.size())
    {
        LogError("Geometry \"%s\": %zu normals for %zu vertices are refused", static_cast<const char*>(GetName()),
                 rkNormals.size(), m_kVertices.size());
        return false;
    }
    m_kNormals = rkNormals;
    return true;
}

Light* Geometry::GetEffectiveLight(int i) const
{
    return i >= 0 && i < GetEffectiveLightQuantity() ? static_cast<Light*>(m_kEffectiveLights[static_cast<size_t>(i)])
                                                     : nullptr;
}

void Geometry::UpdateWorldBound()
{
    WorldBound = GetModelBound().TransformBy(World);
}

void Geometry::UpdateState(GlobalStateStack* pkGStack, LightStack* pkLStack)
{
    // Each slot is overwritten, also with null, so a state removed from the path does not linger
    // from the last update.
    for (int i = 0; i < GlobalState::MAX_STATE; ++i)
        m_aspkEffectiveState[i] = pkGStack->GetTop(static_cast<GlobalState::StateType>(i));
    m_kEffectiveLights.clear();
    for (Light* pkLight : *pkLStack)
    {
        // A light set at several levels is kept once, at its first place: a stack of A, B, A gives
        // A, B.
        if (std::find(m_kEffectiveLights.begin(), m_kEffectiveLights.end(), pkLight) == m_kEffectiveLights.end())
            m_kEffectiveLights.emplace_back(pkLight);
    }
    m_spkEffectiveAlphaSpot = nullptr;
    // The walk starts at this geometry and goes up; an effect of another kind does not end it, so
    // an alpha spot higher up still applies.
    for (const Spatial* pkSpatial = this; pkSpatial && !m_spkEffectiveAlphaSpot; pkSpatial = pkSpatial->GetParent())
        m_spkEffectiveAlphaSpot = DynamicCast<AlphaSpotEffect>(pkSpatial->GetEffect());
}

void Geometry::Draw(Renderer& rkRenderer)
{
    rkRenderer.Draw(this);
}

void Geometry::Bind(Renderer* pkRenderer, Sound::SoundRenderer*)
{
    if (GetEffect())
        GetEffect()->Bind(pkRenderer);
    if (pkRenderer)
        pkRenderer->Bind(this);
}

void Geometry::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Spatial::Load(rkStream, pkLink);
    // The vertices wait in a local so the normals can be checked against the new count before
    // SetVertices moves them in and marks the bound stale.
    std::vector<Vector3<float>> kVertices;
    ReadArray<float>(rkStream, kVertices);
    ReadArray<float>(rkStream, m_kNormals);
    if (!m_kNormals.empty() && m_kNormals.size() != kVertices.size())
    {
        rkStream.Fail("geometry \"%s\" has %zu normals for %zu vertices", static_cast<const char*>(GetName()),
                      m_kNormals.size(), kVertices.size());
        // Clearing after the failure keeps the rule of no normals or one per vertex even for a
        // refused object.
        m_kNormals.clear();
    }
    SetVertices(std::move(kVertices));
}

void Geometry::Save(Stream& rkStream) const
{
    Spatial::Save(rkStream);
    WriteArray<float>(rkStream, m_kVertices);
    WriteArray<float>(rkStream, m_kNormals);
}

int Geometry::GetMemoryUsed() const
{
    return Spatial::GetMemoryUsed() + static_cast<int>(sizeof(Geometry) - sizeof(Spatial)) +
           static_cast<int>(sizeof(Vector3<float>) * (m_kVertices.capacity() + m_kNormals.capacity()) +
                            sizeof(Pointer<Light>) * m_kEffectiveLights.capacity());
}

int Geometry::GetDiskUsed() const
{
    return Spatial::GetDiskUsed() + ArrayDiskUsed(m_kVertices) + ArrayDiskUsed(m_kNormals);
}

}  // namespace Wm3
