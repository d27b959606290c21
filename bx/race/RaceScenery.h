#pragma once

#include <memory>
#include <vector>

#include "base/core/String.h"
#include "bx/race/WorldCollider.h"
#include "platform/arbor/scenery/EcoGrid.h"
#include "platform/arbor/scenery/FeatureMap.h"
#include "platform/arbor/scenery/ParticleSystem.h"
#include "platform/arbor/scenery/VegGrid.h"
#include "platform/wm3/image/Texture.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Node.h"
#include "platform/wm3/scene/Particles.h"

class BxAppConfig;

namespace Sound {
class SoundRenderer;
}

namespace Collision {
class System;
}

namespace Wm3 {
class Camera;
class FileIO;
class Renderer;
class StateLoading;
}  // namespace Wm3

// The scenery of a race's world, as much as the effects level asks for
// (SceneryAmounts): the fog, the vegetation grids round the camera, the
// track's eco systems spread over the terrain, the texture stages of the
// two track meshes ("track0Shape", "track1Shape") and the dust particles the
// bikes' emitters feed. Pictures and maps come from the track's texture
// directory and "textures/"; whatever is missing is logged by name and
// leaves out only what needs it, so the race gets the scenery of a lower
// level and never stops for it.
class RaceScenery
{
public:
    // What the scenery is built from. Any pointer may be null: without a
    // renderer the texturing is simple and nothing is bound; without files
    // no picture or map loads; without an application configuration there
    // are no eco systems.
    struct Context
    {
        const Wm3::StateLoading* m_pkLoading = nullptr;
        const Wm3::FileIO* m_pkFiles = nullptr;
        Wm3::Renderer* m_pkRenderer = nullptr;
        Sound::SoundRenderer* m_pkSoundRenderer = nullptr;
        const BxAppConfig* m_pkAppConfig = nullptr;
        int m_iTrack = -1;
        // "textures/" + the track's name + "/".
        Wm3::String m_kTextureDirectory;
        int m_iEffectsLevel = 0;
        float m_fViewDistance = 0.0f;
        Wm3::Node* m_pkSceneRoot = nullptr;
        Collision::System* m_pkTrackWorld = nullptr;
        Collision::System* m_pkEnvironmentWorld = nullptr;
    };

    RaceScenery();
    // Takes what it put into the scene root out of it (the root may outlive
    // the scenery, whose colliders the particles use).
    ~RaceScenery();

    RaceScenery(const RaceScenery&) = delete;
    RaceScenery& operator=(const RaceScenery&) = delete;

    // The fog, the vegetation grids and the eco systems.
    void InitScene(const Context& rkContext);
    // Simple or fancy texture stages on the track meshes.
    void SetupTerrainTexturing(const Context& rkContext);
    // The dust particle node "ParticlesSnow" under the scene root.
    void CreateParticles(const Context& rkContext);

    // Once a frame, with the camera drawn: the grids follow it and the
    // billboards turn to it.
    void Update(const Wm3::Camera* pkCamera);
    // The share a (0 to 1) of the second overlay laid over the first.
    void SetOverlayAlpha(float fAlpha);

    Wm3::Node* GetVegetationRoot() const { return m_spkVegetationRoot; }
    Wm3::VegGrid* GetVegGridA() const { return m_pkVegGridA.get(); }
    Wm3::VegGrid* GetVegGridB() const { return m_pkVegGridB.get(); }
    Wm3::Node* GetBillboardRoot() const { return m_spkBillboardRoot; }
    const std::vector<std::unique_ptr<Wm3::EcoGrid>>& GetEcoGrids() const { return m_kEcoGrids; }
    Wm3::Texture* GetFirstOverlay(int i) const { return m_aspkFirstOverlay[i]; }
    Wm3::Texture* GetSecondOverlay(int i) const { return m_aspkSecondOverlay[i]; }
    Wm3::Particles* GetParticles() const { return m_spkParticles; }
    // The particles' controller, which the bikes' emitters join; null
    // without particles.
    Wm3::ParticleSystem* GetParticleSystem() const;

private:
    void CreateEcoSystems(const Context& rkContext, Wm3::TriMesh* pkTerrain, Wm3::Texture* pkSpot);
    Wm3::Pointer<Wm3::Texture> LoadTexture(const Context& rkContext, const char* acFile, const char* acAlphaFile) const;

    Wm3::Pointer<Wm3::Node> m_spkSceneRoot;
    std::unique_ptr<WorldCollider> m_pkTrackCollider;
    std::unique_ptr<WorldCollider> m_pkEnvironmentCollider;
    Wm3::Pointer<Wm3::Node> m_spkVegetationRoot;
    std::unique_ptr<Wm3::FeatureMap> m_pkVegetationMap;
    std::unique_ptr<Wm3::FeatureMap> m_pkShadeMap;
    std::unique_ptr<Wm3::VegGrid> m_pkVegGridA;
    std::unique_ptr<Wm3::VegGrid> m_pkVegGridB;
    Wm3::Pointer<Wm3::Node> m_spkBillboardRoot;
    std::vector<std::unique_ptr<Wm3::EcoGrid>> m_kEcoGrids;
    Wm3::Pointer<Wm3::Texture> m_aspkFirstOverlay[2];
    Wm3::Pointer<Wm3::Texture> m_aspkSecondOverlay[2];
    Wm3::Pointer<Wm3::Particles> m_spkParticles;
};
