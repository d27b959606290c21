// Ride contract: the clock, the lock-step count and the order of stepping
// and delivery below are fixed.
#include "bx/race/RaceMode.h"

#include "base/log/Log.h"
#include "bx/app/BX.h"
#include "bx/app/BxAppConfig.h"
#include "bx/app/BxProfile.h"
#include "bx/race/BikeController.h"
#include "bx/race/BikePC.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceBikeDisplay.h"
#include "bx/race/RaceDataText.h"
#include "bx/race/RaceStepArithmetic.h"
#include "bx/race/RaceTimeText.h"
#include "bx/race/StateRaceBadPerformance.h"
#include "bx/race/StateRaceLoading.h"
#include "bx/race/TvCamera.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiImage.h"
#include "platform/arbor/gui/GuiSlider.h"
#include "platform/arbor/gui/GuiSystem.h"
#include "platform/wm3/renderer/Renderer.h"
#include "platform/wm3/scene/Camera.h"
#include "platform/wm3/scene/Particles.h"
#include "sound/AudioHub/SoundRenderer.h"
#include "sound/AudioHub/Tools.h"

#include <algorithm>

namespace {

// The developer key that cycles the draw flags: "1".
constexpr int KEY_DRAW_FLAGS = Wm3::KEY_0 + 1;

constexpr int DEFAULT_EFFECTS_LEVEL = 1;
constexpr float DEFAULT_VIEW_DISTANCE = 1000.0f;

// Null while there is no system; the callers then go on without sound.
Sound::SoundRenderer* GetSoundRenderer()
{
    return Wm3::ArkSystem::mpSystem ? Wm3::ArkSystem::mpSystem->GetSoundRenderer() : nullptr;
}

const BxAppConfig* GetConfig()
{
    const BX* pkGame = BX::Get();
    return pkGame ? pkGame->GetBxAppConfig() : nullptr;
}

}  // namespace

RaceMode::RaceMode()
    : m_uiBikeGeneration(0), m_bDeveloper(false), m_iTrackID(0), m_iRaceType(RaceData::Training),
      m_pkTrackWorld(nullptr), m_pkTrackCurve(nullptr), m_iStartPosition(0), m_pkTrackArea(nullptr),
      m_spkSceneRoot(new Wm3::Node), m_pkBikeMaster(nullptr), m_pkCameraBike(nullptr)
{
    m_pkLoadingState = std::make_unique<StateRaceLoading>(this);
    m_pkBadPerformanceState = std::make_unique<StateRaceBadPerformance>(this);
    m_iCameraIndex = CAMERA_FOLLOW;
    m_pkPlayerHud = nullptr;
    m_pkMapHud = nullptr;
    m_bShowDialogs = true;
    m_bShowHuds = true;
    m_spkListener = new Sound::Listener;
    if (Sound::SoundRenderer* pkRenderer = GetSoundRenderer())
    {
        // Sample and channel may both be missing. The later uses test m_spkMusic, so the race then
        // simply runs without music.
        m_spkMusicSample = Sound::Tools::CreateSample(pkRenderer, MUSIC_FILE);
        if (m_spkMusicSample)
            m_spkMusic = Sound::Tools::Channel2dFromSource(pkRenderer, m_spkMusicSample, false);
        if (m_spkMusic)
            m_spkMusic->SetLooped(true);
    }
    if (const BX* pkGame = BX::Get())
    {
        m_bDeveloper = pkGame->mDeveloper;
        // The bike master belongs to the application; only its address is kept here.
        m_pkBikeMaster = &pkGame->GetBikeMaster();
    }
}

RaceMode::~RaceMode()
{
    // In a destructor this is RaceMode's own version, even for a derived mode. RaceLiveMode
    // therefore calls its override in its own destructor.
    RemoveBikes();
    if (Sound::SoundRenderer* pkRenderer = GetSoundRenderer())
        if (pkRenderer->GetListener() == m_spkListener)
            pkRenderer->SetListener(nullptr);
    // The states go before the rest of the mode they point into.
    SetState(nullptr);
    m_pkBadPerformanceState.reset();
    m_pkLoadingState.reset();
}

// Does nothing in the base class; a derived mode such as RaceLiveMode decides how its race begins.
void RaceMode::StartRace()
{
}

