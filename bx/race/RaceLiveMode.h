#pragma once

#include "bx/race/LiveRaceAnswers.h"
#include "bx/race/LiveRaceRequests.h"
#include "bx/race/RaceData.h"
#include "bx/race/RaceMode.h"
#include "platform/arbor/ads/AdStatistics.h"
#include "platform/wm3/object/Pointer.h"

#include <array>
#include <memory>
#include <string>

class BxProfile;
class RaceBike;
class StateRaceLiveDisqualified;
class StateRaceLiveFinished;
class StateRaceLiveGame;
class StateRaceLiveGetGhost;
class StateRaceLiveNewGame;
class StateRaceLivePaused;
class StateRaceLiveRacing;
class StateRaceLiveReplay;
class StateRaceLiveSendGame;
class StateRaceLiveStarting;

namespace Wm3 {
class ClientRequest;
class GuiDialog;
class GuiSystem;
}  // namespace Wm3

// The race the player rides: a training race (race type 0), a qualifying
// race (1) or a tournament race (2) on one track. On top of the race core it
// reads the player's keys with the active profile's bindings, applies them to
// the player's bike and records them into the player's ride by physics step;
// it puts a ghost bike beside the player that replays another ride; it keeps
// the deadline of the current online game and the track's ad statistics; and
// it owns the ten states the race runs through (loading ends in StartRace):
//
//   game (pre-race menu) -> [new game ->] starting -> racing <-> paused
//   racing -> finished | send game -> finished | disqualified
//   finished, paused, disqualified -> replay | starting | game
//
// Ride contract: the keys are polled once per frame before the frame's
// physics steps, in action order, and each change is applied at once and
// recorded with the number of steps the bike has done.
class RaceLiveMode : public RaceMode
{
public:
    // The input actions, in polling order.
    enum Action
    {
        ACTION_ACCELERATE = 0,
        ACTION_BRAKE = 1,
        ACTION_LEFT = 2,
        ACTION_RIGHT = 3,
        ACTION_JUMP = 4,  // never bound: the live race applies and records no jump
        ACTION_GEAR_UP = 5,
        ACTION_GEAR_DOWN = 6,
        ACTION_CAMERA = 7,
        ACTION_QUANTITY = 8
    };

    // Online games are reused for a further start while more than this many
    // seconds of them are left; a started race has this long to finish.
    static constexpr double GAME_TIME_NEEDED = 660.0;
    static constexpr int RACE_TIME_ALLOWED = 660;

    RaceLiveMode();
    ~RaceLiveMode() override;

    // A new race of the tournament (or 0 and -1 outside tournaments): no
    // credit, no online game, no ghost; the key bindings read from the
    // active profile. The application then gives the mode its track
    // (RaceMode::SetTrack, through BX::ReplaceRaceMode).
    void PrepareTrack(int iTournamentId);

    // The developer's pre-race menu; otherwise the start (or, for an online
    // race with too little game time left, a new game first).
    void StartRace() override;

    // The race core's frame. The wall time of the frames while racing is
    // summed up (update and drawing apart) and logged when the mode goes:
    // "live race frame time: <n> racing frames, update <ms>, draw <ms>".
    void Update(double dFrameTime) override;
    void Draw() override;
    // The developer and TV keys, then the race core's handling.
    void HandleEvent(const Wm3::Event& rkEvent) override;
    // Forgets the player's and the ghost's bike, then removes every bike.
    void RemoveBikes() override;
    // The base HUDs, and for an online race (or with the developer switch)
    // the "onlinetime" HUD.
    void CreateHuds(bool bReplay) override;

    // A ghost of the record (hidden: simulated but not drawn).
    RaceBike* CreateGhostBike(RaceData* pkRecord, bool bHidden);
    // The player's bike for this race (credit and beginner flag recorded).
    RaceBike* CreateLocalPlayerBike(PlayerData* pkPlayer, bool bBeginner);
    // The base HUDs and the "onlinetime" HUD closed.
    void CloseHuds();
    // Reads the keys of the bound actions; see the class comment.
    void PollInput();
    // Every action counts as let go.
    void ResetInput();

    // The online game the server gave: its credit, valid for dSeconds from
    // now.
    void SetOnlineGame(int iCredit, double dSeconds);
    // More than dSeconds of the online game left (strictly).
    bool HasOnlineTimeLeft(double dSeconds) const;
    // The ride the ghost replays; a record of another track or race type is
    // refused (logged) and the ghost stays; null drops the ghost.
    void SetGhost(RaceData* pkRecord);
    // The training ghost: the stored training ride of the ghost profile the
    // active profile names, for this track; none when there is no such
    // profile or ride, or when the stored ride does not decode (logged).
    void LoadTrainingGhost();
    // Stores the player's ride as the active profile's training ride of the
    // track when it is better than the stored one (IsBetterTrainingRide) and
    // saves the profile file.
    void SaveTrainingBest();
    // The player's statistics of an online race (nothing in training).
    void AddRaceStat(const RaceData& rkRecord);
    // About one call in ten merges the ad statistics into the active profile.
    void AddAdStatistics(bool bReplay);

    // A ride with iNewCount checkpoint times and iNewLast the last of them
    // beats the stored one (iOldCount, iOldLast): more checkpoints win; as
    // many win with a lower last time; anything wins over nothing stored.
    static bool IsBetterTrainingRide(int iOldCount, int iOldLast, int iNewCount, int iNewLast);

    // How a paused or finished race goes on: the starting state (training,
    // or enough online game time left) or a new game first.
    void Restart();
    // Books a race that ends now: an online race into the statistics, a
    // training ride as the training best when it is better.
    void BookRace(const RaceData& rkRecord);

