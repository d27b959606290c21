/*
 * Joins a track's scene and the bike's scene in one graph and lets a simulated bike ride through
 * it. Load takes the physics track from RunnerTrack and the pictures from the object files, puts
 * both scenes under a lit and fogged root, and creates the rider and the chosen camera. Advance
 * takes the total view time: it runs the physics steps due, copies the bike's pose into its node,
 * places the camera and updates the graph, which Draw then renders as it stands.
 */
#include "tools/track_view/TrackView.h"

#include <cmath>

#include "bx/RegisterGameFactories.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/arbor/mode/ObjectFile.h"
#include "platform/wm3/object/Stream.h"
#include "platform/wm3/scene/FogState.h"
#include "platform/wm3/scene/Light.h"
#include "platform/wm3/scene/PerspectiveCamera.h"
#include "platform/wm3/scene/TriMesh.h"

namespace {

const float NEAR_DISTANCE = 0.5f;
const float FAR_DISTANCE = 1500.0f;
// Background and fog share this colour, so distant ground fades into the sky. The fog ends at 900
// m, well before the far plane at 1500 m cuts the scene off.
const Wm3::ColorRGB SKY(0.55f, 0.7f, 0.9f);

// The first top-level object of an object file, or null with the reason.
Wm3::Pointer<Wm3::Object> LoadFirst(const Wm3::FileIO& rkFiles, const std::string& rkPath, Wm3::Stream& rkStream,
                                    std::string& rkError)
{
    if (!Wm3::LoadObjectFile(rkFiles, rkPath.c_str(), rkStream) || rkStream.GetObjectCount() == 0)
    {
        rkError = rkPath + " does not load";
        return nullptr;
    }
    return rkStream.GetObjectAt(0);
}

// Adds up the meshes below a node by recursion, leaving out a culled object with all that is under
// it: meshes of 100 and 50 triangles beside a culled one of 30 make 150. Null is a regular input,
// as a Wm3 node keeps an empty slot where a child was detached.
int CountTriangles(Wm3::Spatial* pkSpatial)
{
    if (!pkSpatial || pkSpatial->ForceCull)
        return 0;
    if (pkSpatial->GetType().IsDerived(Wm3::TriMesh::TYPE))
        return static_cast<Wm3::TriMesh*>(pkSpatial)->GetTriangleQuantity();
    int iTriangles = 0;
    if (pkSpatial->GetType().IsDerived(Wm3::Node::TYPE))
    {
        auto* pkNode = static_cast<Wm3::Node*>(pkSpatial);
        for (int i = 0; i < pkNode->GetQuantity(); ++i)
            iTriangles += CountTriangles(pkNode->GetChild(i));
    }
    return iTriangles;
}

}  // namespace