bool RaceMode::SetTrack(int iTrackID, int iRaceType)
{
    const BxAppConfig* pkConfig = GetConfig();
    Wm3::String kName;
    Wm3::String kSkybox;
    int iStart = 0;
    Wm3::TArray<int> kCheckpoints;
    // Nothing has been assigned before this test, so an unconfigured track leaves the previous one
    // as it was.
    if (!pkConfig || !pkConfig->GetTrack(iTrackID, kName, kSkybox, iStart, kCheckpoints))
    {
        Wm3::LogError("track %d is not configured: no race on it", iTrackID);
        return false;
    }
    m_kTrackName = kName;
    // For a track named hill the scene file becomes scene/hill/scene, the soup file
    // scene/hill/scene_soup, and the textures lie under textures/hill/.
    const Wm3::String kDirectory = Wm3::String("scene/") + kName + "/";
    m_kTextureDirectory = Wm3::String("textures/") + kName + "/";
    m_kSceneFile = kDirectory + "scene";
    m_kSoupFile = kDirectory + "scene_soup";
    m_kSkyboxFile = kSkybox;
    m_kLoaders.clear();
    const Wm3::TArray<Wm3::String> kEcoSystems = pkConfig->GetEcoSystemIds(iTrackID);
    for (int i = 0; i < kEcoSystems.GetQuantity(); ++i)
    {
        Wm3::String kType, kModel, kMap, kMapMesh;
        int iMin = 0, iMax = 0, iInsert = 0;
        float fArea = 0.0f;
        // Only the model name is kept. The other values are outputs that GetEcoSystem fills, and
        // an entry it cannot read is left out.
        if (pkConfig->GetEcoSystem(iTrackID, kEcoSystems[i], kType, iMin, iMax, fArea, kModel, kMap, kMapMesh,
                                   iInsert))
            m_kLoaders.push_back(kModel);
    }
    // World, curve and area stay null until SetupScene supplies them, and HasTrack refuses bikes
    // until then. The call also removes the bikes, so none outlives the scene freed below.
    SetTrackLayout(iTrackID, iRaceType, nullptr, nullptr, kCheckpoints, iStart, nullptr);
    m_pkScene.reset();
    // Draw hands the root to the renderer without a null test, so an empty node replaces the old
    // root instead of null.
    m_spkSceneRoot = new Wm3::Node;
    SetState(m_pkLoadingState.get());
    return true;
}

Wm3::GuiSystem* RaceMode::GetGui()
{
    return Wm3::ArkSystem::mpSystem ? Wm3::ArkSystem::mpSystem->GetGuiSystem() : nullptr;
}

int RaceMode::GetEffectsLevel()
{
    BX* pkGame = BX::Get();
    const int iLevel = pkGame ? pkGame->GetSystemConfig()->GetSelectedOptionInt("effects") : -1;
    // Level 0 is a valid choice; -1 (no application) and values above 3 give the default of 1.
    return iLevel >= 0 && iLevel <= 3 ? iLevel : DEFAULT_EFFECTS_LEVEL;
}

float RaceMode::GetViewDistance()
{
    BX* pkGame = BX::Get();
    const int iDistance = pkGame ? pkGame->GetSystemConfig()->GetSelectedOptionInt("viewdist") : -1;
    // Here 0 counts as missing, unlike the effects level: 0 and -1 give 1000, while 600 gives 600.
    return iDistance > 0 ? static_cast<float>(iDistance) : DEFAULT_VIEW_DISTANCE;
}

void RaceMode::SetTrackLayout(int iTrackID, int iRaceType, Collision::System* pkWorld, const TrackCurve* pkCurve,
                              const Wm3::TArray<int>& rkCheckpoints, int iStartPosition, const TrackAreaMap* pkArea)
{
    // The bikes were built for the old world and curve, so they go before those pointers change.
    // The call is virtual, which lets a derived mode forget its own bike pointers.
    RemoveBikes();
    m_iTrackID = iTrackID;
    m_iRaceType = iRaceType;
    // World, curve and area are only borrowed: their owner has to keep them alive until the next
    // layout is set.
    m_pkTrackWorld = pkWorld;
    m_pkTrackCurve = pkCurve;
    m_kCheckpoints = rkCheckpoints;
    m_iStartPosition = iStartPosition;
    m_pkTrackArea = pkArea;
    m_kClock.Reset();
}

