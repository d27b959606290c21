/*
 * Runs the player's own race on top of RaceMode: PrepareTrack clears the game, ghost and key
 * bindings, StartRace picks the first state, and state changes carry the race on from there.
 * PollInput feeds key changes to the player's bike and to its record alike, so that the ride can
 * be replayed. Server answers go through TakeGameAnswer, which stores the new deadline and ghost
 * before it changes the state. The two bike pointers only borrow bikes that the base class owns,
 * so removing the bikes has to clear them too.
 */
#include "bx/race/RaceLiveMode.h"

#include "base/core/FloatToInt.h"
#include "base/log/Log.h"
#include "base/text/TextConversion.h"
#include "bx/app/BX.h"
#include "bx/app/BxProfile.h"
#include "bx/app/ServerAnswer.h"
#include "bx/physics/camera/GameCameraP.h"
#include "bx/race/RaceBike.h"
#include "bx/race/BikePC.h"
#include "bx/race/RaceCheckpointEvent.h"
#include "bx/race/StateRaceLiveDisqualified.h"
#include "bx/race/StateRaceLiveFinished.h"
#include "bx/race/StateRaceLiveGame.h"
#include "bx/race/StateRaceLiveGetGhost.h"
#include "bx/race/StateRaceLiveNewGame.h"
#include "bx/race/StateRaceLivePaused.h"
#include "bx/race/StateRaceLiveRacing.h"
#include "bx/race/StateRaceLiveReplay.h"
#include "bx/race/StateRaceLiveSendGame.h"
#include "bx/race/StateRaceLiveStarting.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/event/SessionEvent.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiSystem.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/network/Session.h"
#include "platform/arbor/stream/KeyEventStream.h"

#include <chrono>
#include <limits>

namespace {

// The key codes and characters of the developer and TV keys.
constexpr int KEY_PAUSE_TOGGLE = 0;
constexpr int KEY_AD_OUTPUT = 2;
constexpr int KEY_TIME_SHIFT = 3;
constexpr int TIME_SHIFT_STEPS = 5;

// The number of checkpoint times and the last of them (0 and 0 for none).
void CheckpointSummary(const RaceData* pkRecord, int& riCount, int& riLast)
{
    // Both are cleared first, so a null record and a ride without checkpoints look alike to the
    // caller.
    riCount = 0;
    riLast = 0;
    if (!pkRecord)
        return;
    riCount = pkRecord->m_kCheckpointTimes.GetQuantity();
    if (riCount > 0)
        riLast = pkRecord->m_kCheckpointTimes[riCount - 1];
}

}  // namespace

// The deadline starts at the lowest double, so HasOnlineTimeLeft is false until a game is set. The
// states receive this pointer while the mode is still being built; their constructors must not
// read members declared after them, such as the tournament id or the key arrays.
RaceLiveMode::RaceLiveMode()
    : mCredit(0),
      mGameDeadline(-std::numeric_limits<double>::max()),
      mpPlayerBike(nullptr),
      mpGhostBike(nullptr),
      mpOnlineTimeHud(nullptr),
      mpStateGame(std::make_unique<StateRaceLiveGame>(this)),
      mpStateNewGame(std::make_unique<StateRaceLiveNewGame>(this)),
      mpStateStarting(std::make_unique<StateRaceLiveStarting>(this)),
      mpStatePaused(std::make_unique<StateRaceLivePaused>(this)),
      mpStateRacing(std::make_unique<StateRaceLiveRacing>(this)),
      mpStateGetGhost(std::make_unique<StateRaceLiveGetGhost>(this)),
      mpStateSendGame(std::make_unique<StateRaceLiveSendGame>(this)),
      mpStateFinished(std::make_unique<StateRaceLiveFinished>(this)),
      mpStateDisqualified(std::make_unique<StateRaceLiveDisqualified>(this)),
      mpStateReplay(std::make_unique<StateRaceLiveReplay>(this)),
      mTournamentId(-1),
      mpAdStatistics(std::make_unique<Wm3::AdStatistics>()),
      mKeyBindings{},
      mKeyStates{},
      m_llRacingFrames(0),
      m_dUpdateSeconds(0.0),
      m_dDrawSeconds(0.0)
{
    if (const BX* pkApplication = BX::Get())
        SetDeveloper(pkApplication->mDeveloper);
}

