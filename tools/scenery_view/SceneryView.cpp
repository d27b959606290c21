/*
 * Builds a demo track's race scene without running a race and shows it through one of two cameras.
 * Load reads the configuration, queues the track's object files in a loading state, updates the
 * mode until they are in, and only then sets up the scene, the cameras and the dust emitter. After
 * that a frame is Advance followed by Draw; both go through GetCamera, so the scenery is updated
 * for the same camera that draws it.
 */
#include "tools/scenery_view/SceneryView.h"

#include <vector>

#include "bx/RegisterGameFactories.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/xml/XmlDocumentIO.h"
#include "platform/arbor/scenery/ParticleSystem.h"

namespace {

// Queues the given object files and loads them at once.
class FileLoading : public Wm3::StateLoading
{
public:
    FileLoading(Wm3::Mode* pkMode, std::vector<Wm3::String> kFiles) : StateLoading(pkMode), m_kFiles(std::move(kFiles))
    {
    }
    bool AddLoaders() override
    {
        for (const Wm3::String& rkFile : m_kFiles)
            AddLoader(rkFile);
        return true;
    }

private:
    std::vector<Wm3::String> m_kFiles;
};

constexpr float kFixedCameraDistance = 120.0f;
constexpr float kCameraHeight = 4.0f;
// A bike at 20 m/s sprays 30 particles a second times the level's factor.
constexpr float kDustRate = 30.0f;

// Level 1 gives 30 particles a second and level 2 gives 30 * 1.8 = 54. At another level the factor
// is 0: the emitter is still added, but with a rate of 0.
float DustFactor(int iEffectsLevel)
{
    return iEffectsLevel == 1 ? 1.0f : iEffectsLevel == 2 ? 1.8f : 0.0f;
}

}  // namespace

std::unique_ptr<SceneryView> SceneryView::Load(Wm3::ArkSystem& rkSystem, int iTrack, int iEffectsLevel,
                                               float fViewDistance, CameraKind eCamera, float fAspect,
                                               std::string& rkError)
{
    RegisterGameFactories();
    std::unique_ptr<SceneryView> pkView(new SceneryView);
    std::unique_ptr<TiXmlDocument> pkDocument = Wm3::LoadXmlDocument("AppConfig.xml", rkSystem.GetFileIO());
    if (!pkDocument)
    {
        rkError = "AppConfig.xml does not load";
        return nullptr;
    }
    pkView->m_pkAppConfig = std::make_unique<BxAppConfig>(std::move(pkDocument), 1, "en");
    Wm3::String kName, kSkybox;
    int iStart = 0;
    Wm3::TArray<int> kCheckpoints(0, 1);
    if (!pkView->m_pkAppConfig->GetTrack(iTrack, kName, kSkybox, iStart, kCheckpoints))
    {
        rkError = "AppConfig.xml has no track " + std::to_string(iTrack);
        return nullptr;
    }
    const Wm3::String kDirectory = Wm3::String("scene/") + kName + "/";
    RaceScene::Files kFiles{kDirectory + "scene", kDirectory + "scene_soup", kSkybox,
                            Wm3::String("textures/") + kName + "/", pkView->m_pkAppConfig.get(), iTrack};
    std::vector<Wm3::String> kQueue = {kFiles.m_kScene, kFiles.m_kSoup, kFiles.m_kScene + "_cam", kSkybox, "scene/veg"};
    const Wm3::TArray<Wm3::String> kSystems = pkView->m_pkAppConfig->GetEcoSystemIds(iTrack);
    for (int i = 0; i < kSystems.GetQuantity(); ++i)
    {
        Wm3::String kType, kModel, kMap, kMapMesh;
        int iMinimum = 0, iMaximum = 0, iInsert = 0;
        float fArea = 0.0f;
        if (pkView->m_pkAppConfig->GetEcoSystem(iTrack, kSystems[i], kType, iMinimum, iMaximum, fArea, kModel, kMap,
                                                kMapMesh, iInsert))
            kQueue.push_back(kModel);
    }
    // m_kMode gets only a raw pointer to the state, so the view owns both; Setup takes the state
    // below.
    pkView->m_pkLoading = std::make_unique<FileLoading>(&pkView->m_kMode, kQueue);
    pkView->m_kMode.SetState(pkView->m_pkLoading.get());
    // Each round gives the mode 0.1 s, so loading has at most 40 rounds, 4 s of mode time. Running
    // out is not an error here: Setup is called all the same and its result decides.
    for (int i = 0; i < 40 && !pkView->m_pkLoading->IsFinished(); ++i)
        pkView->m_kMode.Update(0.1);
    pkView->m_pkScene = std::make_unique<RaceScene>();
    if (!pkView->m_pkScene->Setup(*pkView->m_pkLoading, kFiles, iEffectsLevel, fViewDistance, iStart, kCheckpoints))
    {
        rkError = "the race scene of track " + std::to_string(iTrack) + " cannot be set up";
        return nullptr;
    }
    const RaceScene& rkScene = *pkView->m_pkScene;
    pkView->m_eCamera = eCamera;
    const TrackCurve& rkCurve = *rkScene.GetTrackCurve();
    const Wm3::Vector3f kPoint = rkCurve.GetPosition(kFixedCameraDistance);
    Wm3::Vector3f kAlong(0.0f, 0.0f, 1.0f);
    rkCurve.GetDirection(rkCurve.GetTime(kFixedCameraDistance), kAlong);
    // The height is dropped so that a slope of the track at this point does not tilt the camera;
    // the tilt comes from kDirection alone.
    kAlong = Wm3::Vector3f(kAlong.X(), 0.0f, kAlong.Z());
    kAlong.Normalize();
    pkView->m_spkFixedCamera = new Wm3::PerspectiveCamera;
    const float fHalfWidth = 0.5f;
    // Half the width equals the near distance of 0.5, which opens the view 45 degrees to each
    // side. The height follows from the aspect: at 1280 by 720 it is 0.5 / 1.78 = 0.28 above and
    // below the axis.
    pkView->m_spkFixedCamera->SetFrustum(-fHalfWidth, fHalfWidth, -fHalfWidth / fAspect, fHalfWidth / fAspect, 0.5f,
                                         fViewDistance);
    Wm3::Vector3f kDirection = kAlong - Wm3::Vector3f(0.0f, 0.12f, 0.0f);
    kDirection.Normalize();
    // For a view along +Z this gives right = (-1, 0, 0) and right x direction = (0, 1, 0), which
    // is up; swapping the factors of a product would turn its axis round.
    Wm3::Vector3f kRight = kDirection.Cross(Wm3::Vector3f(0.0f, 1.0f, 0.0f));
    kRight.Normalize();
    pkView->m_spkFixedCamera->SetLocation(kPoint + Wm3::Vector3f(0.0f, kCameraHeight, 0.0f));
    pkView->m_spkFixedCamera->SetAxes(kRight, kRight.Cross(kDirection), kDirection);
    pkView->m_spkFixedCamera->UpdateGS(0.0, true);
    if (Wm3::Node* pkSkybox = rkScene.GetSkybox())
    {
        // The sky box (a cube of 1000) inside the view distance.
        pkSkybox->Local.SetUniformScale(fViewDistance / 1000.0f);
        // Updates the render state alone; the transforms follow in Draw, which moves the box in
        // each frame.
        pkSkybox->UpdateRS();
    }
    if (Wm3::Camera* pkPanorama = rkScene.GetDefaultCamera())
        pkPanorama->SetFrustum(-fHalfWidth, fHalfWidth, -fHalfWidth / fAspect, fHalfWidth / fAspect, 0.5f,
                               fViewDistance);

    // Dust thrown up 15 m ahead of the camera, as a bike's wide emitter does.
    pkView->m_kDust.Position = rkCurve.GetPosition(kFixedCameraDistance + 15.0f);
    pkView->m_kDust.Direction = Wm3::Vector3f(0.0f, 1.0f, 0.0f) - kAlong * 0.5f;
    pkView->m_kDust.Angle = 2.0f * Wm3::Mathf::PI;
    pkView->m_kDust.Speed = 6.0f;
    pkView->m_kDust.Rate = kDustRate * DustFactor(iEffectsLevel);
    pkView->m_kDust.Size = 1.2f;
    pkView->m_kDust.StartColor = 0.9f;
    pkView->m_kDust.EndColor = 0.6f;
    if (Wm3::ParticleSystem* pkSystem = rkScene.GetParticleSystem())
        pkSystem->AddEmitter(&pkView->m_kDust);
    // The race shows the churned ground as the followed bike rides fast.
    pkView->m_pkScene->SetOverlayAlpha(1.0f);
    return pkView;
}