RaceBike* RaceMode::AddBike(std::unique_ptr<RaceBike> pkBike)
{
    // A bike added during a pause starts silent, and Resume raises it together with the others.
    if (RaceBikeDisplay* pkDisplay = pkBike->GetDisplay())
        if (BikeController* pkController = pkDisplay->GetController())
            pkController->SetSoundLevel(IsPaused() ? 0.0f : 1.0f);
    m_kBikes.push_back(std::move(pkBike));
    // Update, StepBikes and DispatchEvents compare this number to notice that the list changed
    // while they ran.
    ++m_uiBikeGeneration;
    // The returned pointer stays valid when the list grows, since only the unique_ptr moves and
    // not the bike. It ends with RemoveBikes.
    return m_kBikes.back().get();
}

bool RaceMode::SetupScene(const Wm3::StateLoading& rkLoading, const RaceScene::Files& rkFiles, int iEffectsLevel,
                          float fViewDistance, int iTrackID, int iRaceType, const Wm3::TArray<int>& rkCheckpoints,
                          int iStartPosition, const TrackAreaMap* pkArea)
{
    RemoveBikes();
    // Built in a local pointer while the old scene still exists; the member changes only when the
    // outcome is known.
    auto pkScene = std::make_unique<RaceScene>();
    if (!pkScene->Setup(rkLoading, rkFiles, iEffectsLevel, fViewDistance, iStartPosition, rkCheckpoints))
    {
        // A failed setup still records track and race type, but with a null world and curve, so
        // HasTrack refuses bikes. The pointers are cleared before the old scene is freed below.
        SetTrackLayout(iTrackID, iRaceType, nullptr, nullptr, rkCheckpoints, iStartPosition, pkArea);
        m_pkScene.reset();
        return false;
    }
    // The members are pointed at the new scene before the move below frees the old one, so they
    // are not left pointing into freed data.
    SetTrackLayout(iTrackID, iRaceType, pkScene->GetTrackWorld(), pkScene->GetTrackCurve(), rkCheckpoints,
                   iStartPosition, pkArea);
    m_spkSceneRoot = pkScene->GetSceneRoot();
    m_pkScene = std::move(pkScene);
    return true;
}

bool RaceMode::HasTrack() const
{
    // The curve stands for the whole track, because SetTrack and SetupScene set or clear it
    // together with the world.
    if (m_pkTrackCurve)
        return true;
    Wm3::LogError("no track to race on: the bike is not created");
    return false;
}

RaceBike* RaceMode::CreatePlayerBike(PlayerData* pkPlayer, int iRaceType, int iCredit, bool bBeginner)
{
    if (!HasTrack())
    {
        // Takes hold of the refused player and lets go again, which frees an object nobody else
        // holds. A caller may thus pass a newly made player without checking for the track first.
        Wm3::Pointer<PlayerData> spkRefused = pkPlayer;
        return nullptr;
    }
    Wm3::LogDebug("creating new bike");
    return AddBike(std::make_unique<RaceBike>(this, nullptr, pkPlayer, iRaceType, iCredit, bBeginner, m_bDeveloper,
                                              RaceBike::Presentation{}));
}

RaceBike* RaceMode::CreateBike(const RaceData* pkSource, bool bNoPresentation, bool bSecondary, bool bFullDetail)
{
    // Only the track is tested here; the source record must not be null, as it is read below.
    if (!HasTrack())
        return nullptr;
    Wm3::LogDebug("creating new bike");
    // Player, race type, credit and beginner flag come from the record and not from the current
    // race, so the bike is set up as it was when the ride was made.
    return AddBike(std::make_unique<RaceBike>(this, pkSource, pkSource->m_spkPlayer, pkSource->m_iRaceType,
                                              pkSource->m_iCredit, pkSource->m_bBeginner, m_bDeveloper,
                                              RaceBike::Presentation{bNoPresentation, bSecondary, bFullDetail}));
}