RaceLiveMode::~RaceLiveMode()
{
    // The sums are seconds and the log shows milliseconds per frame: 0.6 s over 300 frames prints
    // 2.000 ms. The test also keeps the division away from a zero count.
    if (m_llRacingFrames > 0)
        Wm3::LogInfo("live race frame time: %lld racing frames, update %.3f ms, draw %.3f ms", m_llRacingFrames,
                     1000.0 * m_dUpdateSeconds / static_cast<double>(m_llRacingFrames),
                     1000.0 * m_dDrawSeconds / static_cast<double>(m_llRacingFrames));
    // The bikes go before the states that point at them.
    RemoveBikes();
}

void RaceLiveMode::PrepareTrack(int iTournamentId)
{
    mTournamentId = iTournamentId;
    mCredit = 0;
    mGameDeadline = -std::numeric_limits<double>::max();
    mpGhostData = nullptr;
    // Zero marks an unbound action, which PollInput skips; without a profile the player therefore
    // has no controls.
    mKeyBindings.fill(0);
    if (const BxProfile* pkProfile = GetProfile())
    {
        mKeyBindings[ACTION_ACCELERATE] = pkProfile->GetKeyAccel();
        mKeyBindings[ACTION_BRAKE] = pkProfile->GetKeyBreak();
        mKeyBindings[ACTION_LEFT] = pkProfile->GetKeyLeft();
        mKeyBindings[ACTION_RIGHT] = pkProfile->GetKeyRight();
        mKeyBindings[ACTION_GEAR_UP] = pkProfile->GetKeyGearUp();
        mKeyBindings[ACTION_GEAR_DOWN] = pkProfile->GetKeyGearDown();
        mKeyBindings[ACTION_CAMERA] = pkProfile->GetKeyCamera();
    }
    // A key state left from an earlier race would make a key that is still held look unchanged,
    // and the new bike would miss the press.
    ResetInput();
}

void RaceLiveMode::StartRace()
{
    Wm3::LogInfo("Initializing adstatistics");
    // AddAdStatistics merges these counts under the current track id, so counts of an earlier
    // track must not remain.
    mpAdStatistics->ClearData();
    if (const BX* pkApplication = BX::Get(); pkApplication && pkApplication->GetBxAppConfig())
        Wm3::LogInfo("Found %d ad definitions in appconfig\n",
                     pkApplication->GetBxAppConfig()->GetAdRectIds().GetQuantity());
    // A developer goes to the menu state at once; this path leaves bikes, HUDs and the pause as
    // they are.
    if (IsDeveloper())
    {
        SetState(mpStateGame.get());
        return;
    }
    RemoveBikes();
    CloseHuds();
    // The bike list is already empty, so this only releases the clock.
    Resume();
    SetCameraBike(nullptr);
    Restart();
}

void RaceLiveMode::Restart()
{
    // The test is strict: with 661 s left the running game is used again, with exactly 660 s a new
    // one is asked for. Training needs no game and skips the test.
    if (GetRaceType() == RaceData::Training || HasOnlineTimeLeft(GAME_TIME_NEEDED))
        SetState(mpStateStarting.get());
    else
        SetState(mpStateNewGame.get());
}

void RaceLiveMode::Update(double dFrameTime)
{
    // Read before the base update, which may change the state: a frame counts as racing when it
    // began as one.
    const bool bRacing = GetState() == mpStateRacing.get();
    const auto kStart = std::chrono::steady_clock::now();
    RaceMode::Update(dFrameTime);
    if (bRacing)
    {
        ++m_llRacingFrames;
        m_dUpdateSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
    }
}

