#pragma once

#include <vector>

#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/scene/AlphaSpotEffect.h"
#include "platform/wm3/scene/Spatial.h"

namespace Wm3 {

// Base of the drawable leaves: vertices in model coordinates, optional
// normals (none, or one per vertex), the model bound of the vertices, and
// what the last render-state update handed down for drawing.
//
// Stream part (after Spatial's): the vertices (count, three floats each) and
// the normals (count, three floats each; the count must be 0 or the vertex
// count). The handed-down states and lights are not streamed: a loaded or
// copied geometry needs an UpdateRS before it is drawn with them.
class Geometry : public Spatial
{
public:
    static const Rtti TYPE;

    ~Geometry() override;

    const Rtti& GetType() const override;

    int GetVertexQuantity() const { return static_cast<int>(m_kVertices.size()); }
    const std::vector<Vector3<float>>& GetVertices() const { return m_kVertices; }
    const std::vector<Vector3<float>>& GetNormals() const { return m_kNormals; }
    // Takes one normal per vertex, or none; false (nothing changed, logged)
    // for any other count.
    bool SetNormals(const std::vector<Vector3<float>>& rkNormals);

    // The sphere about the vertices' mean that holds them all.
    const Bound& GetModelBound() const;

    // After UpdateRS: the nearest global state of the type on the path from
    // the root (null: the renderer's default), and the lights on that path,
    // each once, the root's first.
    GlobalState* GetEffectiveState(GlobalState::StateType eType) const { return m_aspkEffectiveState[eType]; }
    int GetEffectiveLightQuantity() const { return static_cast<int>(m_kEffectiveLights.size()); }
    Light* GetEffectiveLight(int i) const;
    // After UpdateRS: the alpha spot of the nearest spatial on the path from
    // the root that has one as its effect (this geometry's own first), or
    // null.
    AlphaSpotEffect* GetEffectiveAlphaSpot() const { return m_spkEffectiveAlphaSpot; }

    void Bind(Renderer* pkRenderer, Sound::SoundRenderer* pkSoundRenderer) override;

    // For renderers: the renderer that holds this geometry's buffers, or
    // null. The geometry releases them there when it goes; the renderer
    // clears it when it lets go of them itself.
    Renderer* BoundRenderer;

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

protected:
    Geometry();

    // Replaces the vertices (and drops normals of another count) and updates
    // the model bound; derived classes keep their own data consistent.
    void SetVertices(std::vector<Vector3<float>> kVertices);
    // Appends one vertex (dropping any normals); the model bound follows
    // when it is next asked for.
    void AppendVertex(const Vector3<float>& rkVertex);

    // The model bound mapped by the world transformation.
    void UpdateWorldBound() override;
    void UpdateState(GlobalStateStack* pkGStack, LightStack* pkLStack) override;
    // Hands the geometry to the renderer.
    void Draw(Renderer& rkRenderer) override;

private:
    std::vector<Vector3<float>> m_kVertices;
    std::vector<Vector3<float>> m_kNormals;
    mutable Bound m_kModelBound;
    mutable bool m_bModelBoundIsCurrent;
    Pointer<GlobalState> m_aspkEffectiveState[GlobalState::MAX_STATE];
    std::vector<Pointer<Light>> m_kEffectiveLights;
    Pointer<AlphaSpotEffect> m_spkEffectiveAlphaSpot;
};

}  // namespace Wm3