void RaceMode::RemoveBikes()
{
    // Waiting events may point at bikes, as RaceCheckpointEvent does, so they are dropped before
    // the bikes are destroyed.
    m_kEvents.clear();
    m_pkCameraBike = nullptr;
    m_kBikes.clear();
    // Raised even if the list was empty. A loop that sees the new number stops instead of going on
    // with bikes that are gone.
    ++m_uiBikeGeneration;
}

void RaceMode::Pause()
{
    // Only the bikes fall silent; the music channel is not touched and plays on.
    SetBikeSoundLevels(0.0f);
    m_kClock.SetPaused(true);
}

void RaceMode::Resume()
{
    SetBikeSoundLevels(1.0f);
    m_kClock.SetPaused(false);
}

void RaceMode::SetBikeSoundLevels(float fLevel)
{
    for (const std::unique_ptr<RaceBike>& rkBike : m_kBikes)
        if (RaceBikeDisplay* pkDisplay = rkBike->GetDisplay())
            if (BikeController* pkController = pkDisplay->GetController())
                pkController->SetSoundLevel(fLevel);
}

int RaceMode::StartClock()
{
    for (const std::unique_ptr<RaceBike>& rkBike : m_kBikes)
    {
        rkBike->SetActive(true);
        // Each bike gets the same start time and a step count of 0, so bikes with equal step
        // length need equal numbers of steps, as StepBikes expects.
        rkBike->GetSystem().SetStartTime(m_kClock.GetRaceTime());
        // Key events and snapshots are numbered from the start of the clock,
        // whatever the bike was stepped before.
        rkBike->GetSystem().ResetStepCount();
    }
    return GetBikeQuantity();
}

void RaceMode::Update(double dFrameTime)
{
    const double dDt = m_kClock.ShapeFrameTime(dFrameTime, m_bDeveloper);
    // The test for the current state keeps the warning and the change of state from repeating
    // while the race is already stopped for slowness.
    if (m_kClock.IsSlow() && GetState() != m_pkBadPerformanceState.get())
    {
        Wm3::LogWarning("%d frames in a row took over %.1f s: the race stops", m_kClock.GetSlowFrames(),
                        RaceClock::SLOW_FRAME);
        SetState(m_pkBadPerformanceState.get());
    }
    // The clock moves before the state and the bikes, so they work with the same race time within
    // a frame.
    m_kClock.Advance(dDt);
    Wm3::Mode::Update(dDt);
    // Asked after the state's update, since loading may have ended in it. While loading goes on,
    // no bike is stepped and no view is updated.
    if (GetState() == m_pkLoadingState.get())
    {
        // Loading frames are long by nature: they never count as slow.
        m_kClock.ClearSlowFrames();
        BX* pkGame = BX::Get();
        if (LoadingScreen* pkScreen = pkGame ? pkGame->GetLoadingScreen() : nullptr)
            pkScreen->Update(pkGame->GetAppTime());
        return;
    }
    StepBikes();
    // Taken after the steps. If the list changes during the walk, the loop ends at its next test
    // and the remaining bikes wait for the next frame.
    const unsigned int uiGeneration = m_uiBikeGeneration;
    for (size_t i = 0; i < m_kBikes.size() && uiGeneration == m_uiBikeGeneration; ++i)
    {
        RaceBike& rkBike = *m_kBikes[i];
        rkBike.Update(m_kClock.GetRaceTime());
        UpdateBikeFrame(rkBike);
        if (RaceBikeDisplay* pkDisplay = rkBike.GetDisplay())
            pkDisplay->GetBikeNode()->UpdateRS();
    }
    // Comes last, so camera, sky and listener use the bike positions of this frame.
    UpdateView();
}