    // This race and the ghost the active profile asks the game server for.
    LiveRaceRequests::Race GetServerRace() const;
    // Sends the request for the state through the application's session and
    // opens the waiting box (rpkBox) with the message; false (logged) when
    // there is no session to send it.
    bool SendRequest(Wm3::ClientRequest* pkRequest, Wm3::ModeState* pkState, const char* acMessage,
                     Wm3::GuiDialog*& rpkBox);
    // The request of a game-server answer that succeeded, else null: a
    // failed answer has shown its box. rbAnswer tells whether the event is
    // an answer at all.
    static const Wm3::ClientRequest* GetSuccessfulRequest(const Wm3::Event& rkEvent, bool& rbAnswer);
    // What an answer brought: the online game, and the ghost of its ride
    // text when that decodes and fits (SetGhost; the ghost stays otherwise).
    void TakeAnswer(const LiveRaceAnswers::Answer& rkAnswer);
    // The answer to a new game or to the ghost dialog, read by pfnRead: what
    // it brought is taken, and with a command read the waiting box closes
    // and pkNext comes; otherwise the network box. False when the event is
    // no answer (the state hands it on).
    bool TakeGameAnswer(const Wm3::Event& rkEvent,
                        LiveRaceAnswers::Answer (*pfnRead)(const Wm3::ClientRequest&), Wm3::GuiDialog*& rpkBox,
                        Wm3::ModeState* pkNext);
    // The box of an exchange that did not give what the state needs.
    static void ShowNetworkError();

    // Leaves the race for the menu mode (nothing while the game has none).
    void LeaveToMenu();

    // Whether the key of a profile binding (key number + 256 x device) is
    // held now.
    static bool IsBindingDown(int iBinding);
    // The application time in seconds.
    static double GetAppTime();
    // The active profile, or null.
    static BxProfile* GetProfile();
    // Closes the dialog when it is open and forgets it (nothing for null).
    static void CloseDialog(Wm3::GuiDialog*& rpkDialog);
    // "song_name" of the dialog: no music list is kept, so the empty name.
    static void ShowSongName(Wm3::GuiDialog* pkDialog);

    int GetCredit() const { return mCredit; }
    double GetGameDeadline() const { return mGameDeadline; }
    int GetTournamentId() const { return mTournamentId; }
    RaceData* GetGhostData() const { return mpGhostData; }
    RaceBike* GetPlayerBike() const { return mpPlayerBike; }
    RaceBike* GetGhostBike() const { return mpGhostBike; }
    Wm3::GuiDialog* GetOnlineTimeHud() const { return mpOnlineTimeHud; }
    Wm3::AdStatistics& GetAdStatistics() { return *mpAdStatistics; }
    int GetKeyBinding(int iAction) const { return mKeyBindings[static_cast<size_t>(iAction)]; }

    StateRaceLiveGame* GetGameState() const { return mpStateGame.get(); }
    StateRaceLiveNewGame* GetNewGameState() const { return mpStateNewGame.get(); }
    StateRaceLiveStarting* GetStartingState() const { return mpStateStarting.get(); }
    StateRaceLivePaused* GetPausedState() const { return mpStatePaused.get(); }
    StateRaceLiveRacing* GetRacingState() const { return mpStateRacing.get(); }
    StateRaceLiveGetGhost* GetGetGhostState() const { return mpStateGetGhost.get(); }
    StateRaceLiveSendGame* GetSendGameState() const { return mpStateSendGame.get(); }
    StateRaceLiveFinished* GetFinishedState() const { return mpStateFinished.get(); }
    StateRaceLiveDisqualified* GetDisqualifiedState() const { return mpStateDisqualified.get(); }
    StateRaceLiveReplay* GetReplayState() const { return mpStateReplay.get(); }

    // The player's bike and the ghost's (set by the starting state).
    void SetPlayerBike(RaceBike* pkBike) { mpPlayerBike = pkBike; }
    void SetGhostBike(RaceBike* pkBike) { mpGhostBike = pkBike; }

private:
    // The keys that change how the race runs (pause, slow motion, camera,
    // physics hold): with the developer switch, or with the TV switch
    // outside online races (an online ride must be ridden as it runs).
    bool HasRaceControlKeys() const;
    void HandleDeveloperKey(int iKeyCode, char16_t cCharacter);
    void ToggleCameraMode();

    int mCredit;
    double mGameDeadline;
    Wm3::Pointer<RaceData> mpGhostData;
    RaceBike* mpPlayerBike;
    RaceBike* mpGhostBike;
    Wm3::GuiDialog* mpOnlineTimeHud;
    std::unique_ptr<StateRaceLiveGame> mpStateGame;
    std::unique_ptr<StateRaceLiveNewGame> mpStateNewGame;
    std::unique_ptr<StateRaceLiveStarting> mpStateStarting;
    std::unique_ptr<StateRaceLivePaused> mpStatePaused;
    std::unique_ptr<StateRaceLiveRacing> mpStateRacing;
    std::unique_ptr<StateRaceLiveGetGhost> mpStateGetGhost;
    std::unique_ptr<StateRaceLiveSendGame> mpStateSendGame;
    std::unique_ptr<StateRaceLiveFinished> mpStateFinished;
    std::unique_ptr<StateRaceLiveDisqualified> mpStateDisqualified;
    std::unique_ptr<StateRaceLiveReplay> mpStateReplay;
    int mTournamentId;
    std::unique_ptr<Wm3::AdStatistics> mpAdStatistics;
    std::array<int, ACTION_QUANTITY> mKeyBindings;
    std::array<unsigned char, ACTION_QUANTITY> mKeyStates;
    long long m_llRacingFrames;
    double m_dUpdateSeconds;
    double m_dDrawSeconds;
};