// The particle system holds the address of m_kDust, which is declared after m_pkScene and so
// destroyed before it; without the removal a dead emitter would stay registered. m_pkScene is null
// when Load failed before making it.
SceneryView::~SceneryView()
{
    if (m_pkScene)
    {
        if (Wm3::ParticleSystem* pkSystem = m_pkScene->GetParticleSystem())
            pkSystem->RemoveEmitter(&m_kDust);
    }
}

Wm3::Camera* SceneryView::GetCamera() const
{
    if (m_eCamera == CAMERA_PANORAMA)
        return m_pkScene->GetDefaultCamera();
    return m_spkFixedCamera;
}

void SceneryView::Advance(double dTime)
{
    m_pkScene->GetSceneRoot()->UpdateGS(dTime, true);
    m_pkScene->UpdateScenery(GetCamera());
}

void SceneryView::Draw(Wm3::Renderer& rkRenderer)
{
    if (!rkRenderer.BeginScene(GetCamera()))
        return;
    if (Wm3::Node* pkSkybox = m_pkScene->GetSkybox())
    {
        // The box is centred on the camera again in each frame, so the sky comes no nearer however
        // far the panorama camera flies.
        pkSkybox->Local.SetTranslate(GetCamera()->GetWorldLocation());
        pkSkybox->UpdateGS(-Wm3::Mathd::MAX_REAL, true);
        rkRenderer.DrawScene(pkSkybox);
    }
    rkRenderer.DrawScene(m_pkScene->GetSceneRoot());
    rkRenderer.EndScene();
}

int SceneryView::GetParticleQuantity() const
{
    // A scene without particles counts as 0.
    const Wm3::Particles* pkParticles = m_pkScene->GetScenery().GetParticles();
    return pkParticles ? pkParticles->ActiveQuantity : 0;
}