void RaceMode::UpdateView()
{
    Wm3::Vector3f kVelocity;
    Wm3::Camera* pkCamera = GetActiveCamera(kVelocity);
    if (pkCamera)
        pkCamera->UpdateGS(m_kClock.GetRaceTime());
    Wm3::Node* pkSkybox = m_pkScene ? m_pkScene->GetSkybox() : nullptr;
    if (pkCamera && pkSkybox)
    {
        // The sky is moved to the camera in each frame, so riding never brings the player any
        // nearer to it.
        pkSkybox->Local.SetTranslate(pkCamera->World.GetTranslate());
        pkSkybox->UpdateGS(m_kClock.GetRaceTime());
        pkSkybox->UpdateRS();
    }
    if (m_pkScene)
    {
        // The vegetation and eco grids follow the camera, the billboards turn
        // to it, and the dust moves on at the race time.
        m_pkScene->UpdateScenery(pkCamera);
        if (Wm3::Particles* pkDust = m_pkScene->GetScenery().GetParticles())
            pkDust->UpdateGS(m_kClock.GetRaceTime());
    }
    // With the follow camera the sound is heard from the bike itself, including its velocity, and
    // not from the camera behind it.
    if (m_iCameraIndex == CAMERA_FOLLOW && m_pkCameraBike && m_pkCameraBike->GetDisplay())
    {
        const Wm3::Node* pkNode = m_pkCameraBike->GetDisplay()->GetBikeNode();
        m_spkListener->Update(pkNode->World.GetTranslate(), pkNode->World.GetRotate(),
                              m_pkCameraBike->GetDisplayVelocity());
    }
    else if (pkCamera)
    {
        // Any other view counts as a listener standing still, even if its camera moves.
        m_spkListener->Update(pkCamera->World.GetTranslate(), pkCamera->World.GetRotate(),
                              Wm3::Vector3f(0.0f, 0.0f, 0.0f));
    }
}

void RaceMode::Draw()
{
    BX* pkGame = BX::Get();
    Wm3::Renderer* pkRenderer = Wm3::ArkSystem::mpSystem ? Wm3::ArkSystem::mpSystem->GetRenderer() : nullptr;
    // While loading, only the loading screen is drawn and the visibility of the dialogs is left
    // alone.
    if (GetState() == m_pkLoadingState.get())
    {
        if (LoadingScreen* pkScreen = pkGame ? pkGame->GetLoadingScreen() : nullptr)
            pkScreen->Draw(pkRenderer);
        return;
    }
    Wm3::Vector3f kVelocity;
    Wm3::Camera* pkCamera = GetActiveCamera(kVelocity);
    if (m_pkScene)
        m_pkScene->SetOverlayAlpha(GetOverlayAlpha());
    if (pkRenderer && pkCamera)
    {
        // The sky is drawn around the camera without depth, then the scene
        // over it.
        if (Wm3::Node* pkSkybox = m_pkScene ? m_pkScene->GetSkybox() : nullptr)
            if (pkRenderer->BeginScene(pkCamera))
            {
                pkRenderer->DrawScene(pkSkybox);
                pkRenderer->EndScene();
            }
        if (pkRenderer->BeginScene(pkCamera))
        {
            pkRenderer->DrawScene(m_spkSceneRoot);
            pkRenderer->EndScene();
        }
    }
    // Runs even without a renderer or camera, as it only sets the visibility of open dialogs.
    ShowGui();
}

float RaceMode::GetOverlayAlpha() const
{
    // The churned ground shows as the followed bike rides fast, never while
    // it lies fallen.
    if (m_iCameraIndex != CAMERA_FOLLOW || !m_pkCameraBike || m_pkCameraBike->GetBike().IsCrashed())
        return 0.0f;
    // Grows in a straight line with speed: half of OVERLAY_FULL_SPEED gives 0.5, and anything
    // above the full speed stays at 1.
    return std::clamp(m_pkCameraBike->GetDisplayVelocity().Length() / OVERLAY_FULL_SPEED, 0.0f, 1.0f);
}

void RaceMode::ShowGui()
{
    Wm3::GuiSystem* pkGui = GetGui();
    if (!pkGui)
        return;
    // Applied again at each Draw, so a dialog opened after the key was pressed follows the two
    // flags as well.
    for (int i = 0; i < pkGui->GetOpenQuantity(); ++i)
        if (Wm3::GuiDialog* pkDialog = pkGui->GetOpenDialog(i))
            pkDialog->SetVisible(pkDialog->IsHUD() ? m_bShowHuds : m_bShowDialogs);
}

