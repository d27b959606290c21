/*
 * Sets up the world a race runs in and takes its default camera out again at the end. Setup works
 * in a fixed order, because later steps borrow what earlier ones made: first the scene root, then
 * the collision worlds, the scenery that uses both, the centre line, and last the default camera,
 * whose controller follows that line. One scenery context is filled once and serves all three
 * scenery calls. A missing scene root, track soup or centre line ends Setup with false, while
 * other gaps are logged and skipped.
 */
#include "bx/race/RaceScene.h"

#include "base/log/Log.h"
#include "bx/physics/collision/Grid2DBuild.h"
#include "bx/physics/collision/PhysMaterial.h"
#include "bx/race/PanoramaCameraController.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/mode/StateLoading.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/ZBufferState.h"

namespace {

// Edge lengths of the grid cells. An environment cell is 20 by 20 and covers 16 track cells of 5
// by 5, so the track's grid is the finer one.
constexpr float kTrackCellSize = 5.0f;
constexpr float kEnvironmentCellSize = 20.0f;
constexpr int kSubdivision = 20;
const char* const kTrackCurveName = "trackCurveShape";

// A collision world of the soup, its grid over the soup's outline boxes.
std::unique_ptr<Collision::System> BuildWorld(Collision::PolySoup* pkSoup, float fCellSize)
{
    PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), pkSoup);
    Collision::Grid2DBuild kBuild;
    kBuild.SetCellSize(fCellSize);
    kBuild.SetSubdivision(kSubdivision);
    kBuild.SetBounds(pkSoup->GetBoxes());
    auto pkWorld = std::make_unique<Collision::System>();
    pkWorld->BuildSpatial(kBuild);
    pkWorld->AddStatic(pkSoup);
    return pkWorld;
}

}  // namespace

RaceScene::RaceScene() = default;

// After this body the members go in reverse order of declaration. The scenery is declared last and
// so goes first, while the collision worlds its colliders were made with still exist.
RaceScene::~RaceScene()
{
    // The scene root outlives the race scene (the loading state holds it):
    // the default camera, whose controller reads this scene's centre line,
    // leaves it.
    if (m_spkSceneRoot && m_spkDefaultCamera)
        m_spkSceneRoot->DetachChild(m_spkDefaultCamera);
}