std::unique_ptr<TrackView> TrackView::Load(const char* acDirectory, const std::string& rkTrack, CameraKind eCamera,
                                           float fAspect, std::string& rkError)
{
    // The bike scene holds sound nodes beside the kit's scene classes.
    RegisterGameFactories();
    std::unique_ptr<TrackView> pkView(new TrackView);
    pkView->m_pkTrack = RunnerTrack::Load(acDirectory, false, rkTrack, rkError);
    if (!pkView->m_pkTrack)
        return nullptr;
    const Wm3::FileIO kFiles(acDirectory);
    const std::string kScene = std::string("scene/") + static_cast<const char*>(pkView->m_pkTrack->GetName());

    Wm3::Stream kTrackStream, kBikeStream, kSpotStream;
    Wm3::Pointer<Wm3::Object> spkTrack = LoadFirst(kFiles, kScene + "/scene", kTrackStream, rkError);
    Wm3::Pointer<Wm3::Object> spkBike = LoadFirst(kFiles, "scene/bike", kBikeStream, rkError);
    if (!spkTrack || !spkBike || !spkTrack->GetType().IsDerived(Wm3::Node::TYPE) ||
        !spkBike->GetType().IsDerived(Wm3::Node::TYPE))
    {
        if (rkError.empty())
            rkError = "the track or bike scene has no root node";
        return nullptr;
    }
    // The camera spots are optional: without this file m_kSpots stays empty and Load goes on.
    if (Wm3::LoadObjectFile(kFiles, (kScene + "/scene_cam").c_str(), kSpotStream))
    {
        for (int i = 0; i < kSpotStream.GetObjectCount(); ++i)
        {
            Wm3::Object* pkObject = kSpotStream.GetObjectAt(i);
            if (pkObject && pkObject->GetType().IsDerived(Wm3::ReplayCamera::TYPE))
                pkView->m_kSpots.emplace_back(static_cast<Wm3::ReplayCamera*>(pkObject));
        }
    }

    pkView->m_spkRoot = new Wm3::Node;
    pkView->m_spkRoot->AttachChild(static_cast<Wm3::Node*>(static_cast<Wm3::Object*>(spkTrack)));
    pkView->m_spkBike = static_cast<Wm3::Node*>(static_cast<Wm3::Object*>(spkBike));
    // The bike as it rides: no modelling cameras, shadows or collision box.
    for (const char* acName : {"persp", "top", "front", "side", "cam_guiShape", "bike_collisionbox_mesh",
                               "biker_female", "biker_shadow", "bike_shadow"})
    {
        if (Wm3::Spatial* pkChild = pkView->m_spkBike->GetChild(Wm3::String(acName)))
            pkView->m_spkBike->DetachChild(pkChild);
    }
    // Makes UpdateGS leave the node's world transform alone, so that Advance can write the pose
    // into World directly; otherwise the update would compute it anew from the local transform.
    pkView->m_spkBike->WorldIsCurrent = true;
    pkView->m_spkRoot->AttachChild(pkView->m_spkBike);

    auto* pkSun = new Wm3::Light(Wm3::Light::LT_DIRECTIONAL);
    pkSun->Direction = Wm3::Vector3f(-0.4f, -0.8f, -0.45f);
    pkSun->Direction.Normalize();
    pkSun->Ambient = Wm3::ColorRGBA(0.45f, 0.45f, 0.5f, 1.0f);
    pkSun->Diffuse = Wm3::ColorRGBA(0.75f, 0.72f, 0.65f, 1.0f);
    pkView->m_spkRoot->SetLight(pkSun);
    auto* pkFog = new Wm3::FogState;
    pkFog->Enabled = true;
    pkFog->Start = 150.0f;
    pkFog->End = 900.0f;
    pkFog->Color = Wm3::ColorRGBA(SKY.R(), SKY.G(), SKY.B(), 1.0f);
    pkView->m_spkRoot->SetGlobalState(pkFog);

    pkView->m_eCamera = eCamera;
    pkView->m_fAspect = fAspect;
    pkView->m_spkCamera = new Wm3::PerspectiveCamera;
    RigTrack& rkRig = pkView->m_pkTrack->GetTrack();
    pkView->m_pkRider = std::make_unique<RigBike>(rkRig, static_cast<float>(pkView->m_pkTrack->GetStartPosition()) + 10.0f,
                                                  0.0, 7, std::vector<RigControl>{});
    pkView->m_pkSteering = std::make_unique<CentreLineRider>(rkRig.GetCurve());
    BikeP& rkBike = pkView->m_pkRider->GetBike();
    SystemP& rkSystem = pkView->m_pkRider->GetSystem();
    // The centre-line camera creates no CameraP; Advance takes the null m_pkCameraP as the sign to
    // place the camera itself.
    if (eCamera == CAMERA_FOLLOW)
        pkView->m_pkCameraP = GameCameraP::Create(nullptr, &rkSystem, pkView->m_spkCamera, &rkBike, fAspect,
                                                  NEAR_DISTANCE, FAR_DISTANCE);
    else if (eCamera == CAMERA_REPLAY)
        pkView->m_pkCameraP = ReplayCameraP::Create(&rkSystem, nullptr, pkView->m_spkCamera, &rkBike, pkView->m_kSpots,
                                                    fAspect, NEAR_DISTANCE, FAR_DISTANCE);
    pkView->m_spkRoot->UpdateGS(0.0);
    // Hands the light and fog down to the meshes. Advance does not repeat this, so a render state
    // attached later needs the call again.
    pkView->m_spkRoot->UpdateRS();
    // Runs no physics step, as the first is due at 0.015 s, but places the bike and the camera, so
    // that Draw can follow Load directly.
    pkView->Advance(0.0);
    return pkView;
}