void RaceMode::HandleEvent(const Wm3::Event& rkEvent)
{
    if (m_bDeveloper && rkEvent.IsDerived(Wm3::KeyEvent::TYPE))
    {
        const auto& rkKey = static_cast<const Wm3::KeyEvent&>(rkEvent);
        // Releases and other kinds of key event are left out, so a press with its release moves
        // the cycle on once.
        if (rkKey.GetKind() == Wm3::KeyEvent::KIND_KEY && !rkKey.IsReleased() &&
            rkKey.GetKeyCode() == KEY_DRAW_FLAGS)
        {
            // Dialogs and HUDs, then dialogs only, then nothing.
            if (m_bShowDialogs && m_bShowHuds)
                m_bShowHuds = false;
            else if (m_bShowDialogs)
                m_bShowDialogs = false;
            else
                m_bShowDialogs = m_bShowHuds = true;
        }
    }
    Wm3::Mode::HandleEvent(rkEvent);
}

void RaceMode::NotifyActivation()
{
    // Each activation passes through the loading state, also on a return to the same track.
    SetState(m_pkLoadingState.get());
    const BX* pkGame = BX::Get();
    if (m_spkMusic)
    {
        // The volume is read at each activation, so a changed setting takes effect on return.
        // Without a profile the channel keeps its volume.
        if (const BxProfile* pkProfile = pkGame ? pkGame->GetActiveProfile() : nullptr)
            m_spkMusic->SetVolume(static_cast<float>(pkProfile->GetMusicVolume()), 0.0f, false);
        m_spkMusic->Play();
    }
    if (Sound::SoundRenderer* pkRenderer = GetSoundRenderer())
        pkRenderer->SetListener(m_spkListener);
}

void RaceMode::NotifyDeactivation()
{
    if (Wm3::GuiSystem* pkGui = GetGui())
        pkGui->CloseAll();
    // CloseAll has closed these HUDs, so the kept pointers must not be used any more.
    m_pkPlayerHud = nullptr;
    m_pkMapHud = nullptr;
    Wm3::Mode::NotifyDeactivation();
    // The state is dropped only after the base class has been notified, so the notification still
    // finds it in place.
    SetState(nullptr);
    if (m_spkMusic)
        m_spkMusic->Stop();
    // Another mode may have set its own listener meanwhile; only this mode's one is taken away.
    if (Sound::SoundRenderer* pkRenderer = GetSoundRenderer())
        if (pkRenderer->GetListener() == m_spkListener)
            pkRenderer->SetListener(nullptr);
}

void RaceMode::CreateHuds(bool)
{
    Wm3::LogDebug("creating huds");
    Wm3::GuiSystem* pkGui = GetGui();
    if (!pkGui)
        return;
    m_pkPlayerHud = pkGui->OpenHUD("Player", 0, 0, 0, 0.0f);
    if (m_pkPlayerHud)
    {
        // Starting texts, shown until a state writes the first real values.
        m_pkPlayerHud->SetText("position", u"");
        m_pkPlayerHud->SetText("time", u"0:00.000");
        m_pkPlayerHud->SetText("kmh", u"");
        m_pkPlayerHud->SetText("name2", u"");
    }
    m_pkMapHud = pkGui->OpenHUD("Map", 0, 0, 1, 0.02f);
    if (!m_pkMapHud)
        return;
    // The track's line picture by its name, or as a picture file of the GUI
    // folder; without one the HUD keeps its own.
    auto* pkImage = m_pkMapHud->Find<Wm3::GuiImage>("track");
    const Wm3::String kLine = Wm3::String("trackline_") + m_kTrackName;
    const Wm3::FileIO* pkFiles = Wm3::ArkSystem::mpSystem ? &Wm3::ArkSystem::mpSystem->GetFileIO() : nullptr;
    const Wm3::String kInGui = Wm3::String("gui/") + kLine;
    // Tried in this order, and the first that exists wins: for a track named hill these are
    // trackline_hill, gui/trackline_hill.png and gui/trackline_hill.jpg.
    for (const Wm3::String& rkFile : {kLine, kInGui + ".png", kInGui + ".jpg"})
    {
        if (pkImage && pkFiles && pkFiles->FileExists(rkFile))
        {
            pkImage->SetImage(rkFile);
            return;
        }
    }
    Wm3::LogInfo("no track line picture %s: the map shows its own", static_cast<const char*>(kLine));
}

