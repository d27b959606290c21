#pragma once

#include <memory>
#include <string>

#include "bx/app/BxAppConfig.h"
#include "bx/race/RaceScene.h"
#include "platform/arbor/mode/Mode.h"
#include "platform/arbor/scenery/PointEmitter.h"
#include "platform/arbor/mode/StateLoading.h"
#include "platform/wm3/renderer/Renderer.h"
#include "platform/wm3/scene/PerspectiveCamera.h"

namespace Wm3 {
class ArkSystem;
}

// A demo track's race scene with the scenery of one effects level, as the
// race builds it, seen from a fixed camera beside the track or from the
// race's panorama camera flying along it, with a dust emitter where a bike
// riding fast would spray (its rate as the bike's at that level). Needs an
// ArkSystem over the installation (its files, renderer and sound renderer
// are the race's).
class SceneryView
{
public:
    enum CameraKind
    {
        // 4 m above the centre line 120 m along it, looking along it.
        CAMERA_FIXED,
        // The race's default camera, 40 m/s along the centre line.
        CAMERA_PANORAMA
    };

    // Null with the reason in rkError when the track's files do not load.
    static std::unique_ptr<SceneryView> Load(Wm3::ArkSystem& rkSystem, int iTrack, int iEffectsLevel,
                                             float fViewDistance, CameraKind eCamera, float fAspect,
                                             std::string& rkError);
    ~SceneryView();

    // Advances to dTime seconds: the camera, the scenery round it, the dust.
    void Advance(double dTime);
    // Draws the sky box and the scene into the renderer's frame.
    void Draw(Wm3::Renderer& rkRenderer);

    const RaceScene& GetScene() const { return *m_pkScene; }
    Wm3::Camera* GetCamera() const;
    // Particles alive now.
    int GetParticleQuantity() const;

private:
    SceneryView() = default;

    std::unique_ptr<BxAppConfig> m_pkAppConfig;
    Wm3::Mode m_kMode;
    std::unique_ptr<Wm3::StateLoading> m_pkLoading;
    std::unique_ptr<RaceScene> m_pkScene;
    Wm3::Pointer<Wm3::PerspectiveCamera> m_spkFixedCamera;
    Wm3::PointEmitter m_kDust;
    CameraKind m_eCamera = CAMERA_FIXED;
};