void TrackView::Bind(Wm3::Renderer& rkRenderer)
{
    rkRenderer.SetBackgroundColor(SKY);
    m_spkRoot->Bind(&rkRenderer, nullptr);
}

void TrackView::Advance(double dTime)
{
    const TrackCurve& rkCurve = m_pkTrack->GetTrack().GetCurve();
    BikeP& rkBike = m_pkRider->GetBike();
    // A step runs only when it fits whole. With steps of 0.015 s, a first call with 0.04 runs two
    // and leaves m_dTime at 0.03; the 0.01 s over counts towards the next call. An earlier dTime
    // runs none, so the ride does not go back.
    while (m_dTime + RigBike::STEP_LENGTH <= dTime)
    {
        m_pkSteering->Steer(rkBike);
        m_pkRider->Step();
        m_dTime += RigBike::STEP_LENGTH;
    }
    // The bike node stands at the bike's pose (the presentation's wheel and
    // rider animation are not part of this view).
    m_spkBike->World.SetTranslate(Wm3::Vector3f(rkBike.GetPosition()));
    m_spkBike->World.SetRotate(Wm3::Matrix3f(rkBike.GetOrientation()));
    if (m_pkCameraP)
    {
        m_pkCameraP->UpdateScene(dTime, RigBike::STEP_LENGTH);
    }
    else
    {
        const float fS = GLIDE_SPEED * static_cast<float>(dTime);
        const Wm3::Vector3f kAt = rkCurve.GetPosition(fS) + Wm3::Vector3f(0.0f, GLIDE_HEIGHT, 0.0f);
        // The aim is 10 m further on and 0.5 m lower relative to the track, about 3 degrees down
        // where it is level.
        Wm3::Vector3f kAhead = rkCurve.GetPosition(fS + 10.0f) + Wm3::Vector3f(0.0f, GLIDE_HEIGHT - 0.5f, 0.0f) - kAt;
        kAhead.Normalize();
        Wm3::Vector3f kRight = kAhead.Cross(Wm3::Vector3f(0.0f, 1.0f, 0.0f));
        kRight.Normalize();
        const Wm3::Vector3f kUp = kRight.Cross(kAhead);
        // Half the near plane's height for a vertical view of 60 degrees: 0.5 * tan(30) = 0.289.
        // At an aspect of 1.778 half the width is then 0.513.
        const float fUp = NEAR_DISTANCE * std::tan(0.5f * 60.0f * 3.14159265f / 180.0f);
        m_spkCamera->SetFrustum(-m_fAspect * fUp, m_fAspect * fUp, -fUp, fUp, NEAR_DISTANCE, FAR_DISTANCE);
        m_spkCamera->SetLocation(kAt);
        m_spkCamera->SetAxes(kRight, kUp, kAhead);
    }
    // The camera is not attached to m_spkRoot, so it needs an update of its own.
    m_spkCamera->UpdateGS(dTime);
    m_spkRoot->UpdateGS(dTime);
}

void TrackView::Draw(Wm3::Renderer& rkRenderer)
{
    if (rkRenderer.BeginScene(m_spkCamera))
    {
        rkRenderer.DrawScene(m_spkRoot);
        rkRenderer.EndScene();
    }
}

int TrackView::GetTriangleQuantity() const
{
    return CountTriangles(m_spkRoot);
}