void RaceMode::SetMapSlider(const char* acSlider, float fLength) const
{
    Wm3::GuiDialog* pkMap = GetMapHud();
    auto* pkSlider = pkMap ? pkMap->Find<Wm3::GuiSlider>(acSlider) : nullptr;
    if (!pkSlider || m_kCheckpoints.GetQuantity() == 0)
        return;
    // The last checkpoint is the finish, so the slider shows the share of the course covered: 500
    // of 2000 gives 0.25. A finish at 0 gives 0 instead of a division by zero.
    const int iFinish = m_kCheckpoints[m_kCheckpoints.GetQuantity() - 1];
    pkSlider->SetValue(iFinish > 0 ? fLength / static_cast<float>(iFinish) : 0.0f);
}

void RaceMode::CloseBaseHuds()
{
    if (Wm3::GuiSystem* pkGui = GetGui())
    {
        // The getters give null for a HUD that is no longer open, so CloseDialog may be called
        // with null here.
        pkGui->CloseDialog(GetPlayerHud());
        pkGui->CloseDialog(GetMapHud());
    }
    m_pkPlayerHud = nullptr;
    m_pkMapHud = nullptr;
}

Wm3::GuiDialog* RaceMode::GetPlayerHud() const
{
    const Wm3::GuiSystem* pkGui = GetGui();
    // The GUI is asked because the HUD may have been closed without this mode clearing its
    // pointer. Callers must expect null.
    return pkGui && m_pkPlayerHud && pkGui->IsOpen(m_pkPlayerHud) ? m_pkPlayerHud : nullptr;
}

Wm3::GuiDialog* RaceMode::GetMapHud() const
{
    const Wm3::GuiSystem* pkGui = GetGui();
    return pkGui && m_pkMapHud && pkGui->IsOpen(m_pkMapHud) ? m_pkMapHud : nullptr;
}

void RaceMode::SetCamera(int iCameraIndex, RaceBike* pkBike)
{
    // The index is not checked here: with a bike set, GetActiveCamera returns null for one it does
    // not know. The bike is only borrowed until RemoveBikes.
    m_iCameraIndex = iCameraIndex;
    m_pkCameraBike = pkBike;
}

Wm3::Camera* RaceMode::GetActiveCamera(Wm3::Vector3f& rkVelocity) const
{
    rkVelocity = Wm3::Vector3f(0.0f, 0.0f, 0.0f);
    // Without a watched bike the scene's default camera serves, whatever the camera index says.
    if (!m_pkCameraBike)
        return m_pkScene ? m_pkScene->GetDefaultCamera() : nullptr;
    switch (m_iCameraIndex)
    {
    case CAMERA_FOLLOW:
        // Only the follow camera reports a velocity; the other views leave it at zero.
        rkVelocity = m_pkCameraBike->GetVelocity();
        return m_pkCameraBike->GetViewCamera();
    case CAMERA_REPLAY:
        return m_pkCameraBike->GetReplayViewCamera();
    case CAMERA_TV:
        return m_pkCameraBike->GetTvCamera().GetCamera();
    default:
        return nullptr;
    }
}

void RaceMode::UpdateBikeFrame(RaceBike& rkBike)
{
    // The watched bike is fully opaque, and so is each bike while none is watched.
    if (!m_pkCameraBike || &rkBike == m_pkCameraBike)
    {
        rkBike.SetFade(1.0f);
        return;
    }
    float fA = 1.0f;
    const RaceData* pkSource = rkBike.GetSourceRecord();
    const int iState = rkBike.GetOwnRecord()->m_iState;
    // A stopped replay stays as transparent as its stop left it: its
    // time-out by state would be the running one and show it again.
    if (pkSource && iState == RaceData::Stopped)
        fA = 0.0f;
    else if (pkSource && iState != RaceData::Running)
    {
        // Fades out over the time-out once the recorded time is passed: 500 beyond it with a
        // time-out of 2000 gives 1 - 0.25 = 0.75, before the factor below.
        const float fD = static_cast<float>(rkBike.GetRideTime() - pkSource->m_iTime);
        fA = 1.0f - fD / static_cast<float>(rkBike.GetTimeOut());
        fA = fA < 0.0f ? 0.0f : (fA > 1.0f ? 1.0f : fA);
    }
    // Bikes other than the watched one reach 0.7 at most, so they stay partly transparent.
    fA *= 0.7f;
    const float fDistance = (rkBike.GetLastPosition() - m_pkCameraBike->GetLastPosition()).Length();
    if (fDistance < 5.0f)
    {
        // From 5 units down to 1 the bike vanishes, so it does not block the view. At distance 3 a
        // value of 0.7 becomes 2 x 0.7 x 0.25 = 0.35; at 5 the factor is 1, so there is no jump.
        // Nearer than 1 the result is negative and is cut to 0.
        fA = (fDistance - 1.0f) * fA * 0.25f;
        if (fA < 0.0f)
            fA = 0.0f;
    }
    rkBike.SetFade(fA);
}

