#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bx/physics/camera/GameCameraP.h"
#include "bx/physics/camera/ReplayCameraP.h"
#include "bx/physics/rig/CentreLineRider.h"
#include "bx/physics/rig/RigBike.h"
#include "platform/wm3/animation/ReplayCamera.h"
#include "platform/wm3/renderer/Renderer.h"
#include "platform/wm3/scene/Node.h"
#include "tools/race_runner/RunnerTrack.h"

// A demo track drawn as a race shows it: the track scene and the bike scene
// under a sun with distance fog, the bike ridden by the built-in rider
// (CentreLineRider) one physics step per 15 ms of view time, and one of
// three cameras: the follow camera, the replay camera at the track's spots,
// or a camera gliding along the centre line at a fixed speed (for
// benchmarks: its pictures do not depend on the ride).
class TrackView
{
public:
    enum CameraKind
    {
        CAMERA_FOLLOW,
        CAMERA_REPLAY,
        CAMERA_CENTRE_LINE
    };

    // The track (name or id) of the installation in acDirectory; null with
    // the reason in rkError when a file is missing or does not load.
    static std::unique_ptr<TrackView> Load(const char* acDirectory, const std::string& rkTrack, CameraKind eCamera,
                                           float fAspect, std::string& rkError);

    // Advances the view to dTime seconds: the physics steps due, the
    // cameras and the scene.
    void Advance(double dTime);
    // Draws the scene seen from the chosen camera into the renderer's frame.
    void Draw(Wm3::Renderer& rkRenderer);
    // Binds the scenes to the renderer (their buffers made now, not on the
    // first frame).
    void Bind(Wm3::Renderer& rkRenderer);

    Wm3::Camera* GetCamera() const { return m_spkCamera; }
    BikeP& GetBike() { return m_pkRider->GetBike(); }
    // Triangles of the track scene and the bike.
    int GetTriangleQuantity() const;

    // The centre-line camera's speed in metres per second and its height.
    static constexpr float GLIDE_SPEED = 12.0f;
    static constexpr float GLIDE_HEIGHT = 2.0f;

private:
    TrackView() = default;

    std::unique_ptr<RunnerTrack> m_pkTrack;
    std::unique_ptr<RigBike> m_pkRider;
    std::unique_ptr<CentreLineRider> m_pkSteering;
    Wm3::Pointer<Wm3::Node> m_spkRoot;
    Wm3::Pointer<Wm3::Node> m_spkBike;
    Wm3::Pointer<Wm3::Camera> m_spkCamera;
    std::vector<Wm3::Pointer<Wm3::ReplayCamera>> m_kSpots;
    CameraP* m_pkCameraP = nullptr;
    CameraKind m_eCamera = CAMERA_FOLLOW;
    float m_fAspect = 1.0f;
    double m_dTime = 0.0;
};