void RaceLiveMode::Draw()
{
    // Only Update counts frames; Draw just adds its time, so both logged averages share one
    // divisor.
    const bool bRacing = GetState() == mpStateRacing.get();
    const auto kStart = std::chrono::steady_clock::now();
    RaceMode::Draw();
    if (bRacing)
        m_dDrawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

void RaceLiveMode::HandleEvent(const Wm3::Event& rkEvent)
{
    // Both branches only react in addition: the base class still receives each event below,
    // including keys already acted on here.
    if (rkEvent.IsDerived(Wm3::KeyEvent::TYPE))
    {
        const auto& rkKey = static_cast<const Wm3::KeyEvent&>(rkEvent);
        if (!rkKey.IsReleased())
            HandleDeveloperKey(rkKey.GetKeyCode(), rkKey.GetCharacter());
    }
    else if (rkEvent.IsDerived(RaceCheckpointEvent::TYPE))
    {
        const auto& rkCheckpoint = static_cast<const RaceCheckpointEvent&>(rkEvent);
        const RaceBike* pkBike = rkCheckpoint.GetBike();
        // The bike is read only when it matches one still held here; both pointers are null once
        // the bikes are removed.
        if (pkBike && (pkBike == mpPlayerBike || pkBike == mpGhostBike))
            Wm3::LogInfo("checkpoint %d passed by the %s at %d ms", rkCheckpoint.GetCheckpoint(),
                         pkBike == mpPlayerBike ? "player" : "ghost",
                         pkBike->GetCheckpointTime(rkCheckpoint.GetCheckpoint()));
    }
    RaceMode::HandleEvent(rkEvent);
}

bool RaceLiveMode::HasRaceControlKeys() const
{
    if (IsDeveloper())
        return true;
    const BX* pkApplication = BX::Get();
    return pkApplication && pkApplication->mTvMode && GetRaceType() == RaceData::Training;
}

void RaceLiveMode::HandleDeveloperKey(int iKeyCode, char16_t cCharacter)
{
    if (!HasRaceControlKeys())
        return;
    if (iKeyCode == KEY_PAUSE_TOGGLE)
    {
        if (IsPaused())
            Resume();
        else
            Pause();
    }
    else if (iKeyCode == KEY_AD_OUTPUT)
    {
        Wm3::LogInfo("adstatistics: %d entries", static_cast<int>(mpAdStatistics->GetData().size()));
    }
    else if (iKeyCode == KEY_TIME_SHIFT)
    {
        // Runs through 0, 1, 2, 3, 4 and then back to 0.
        SetTimeShift((GetTimeShift() + 1) % TIME_SHIFT_STEPS);
    }
    // The character is tested apart from the key code above, so one event can act in both groups.
    if (cCharacter >= u'1' && cCharacter <= u'4')
    {
        // The characters 1 to 4 become camera index 0 to 3, and the watched bike stays the same.
        SetCamera(cCharacter - u'1', GetCameraBike());
    }
    else if (cCharacter == u'0' || cCharacter == u'9')
    {
        // With 0 each bike flips its own hold, so two bikes that differed before still differ
        // afterwards. With 9 both are held whatever they did before, and each is told to make a
        // single step.
        for (RaceBike* pkBike : {mpPlayerBike, mpGhostBike})
        {
            if (!pkBike)
                continue;
            SystemP& rkSystem = pkBike->GetSystem();
            if (cCharacter == u'0')
            {
                rkSystem.SetHeld(!rkSystem.IsHeld());
            }
            else
            {
                rkSystem.SetHeld(true);
                rkSystem.SetSingleStep(true);
            }
        }
    }
}

// RaceMode calls this virtual method from SetTrackLayout and SetupScene, so a change of track
// clears the pointers as well.
void RaceLiveMode::RemoveBikes()
{
    // Forgotten before the base class destroys the bikes, so the getters do not hand out a freed
    // one.
    mpPlayerBike = nullptr;
    mpGhostBike = nullptr;
    RaceMode::RemoveBikes();
}

void RaceLiveMode::CreateHuds(bool bReplay)
{
    RaceMode::CreateHuds(bReplay);
    // In plain training mpOnlineTimeHud is left as it was; CloseHuds is what resets it.
    if (GetRaceType() != RaceData::Training || IsDeveloper())
    {
        if (Wm3::GuiSystem* pkGui = GetGui())
            mpOnlineTimeHud = pkGui->OpenHUD("onlinetime", 0, 1, 0, 0.02f);
    }
}

RaceBike* RaceLiveMode::CreateGhostBike(RaceData* pkRecord, bool bHidden)
{
    // The record must not be null, as CreateBike reads it. The new bike is not stored in
    // mpGhostBike; the caller has to pass it to SetGhostBike.
    return CreateBike(pkRecord, bHidden, true, false);
}

RaceBike* RaceLiveMode::CreateLocalPlayerBike(PlayerData* pkPlayer, bool bBeginner)
{
    // This becomes null when there is no track to race on, because CreatePlayerBike then refuses.
    mpPlayerBike = CreatePlayerBike(pkPlayer, GetRaceType(), mCredit, bBeginner);
    return mpPlayerBike;
}

void RaceLiveMode::CloseHuds()
{
    CloseBaseHuds();
    CloseDialog(mpOnlineTimeHud);
}

void RaceLiveMode::PollInput()
{
    // Without a bike the key states are not touched either, so a key pressed meanwhile still
    // counts as a change at the first poll with a bike.
    if (!mpPlayerBike)
        return;
    for (int i = 0; i < ACTION_QUANTITY; ++i)
    {
        const int iBinding = mKeyBindings[static_cast<size_t>(i)];
        if (iBinding == 0)
            continue;
        const unsigned char ucPressed = IsBindingDown(iBinding) ? 1 : 0;
        unsigned char& rucState = mKeyStates[static_cast<size_t>(i)];
        // Only changes go further: a key held for 100 frames gives one press and, later, one
        // release.
        if (ucPressed == rucState)
            continue;
        rucState = ucPressed;
        // Actions up to ACTION_JUMP double as the bike's control numbers and are written into the
        // ride, so reordering the enum would alter both driving and the meaning of recorded rides.
        if (i <= ACTION_JUMP)
        {
            mpPlayerBike->GetBike().SetControl(i, ucPressed != 0);
            // The change is stored with the steps done so far: after 250 steps it is recorded at
            // 250 and acts from the next step on. Polling after the frame's steps would shift it.
            RaceData* pkOwn = mpPlayerBike->GetOwnRecord();
            if (pkOwn && pkOwn->m_spkKeyEvents)
                pkOwn->m_spkKeyEvents->Push(static_cast<int>(mpPlayerBike->GetSystem().GetStepCount()), i,
                                            ucPressed != 0);
        }
        else if (i == ACTION_CAMERA && ucPressed)
        {
            // The camera key toggles when it goes down; letting it go keeps
            // the view.
            ToggleCameraMode();
        }
    }
}

void RaceLiveMode::ToggleCameraMode()
{
    RaceBike* pkCameraBike = GetCameraBike();
    // The second view belongs to the follow camera, so the key does nothing under the other
    // cameras or without a watched bike.
    if (GetCameraIndex() != CAMERA_FOLLOW || !pkCameraBike)
        return;
    GameCameraP* pkCamera = pkCameraBike->GetFollowCamera();
    if (!pkCamera)
        return;
    // The follow camera's two views alternate.
    pkCamera->SetAlternativeView(!pkCamera->IsAlternativeView());
    if (BxProfile* pkProfile = GetProfile())
        pkProfile->SetCameraMode(pkCamera->IsAlternativeView() ? 1 : 0);
}

void RaceLiveMode::ResetInput()
{
    // Only the remembered states are cleared and the bike is sent no release. A key still held is
    // seen as a fresh press at the next poll.
    mKeyStates.fill(0);
}

void RaceLiveMode::SetOnlineGame(int iCredit, double dSeconds)
{
    mCredit = iCredit;
    // Kept as a point in application time: 700 s granted at time 100 end at 800, whatever the race
    // clock does.
    mGameDeadline = GetAppTime() + dSeconds;
}

bool RaceLiveMode::HasOnlineTimeLeft(double dSeconds) const
{
    return mGameDeadline - GetAppTime() > dSeconds;
}

void RaceLiveMode::SetGhost(RaceData* pkRecord)
{
    if (!pkRecord)
    {
        mpGhostData = nullptr;
        return;
    }
    // The ghost is compared with the mode's current track and race type, so the track must be set
    // before a ghost is given.
    if (pkRecord->m_iTrackID != GetTrackID() || pkRecord->m_iRaceType != GetRaceType())
    {
        Wm3::LogError("incompatible ghost, trackid or racetype differs");
        return;
    }
    // The smart pointer takes its own share in the record, so the caller may drop its one.
    mpGhostData = pkRecord;
}

void RaceLiveMode::LoadTrainingGhost()
{
    const BX* pkApplication = BX::Get();
    const BxProfile* pkActive = GetProfile();
    // Each early exit of this method clears the ghost, so one from an earlier race never survives
    // a failed load.
    if (!pkApplication || !pkActive || !pkApplication->mpProfileConfig)
    {
        mpGhostData = nullptr;
        return;
    }
    const Wm3::String kGhostName = pkActive->GetGhostProfile();
    const BxProfile* pkGhost = pkApplication->mpProfileConfig->GetBxProfile(kGhostName);
    Wm3::String kText;
    if (!pkGhost || !pkGhost->GetTrainingRace(GetTrackID(), kText))
    {
        mpGhostData = nullptr;
        return;
    }
    Wm3::Pointer<RaceData> spkRecord = DecodeRaceData(kText);
    if (!spkRecord)
    {
        Wm3::LogError("invalid training racedata, trackId=%i", GetTrackID());
        mpGhostData = nullptr;
        return;
    }
    // A stored ride of another track or race type is no ghost either.
    mpGhostData = nullptr;
    SetGhost(spkRecord);
}

bool RaceLiveMode::IsBetterTrainingRide(int iOldCount, int iOldLast, int iNewCount, int iNewLast)
{
    // With 5 checkpoints stored and the last at 61000 ms, 6 checkpoints win at any time, while 5
    // win at 60999 but not at 61000. With nothing stored even a ride without checkpoints counts as
    // better.
    return iNewCount > iOldCount || iOldCount <= 0 || (iNewCount == iOldCount && iNewLast < iOldLast);
}

void RaceLiveMode::SaveTrainingBest()
{
    BX* pkApplication = BX::Get();
    BxProfile* pkProfile = GetProfile();
    if (!pkApplication || !pkProfile || !mpPlayerBike || !mpPlayerBike->GetOwnRecord())
        return;
    // A count of 0 means that nothing usable is stored, which lets any new ride win.
    int iOldCount = 0;
    int iOldLast = 0;
    Wm3::String kStored;
    if (pkProfile->GetTrainingRace(GetTrackID(), kStored))
    {
        // A stored ride that does not decode, or is no ride of this track
        // and race type, counts as nothing stored: the new ride replaces it.
        const Wm3::Pointer<RaceData> spkStored = DecodeRaceData(kStored);
        if (spkStored && spkStored->m_iTrackID == GetTrackID() && spkStored->m_iRaceType == GetRaceType())
            CheckpointSummary(spkStored, iOldCount, iOldLast);
    }
    RaceData* pkOwn = mpPlayerBike->GetOwnRecord();
    int iNewCount = 0;
    int iNewLast = 0;
    CheckpointSummary(pkOwn, iNewCount, iNewLast);
    if (!IsBetterTrainingRide(iOldCount, iOldLast, iNewCount, iNewLast))
        return;
    // Encoded before anything is stored, so a failure leaves the old best in place.
    Wm3::String kText;
    if (!EncodeRaceData(kText, pkOwn))
    {
        Wm3::LogError("training ride of track %d could not be encoded", GetTrackID());
        return;
    }
    pkProfile->SetTrainingRace(GetTrackID(), kText);
    // Without a profile configuration the new best is set in the profile, but this call saves no
    // file.
    if (pkApplication->mpProfileConfig)
        pkApplication->mpProfileConfig->Save();
    Wm3::LogInfo("training best of track %d: %d checkpoints, last at %d ms", GetTrackID(), iNewCount, iNewLast);
}

void RaceLiveMode::AddRaceStat(const RaceData& rkRecord)
{
    BxProfile* pkProfile = GetProfile();
    if (GetRaceType() == RaceData::Training || !pkProfile)
        return;
    StatRecord kStat;
    kStat.TrackId = GetTrackID();
    // A qualifying ride is booked with -1 even if the mode holds a tournament id.
    kStat.TournamentId = GetRaceType() == RaceData::Qualifying ? -1 : mTournamentId;
    kStat.Time = rkRecord.m_iTime;
    kStat.Meters = rkRecord.m_iDistance;
    // Each call books one start and one lap, so it must run once per ride. A ride that did not
    // finish adds a start without a finish.
    kStat.Starts = 1;
    kStat.Finishes = rkRecord.m_iState == RaceData::Finished ? 1 : 0;
    kStat.Laps = 1;
    pkProfile->AddStat(kStat);
}

void RaceLiveMode::BookRace(const RaceData& rkRecord)
{
    // Training ignores rkRecord: SaveTrainingBest reads the player's bike, which must therefore
    // still exist when the race is booked.
    if (GetRaceType() == RaceData::Training)
        SaveTrainingBest();
    else
        AddRaceStat(rkRecord);
}

void RaceLiveMode::AddAdStatistics(bool bReplay)
{
    // The last digit of the millisecond decides: 12.500 s gives 12500 and merges, 12.503 s does
    // not. While there is no application the time is 0, and each call passes.
    const long long llMs = static_cast<long long>(GetAppTime() * 1000.0);
    if (llMs % 10 != 0)
        return;
    if (BxProfile* pkProfile = GetProfile())
        pkProfile->AddAdStatistics(*mpAdStatistics, GetTrackID(), bReplay);
}

LiveRaceRequests::Race RaceLiveMode::GetServerRace() const
{
    LiveRaceRequests::Race kRace;
    kRace.RaceType = GetRaceType();
    kRace.TrackId = GetTrackID();
    kRace.TournamentId = mTournamentId;
    if (const BxProfile* pkProfile = GetProfile())
    {
        kRace.GhostMode = pkProfile->GetGhostMode();
        kRace.GhostParameter = pkProfile->GetGhostParameter();
    }
    return kRace;
}

bool RaceLiveMode::SendRequest(Wm3::ClientRequest* pkRequest, Wm3::ModeState* pkState, const char* acMessage,
                               Wm3::GuiDialog*& rpkBox)
{
    // Holds the request for the whole call, so one that cannot be sent is freed on return unless
    // someone else holds it.
    const Wm3::Pointer<Wm3::ClientRequest> spkRequest = pkRequest;
    BX* pkApplication = BX::Get();
    if (!pkApplication || !pkApplication->mpSession || !pkApplication->mpSession->Send(pkRequest, this, pkState))
    {
        Wm3::LogError("request %s could not be sent", acMessage);
        return false;
    }
    if (Wm3::GuiSystem* pkGui = GetGui())
    {
        pkGui->SetTranslation("monolog_message", acMessage);
        // A box still open from an earlier request closes first; otherwise its pointer would be
        // overwritten and nothing here could close it.
        CloseDialog(rpkBox);
        if ((rpkBox = pkGui->OpenDialog("monolog")))
            rpkBox->SetPosition(1, 1, 0.0f);
    }
    // Success means that the request was sent; without a GUI it still runs, only without a waiting
    // box.
    return true;
}

const Wm3::ClientRequest* RaceLiveMode::GetSuccessfulRequest(const Wm3::Event& rkEvent, bool& rbAnswer)
{
    AnswerBox kBox;
    const ServerAnswer::Outcome eOutcome = ServerAnswer::Handle(rkEvent, kBox);
    rbAnswer = eOutcome != ServerAnswer::NOT_AN_ANSWER;
    // The cast relies on SUCCESS being given for session events only.
    return eOutcome == ServerAnswer::SUCCESS ? static_cast<const Wm3::SessionEvent&>(rkEvent).GetRequest() : nullptr;
}

void RaceLiveMode::TakeAnswer(const LiveRaceAnswers::Answer& rkAnswer)
{
    // Game and ghost are taken independently: an answer may renew the deadline and leave the ghost
    // alone.
    if (rkAnswer.HasGame)
        SetOnlineGame(rkAnswer.Credit, rkAnswer.GameSeconds);
    if (!rkAnswer.HasGhost)
        return;
    const Wm3::Pointer<RaceData> spkRecord = DecodeRaceData(rkAnswer.GhostText);
    if (spkRecord)
        SetGhost(spkRecord);
    else
        Wm3::LogError("ghost of the game server is no ride");
}

bool RaceLiveMode::TakeGameAnswer(const Wm3::Event& rkEvent,
                                  LiveRaceAnswers::Answer (*pfnRead)(const Wm3::ClientRequest&),
                                  Wm3::GuiDialog*& rpkBox, Wm3::ModeState* pkNext)
{
    bool bAnswer = false;
    const Wm3::ClientRequest* pkRequest = GetSuccessfulRequest(rkEvent, bAnswer);
    // A failed answer gives true here with box and state unchanged; an event that is no answer
    // gives false.
    if (!pkRequest)
        return bAnswer;
    const LiveRaceAnswers::Answer kAnswer = pfnRead(*pkRequest);
    // Taken before the state changes, so that pkNext begins with the new credit, deadline and
    // ghost. This happens even when no command was found and the network box follows.
    TakeAnswer(kAnswer);
    if (kAnswer.Found > 0)
    {
        CloseDialog(rpkBox);
        SetState(pkNext);
    }
    else
    {
        ShowNetworkError();
    }
    return true;
}

void RaceLiveMode::ShowNetworkError()
{
    BX::ShowAnswerBox(ServerAnswer::NetworkErrorBox());
}

void RaceLiveMode::LeaveToMenu()
{
    BX* pkApplication = BX::Get();
    if (pkApplication && pkApplication->mpMenuMode)
        pkApplication->SetMode(pkApplication->mpMenuMode);
    else
        Wm3::LogWarning("no menu mode to go back to");
}

bool RaceLiveMode::IsBindingDown(int iBinding)
{
    const Wm3::ArkSystem* pkSystem = Wm3::ArkSystem::mpSystem;
    if (!pkSystem || iBinding <= 0)
        return false;
    // With 256 keys per device, binding 286 splits into device 1 and key 30.
    const int iKeyCode = Wm3::GetEngineKeyCode(iBinding / Wm3::KEYS_PER_DEVICE, iBinding % Wm3::KEYS_PER_DEVICE);
    return iKeyCode != Wm3::KEY_NONE && pkSystem->IsKeyDown(iKeyCode);
}

double RaceLiveMode::GetAppTime()
{
    const Wm3::ArkSystem* pkSystem = Wm3::ArkSystem::mpSystem;
    return pkSystem && pkSystem->GetApplication() ? pkSystem->GetApplication()->GetAppTime() : 0.0;
}

BxProfile* RaceLiveMode::GetProfile()
{
    const BX* pkApplication = BX::Get();
    return pkApplication ? pkApplication->GetActiveProfile() : nullptr;
}

void RaceLiveMode::CloseDialog(Wm3::GuiDialog*& rpkDialog)
{
    Wm3::GuiSystem* pkGui = GetGui();
    // The GUI may have closed the dialog itself, as CloseAll does when the mode is left, so it is
    // asked first.
    if (rpkDialog && pkGui && pkGui->IsOpen(rpkDialog))
        pkGui->CloseDialog(rpkDialog, 0);
    // The caller's pointer is cleared in each case, so a second call does nothing.
    rpkDialog = nullptr;
}

void RaceLiveMode::ShowSongName(Wm3::GuiDialog* pkDialog)
{
    if (pkDialog)
        pkDialog->SetText("song_name", std::u16string());
}