void RaceMode::StepBikes()
{
    // -1 means that no bike has been counted yet; if all are stopped it stays so and the step loop
    // does not run.
    int iSteps = -1;
    for (const std::unique_ptr<RaceBike>& rkBike : m_kBikes)
    {
        if (rkBike->GetOwnRecord()->m_iState == RaceData::Stopped)
            continue;
        SystemP& rkSystem = rkBike->GetSystem();
        const int iNeeded = rkBike->IsActive() ? CountLockSteps(m_kClock.GetRaceTime(), rkSystem.GetStartTime(),
                                                                rkSystem.GetStepLength(), rkSystem.GetStepCount())
                                               : 0;
        // The first bike that is not stopped sets the number of steps for all. A different need is
        // logged, but the bikes still step together.
        if (iSteps < 0)
            iSteps = iNeeded;
        else if (iNeeded != iSteps)
            Wm3::LogError("cars not synchronized, different number of steps needed");
    }
    const unsigned int uiGeneration = m_uiBikeGeneration;
    // Each bike makes step k before any makes the next one, and the events of that step are
    // delivered in between, so handlers see the bikes at the same step.
    for (int k = 0; k < iSteps; ++k)
    {
        for (size_t i = 0; i < m_kBikes.size(); ++i)
        {
            RaceBike& rkBike = *m_kBikes[i];
            // The time-out can stop the bike, so it comes before the state is read.
            rkBike.CheckReplayTimeOut();
            if (rkBike.GetOwnRecord()->m_iState != RaceData::Stopped)
                rkBike.PrepareStep();
        }
        DispatchEvents();
        // A handler changed the bike list, so the remaining steps are dropped and the next frame
        // counts anew.
        if (uiGeneration != m_uiBikeGeneration)
            return;
    }
}

void RaceMode::PostEvent(Wm3::Event* pkEvent)
{
    // The queue takes ownership of the event. Events raised while the bikes step wait for
    // DispatchEvents, so a handler can remove bikes without disturbing the loop over them.
    m_kEvents.emplace_back(pkEvent);
}

void RaceMode::DispatchEvents()
{
    const unsigned int uiGeneration = m_uiBikeGeneration;
    // Events that a handler posts are delivered in the same call. If a bike was added, the rest
    // stay queued for the next call; if the bikes were removed, the queue is empty.
    while (!m_kEvents.empty() && uiGeneration == m_uiBikeGeneration)
    {
        // Taken out of the queue before it is handled: the handler may call RemoveBikes, which
        // clears the queue, and the event must outlive its own handling.
        std::unique_ptr<Wm3::Event> pkEvent = std::move(m_kEvents.front());
        m_kEvents.pop_front();
        HandleEvent(*pkEvent);
    }
}

bool RaceMode::EncodeRaceData(Wm3::String& rkText, RaceData* pkRaceData)
{
    // The leading :: selects the free function of the same name; without it the method would call
    // itself. The same holds for the three methods below.
    return ::EncodeRaceData(rkText, pkRaceData);
}

Wm3::Pointer<RaceData> RaceMode::DecodeRaceData(const Wm3::String& rkText)
{
    return ::DecodeRaceData(rkText);
}

std::u16string RaceMode::FormatRaceTime(int iMs, int iDecimals)
{
    return ::FormatRaceTime(iMs, iDecimals);
}

std::u16string RaceMode::FormatTimeDifference(int iMs)
{
    return ::FormatTimeDifference(iMs);
}
