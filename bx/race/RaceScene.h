#pragma once

#include <memory>
#include <vector>

#include "base/core/String.h"
#include "base/core/TArray.h"
#include "bx/physics/TrackCurve.h"
#include "bx/physics/collision/PolySoup.h"
#include "bx/physics/collision/System.h"
#include "bx/race/RaceScenery.h"
#include "platform/wm3/animation/ReplayCamera.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Light.h"
#include "platform/wm3/scene/Node.h"
#include "platform/wm3/scene/PerspectiveCamera.h"
#include "platform/wm3/scene/SegmentedCurve.h"

namespace Wm3 {
class StateLoading;
}

// The world a race runs in, built from a track's loaded files: the scene
// root "SceneRoot" (the scene file's spatial) with its curves and the
// track's centre line "trackCurveShape", the collision worlds of the track
// and (above effects level 0) of its surroundings from the soup file, the
// race's light, the fog of the view distance on the scene root, the skybox
// (drawn without depth), the replay camera spots of the camera file and the
// default camera under the scene root, flown along the centre line by its
// panorama controller while no bike is followed; and the scenery of the
// effects level (RaceScenery: vegetation round the camera, eco systems,
// the track meshes' texture stages, dust particles), which the race updates
// each frame with the camera it draws (UpdateScenery).
//
// A track that lacks its scene, its centre line or its track soup cannot be
// raced: Setup logs what is missing by name and answers false. The layout
// checks (start and checkpoints beyond the centre line's length) are logged
// and the set-up goes on.
class RaceScene
{
public:
    struct Files
    {
        // The scene file (its camera file is the same name + "_cam"), the
        // soup file and the skybox's file.
        Wm3::String m_kScene;
        Wm3::String m_kSoup;
        Wm3::String m_kSkybox;
        // The scenery's pictures and maps: "textures/" + the track's name +
        // "/" (empty: none), and the track's eco systems in the application
        // configuration (null: none).
        Wm3::String m_kTextureDirectory;
        const BxAppConfig* m_pkAppConfig = nullptr;
        int m_iTrack = -1;
    };

    RaceScene();
    // Takes the default camera out of the scene root.
    ~RaceScene();

    RaceScene(const RaceScene&) = delete;
    RaceScene& operator=(const RaceScene&) = delete;

    bool Setup(const Wm3::StateLoading& rkLoading, const Files& rkFiles, int iEffectsLevel, float fViewDistance,
               int iStartPosition, const Wm3::TArray<int>& rkCheckpoints);

    Wm3::Node* GetSceneRoot() const { return m_spkSceneRoot; }
    Wm3::Node* GetSkybox() const { return m_spkSkybox; }
    Wm3::Light* GetLight() const { return m_spkLight; }
    const TrackCurve* GetTrackCurve() const { return m_pkTrackCurve.get(); }
    Collision::System* GetTrackWorld() const { return m_pkTrackWorld.get(); }
    // Null at effects level 0.
    Collision::System* GetEnvironmentWorld() const { return m_pkEnvironmentWorld.get(); }
    int GetCurveQuantity() const { return static_cast<int>(m_kCurves.size()); }
    const std::vector<Wm3::Pointer<Wm3::ReplayCamera>>& GetReplayCameras() const { return m_kReplayCameras; }
    Wm3::PerspectiveCamera* GetDefaultCamera() const { return m_spkDefaultCamera; }
    const RaceScenery& GetScenery() const { return m_kScenery; }
    // The dust particles' system, which the bikes' emitters join; null
    // without dust.
    Wm3::ParticleSystem* GetParticleSystem() const { return m_kScenery.GetParticleSystem(); }

    // Once a frame with the camera drawn: the vegetation and eco grids
    // follow it and the billboards turn to it.
    void UpdateScenery(const Wm3::Camera* pkCamera) { m_kScenery.Update(pkCamera); }
    // How much of the track's second overlay shows (0 to 1).
    void SetOverlayAlpha(float fAlpha) { m_kScenery.SetOverlayAlpha(fAlpha); }

private:
    bool BuildCollisionWorlds(const Wm3::StateLoading& rkLoading, const char* acSoupFile, bool bEnvironment);

    Wm3::Pointer<Wm3::Node> m_spkSceneRoot;
    Wm3::Pointer<Wm3::Node> m_spkSkybox;
    Wm3::Pointer<Wm3::Light> m_spkLight;
    std::vector<Wm3::Pointer<Wm3::SegmentedCurvef>> m_kCurves;
    std::unique_ptr<TrackCurve> m_pkTrackCurve;
    Wm3::Pointer<Collision::PolySoup> m_spkTrackSoup;
    Wm3::Pointer<Collision::PolySoup> m_spkEnvironmentSoup;
    std::unique_ptr<Collision::System> m_pkTrackWorld;
    std::unique_ptr<Collision::System> m_pkEnvironmentWorld;
    std::vector<Wm3::Pointer<Wm3::ReplayCamera>> m_kReplayCameras;
    Wm3::Pointer<Wm3::PerspectiveCamera> m_spkDefaultCamera;
    RaceScenery m_kScenery;
};