// A false answer leaves behind what was built so far. A missing centre line, for example, is
// noticed only after the scenery has been put under the scene root, and the destructors then take
// it out.
bool RaceScene::Setup(const Wm3::StateLoading& rkLoading, const Files& rkFiles, int iEffectsLevel,
                      float fViewDistance, int iStartPosition, const Wm3::TArray<int>& rkCheckpoints)
{
    Wm3::LogDebug("Initializing scene");
    const Wm3::TArray<Wm3::String> kNone;
    m_spkSceneRoot = Wm3::DynamicCast<Wm3::Node>(rkLoading.GetSpatial(rkFiles.m_kScene, kNone));
    if (!m_spkSceneRoot)
    {
        Wm3::LogError("the race cannot start: the scene \"%s\" has no scene root",
                      static_cast<const char*>(rkFiles.m_kScene));
        return false;
    }
    m_spkSceneRoot->SetName("SceneRoot");
    // Has to come before the scenery context is filled, which takes plain pointers to both worlds.
    if (!BuildCollisionWorlds(rkLoading, rkFiles.m_kSoup, iEffectsLevel > 0))
        return false;

    // The walk ends at the first index that gives no object. Objects of other types are passed
    // over without ending it.
    for (int i = 0; Wm3::Object* pkObject = rkLoading.GetObject(rkFiles.m_kScene, i); ++i)
    {
        if (Wm3::SegmentedCurvef* pkCurve = Wm3::DynamicCast<Wm3::SegmentedCurvef>(pkObject))
            m_kCurves.emplace_back(pkCurve);
    }

    Wm3::LogDebug("setting up light");
    // The light is only kept for GetLight here and is not attached to the scene root.
    m_spkLight = new Wm3::Light(Wm3::Light::LT_DIRECTIONAL);
    m_spkLight->Ambient = Wm3::ColorRGBA(0.6f, 0.5f, 0.5f, 1.0f);
    m_spkLight->Diffuse = Wm3::ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
    m_spkLight->Specular = Wm3::ColorRGBA(0.5f, 0.5f, 0.5f, 1.0f);
    Wm3::Vector3f kDirection(0.575f, -1.376f, -1.0f);
    // The vector is about 1.796 long, so the direction becomes roughly (0.320, -0.766, -0.557).
    kDirection.Normalize();
    m_spkLight->Direction = kDirection;

    RaceScenery::Context kScenery;
    kScenery.m_pkLoading = &rkLoading;
    // Without a running system these three pointers stay null, which the context allows.
    if (Wm3::ArkSystem* pkSystem = Wm3::ArkSystem::mpSystem)
    {
        kScenery.m_pkFiles = &pkSystem->GetFileIO();
        kScenery.m_pkRenderer = pkSystem->GetRenderer();
        kScenery.m_pkSoundRenderer = pkSystem->GetSoundRenderer();
    }
    kScenery.m_pkAppConfig = rkFiles.m_pkAppConfig;
    kScenery.m_iTrack = rkFiles.m_iTrack;
    kScenery.m_kTextureDirectory = rkFiles.m_kTextureDirectory;
    kScenery.m_iEffectsLevel = iEffectsLevel;
    kScenery.m_fViewDistance = fViewDistance;
    kScenery.m_pkSceneRoot = m_spkSceneRoot;
    kScenery.m_pkTrackWorld = m_pkTrackWorld.get();
    kScenery.m_pkEnvironmentWorld = m_pkEnvironmentWorld.get();
    m_kScenery.InitScene(kScenery);

    Wm3::SegmentedCurvef* pkTrackCurve = nullptr;
    // The loop has no break, so the last curve of that name wins.
    for (const Wm3::Pointer<Wm3::SegmentedCurvef>& rspkCurve : m_kCurves)
    {
        if (rspkCurve->GetName() == kTrackCurveName)
            pkTrackCurve = rspkCurve;
    }
    if (!pkTrackCurve)
    {
        Wm3::LogError("trackcurve missing (%s): the race cannot start", kTrackCurveName);
        return false;
    }
    m_pkTrackCurve = std::make_unique<TrackCurve>(pkTrackCurve);
    const float fLength = pkTrackCurve->GetLength();
    // Positions are compared as distances along the curve. On a curve 1200 long a start at 1300 is
    // logged, while one at exactly 1200 passes.
    if (fLength < static_cast<float>(iStartPosition))
        Wm3::LogError("invalid start position: > track curve length!");
    if (rkCheckpoints.GetQuantity() == 0)
        Wm3::LogError("missing checkpoints!");
    for (int i = 0; i < rkCheckpoints.GetQuantity(); ++i)
    {
        if (fLength < static_cast<float>(rkCheckpoints[i]))
            Wm3::LogError("checkpoint length > track curve length!");
    }

    Wm3::LogDebug("Initializing skybox");
    m_spkSkybox = Wm3::DynamicCast<Wm3::Node>(rkLoading.GetSpatial(rkFiles.m_kSkybox, kNone));
    if (m_spkSkybox)
    {
        // With neither depth test nor depth writes, the skybox cannot hide what is drawn after it.
        Wm3::ZBufferState* pkDepth = new Wm3::ZBufferState;
        pkDepth->Enabled = false;
        pkDepth->Writable = false;
        m_spkSkybox->SetGlobalState(pkDepth);
    }
    else
        Wm3::LogError("missing skybox %s", static_cast<const char*>(rkFiles.m_kSkybox));

    Wm3::LogDebug("Initializing camera");
    const Wm3::String kCameraFile = rkFiles.m_kScene + "_cam";
    for (int i = 0; Wm3::Object* pkObject = rkLoading.GetObject(kCameraFile, i); ++i)
    {
        if (Wm3::ReplayCamera* pkCamera = Wm3::DynamicCast<Wm3::ReplayCamera>(pkObject))
            m_kReplayCameras.emplace_back(pkCamera);
    }

    // The controller gets a plain pointer to the track curve, so the curve must exist by now and
    // outlive the controller's use of it.
    m_spkDefaultCamera = new Wm3::PerspectiveCamera;
    m_spkDefaultCamera->SetController(new PanoramaCameraController(m_pkTrackCurve.get(), fViewDistance));
    m_spkSceneRoot->AttachChild(m_spkDefaultCamera);

    m_kScenery.SetupTerrainTexturing(kScenery);
    m_kScenery.CreateParticles(kScenery);
    // Comes last, so that the nodes attached and the render states set above, the fog among them,
    // take effect in the whole tree.
    m_spkSceneRoot->UpdateGS(0.0, true);
    m_spkSceneRoot->UpdateRS();
    return true;
}

// Object 0 of the soup file is the track and object 1 the environment. Only a missing track soup
// fails; without an environment soup the environment world stays null and the race goes on.
bool RaceScene::BuildCollisionWorlds(const Wm3::StateLoading& rkLoading, const char* acSoupFile, bool bEnvironment)
{
    m_spkTrackSoup = Wm3::DynamicCast<Collision::PolySoup>(rkLoading.GetObject(acSoupFile, 0));
    if (!m_spkTrackSoup)
    {
        Wm3::LogError("the race cannot start: the soup file \"%s\" has no track soup", acSoupFile);
        return false;
    }
    m_pkTrackWorld = BuildWorld(m_spkTrackSoup, kTrackCellSize);
    Wm3::LogInfo("track: %d vertices, %d triangles", m_spkTrackSoup->GetVertexQuantity(),
                 m_spkTrackSoup->GetTriangleQuantity());
    if (!bEnvironment)
        return true;
    m_spkEnvironmentSoup = Wm3::DynamicCast<Collision::PolySoup>(rkLoading.GetObject(acSoupFile, 1));
    if (!m_spkEnvironmentSoup)
    {
        Wm3::LogError("the soup file \"%s\" has no environment soup", acSoupFile);
        return true;
    }
    m_pkEnvironmentWorld = BuildWorld(m_spkEnvironmentSoup, kEnvironmentCellSize);
    Wm3::LogInfo("environment: %d vertices, %d triangles", m_spkEnvironmentSoup->GetVertexQuantity(),
                 m_spkEnvironmentSoup->GetTriangleQuantity());
    return true;
}
