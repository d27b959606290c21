#pragma once

#include <vector>

#include "platform/wm3/math/Math.h"
#include "platform/wm3/object/Object.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Bound.h"
#include "platform/wm3/scene/Effect.h"
#include "platform/wm3/scene/GlobalState.h"
#include "platform/wm3/scene/GlobalStateStack.h"
#include "platform/wm3/scene/Light.h"
#include "platform/wm3/scene/LightStack.h"
#include "platform/wm3/scene/Transformation.h"

namespace Sound {
class SoundRenderer;
}

namespace Wm3 {

class Camera;
class Renderer;

// Base of everything in the scene graph: a local transformation (relative to
// the parent), the world transformation derived from it, a world bound, the
// force-cull flag, global render states and lights for the subtree, and the
// controller list it inherits from Object.
//
// The geometric-state update (UpdateGS) runs, for this spatial and then for
// each child in slot order: the controllers (Object::UpdateControllers),
// then World = parent's World x Local (or Local without a parent) unless
// WorldIsCurrent is set, then the children, then the world bound. The
// render-state update (UpdateRS) hands each geometry the nearest global
// state of each type and every light on its path from the root.
//
// Stream part (after Object's): the controller list (count, links), Local,
// World, WorldIsCurrent, ForceCull, the global states (count, links), the
// lights (count, links) and the effect (a link, 0 for none). The parent is not streamed: a node's children get
// it when the node is linked.
class Spatial : public Object
{
public:
    static const Rtti TYPE;

    ~Spatial() override;

    const Rtti& GetType() const override;

    // Transformations in single precision: Local is relative to the parent,
    // World to the scene's root.
    Transformation Local;
    Transformation World;
    // Set: the geometric-state update keeps World as it is instead of
    // deriving it from the parent (for spatials placed in world coordinates
    // by their owner). It stays set until cleared.
    bool WorldIsCurrent;
    // The sphere that holds the subtree in world coordinates after the last
    // geometric-state update.
    Bound WorldBound;
    // Set: the spatial and its subtree are never drawn.
    bool ForceCull;

    // The node this spatial is a child of, or null.
    Spatial* GetParent() const { return m_pkParent; }

    // The geometric-state update of the subtree at dAppTime (the most
    // negative time runs no controller, see Controller::Update). As the
    // initiator (bInitiator) it then updates the world bounds of every
    // ancestor. A controller may change the subtree while it is walked: a
    // child detached before its turn is skipped, a child moved further on is
    // updated in its new place.
    void UpdateGS(double dAppTime = -Mathd::MAX_REAL, bool bInitiator = true);

    // The render-state update of the subtree. Called without stacks (the
    // initiator) it first collects the states and lights of every ancestor,
    // the root's first. Derived classes that override it pass the same
    // defaults.
    virtual void UpdateRS(GlobalStateStack* pkGStack = nullptr, LightStack* pkLStack = nullptr);

    // Binds the subtree's resources to the renderer and the sound renderer
    // (either may be null); the base binds nothing.
    virtual void Bind(Renderer* pkRenderer, Sound::SoundRenderer* pkSoundRenderer);

    // Calls RenderUpdate(pkCamera) of the controllers of the subtree, culled
    // or not, this spatial's first and then each child's in slot order.
    virtual void RenderUpdate(Camera* pkCamera);

    // Draws the subtree unless ForceCull is set.
    void OnDraw(Renderer& rkRenderer);

    // Global states, one of each type: SetGlobalState replaces the state of
    // the same type (null is ignored). Lights: SetLight appends a light not
    // in the list yet (null is ignored). Changes take effect in the drawing
    // after the next UpdateRS.
    void SetGlobalState(GlobalState* pkState);
    GlobalState* GetGlobalState(GlobalState::StateType eType) const;
    void RemoveGlobalState(GlobalState::StateType eType);
    void RemoveAllGlobalStates();
    int GetGlobalStateQuantity() const { return static_cast<int>(m_kGlobalStates.size()); }
    // In the order they were set; null outside 0 .. quantity - 1.
    GlobalState* GetGlobalStateAt(int i) const;

    void SetLight(Light* pkLight);
    void RemoveLight(Light* pkLight);
    void RemoveAllLights();
    int GetLightQuantity() const { return static_cast<int>(m_kLights.size()); }
    Light* GetLight(int i) const;

    // What the spatial is drawn with (textures, coordinates, colours; see
    // Effect), or null. A geometry draws with its own; an alpha spot on a
    // node applies to the geometries under it (AlphaSpotEffect).
    void SetEffect(Effect* pkEffect) { m_spkEffect = pkEffect; }
    Effect* GetEffect() const { return m_spkEffect; }

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Link(Stream& rkStream, Stream::Link* pkLink) override;
    bool Register(Stream& rkStream, const Object* pkParent = nullptr, const char* acName = nullptr) const override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

protected:
    // Identity transformations, no parent, empty bound, nothing set.
    Spatial();

    // Controllers, then the world transformation (see UpdateGS); a node then
    // updates its children.
    virtual void UpdateWorldData(double dAppTime);
    // The base leaves the bound empty.
    virtual void UpdateWorldBound();
    // Called by UpdateRS with this spatial's states and lights on the
    // stacks: a geometry keeps what it needs, a node passes the stacks on.
    virtual void UpdateState(GlobalStateStack* pkGStack, LightStack* pkLStack);
    // The base draws nothing.
    virtual void Draw(Renderer& rkRenderer);

    void SetParent(Spatial* pkParent) { m_pkParent = pkParent; }

private:
    friend class Node;

    void PropagateBoundToRoot();
    void PropagateStateFromRoot(GlobalStateStack& rkGStack, LightStack& rkLStack);
    void PushState(GlobalStateStack& rkGStack, LightStack& rkLStack);
    void PopState(GlobalStateStack& rkGStack, LightStack& rkLStack);

    Spatial* m_pkParent;
    std::vector<Pointer<GlobalState>> m_kGlobalStates;
    std::vector<Pointer<Light>> m_kLights;
    Pointer<Effect> m_spkEffect;
    // The controller links that Load read and Link resolves.
    int m_iControllerLinks;
};

}  // namespace Wm3
