#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/core/String.h"
#include "base/core/TArray.h"
#include "bx/race/RaceClock.h"
#include "bx/race/RaceData.h"
#include "bx/race/RaceScene.h"
#include "platform/arbor/event/Event.h"
#include "platform/arbor/mode/Mode.h"
#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Node.h"
#include "sound/AudioHub/Channel2d.h"
#include "sound/AudioHub/Listener.h"
#include "sound/AudioHub/Sample.h"

class BikeMaster;
class RaceBike;
class StateRaceBadPerformance;
class StateRaceLoading;
class TrackAreaMap;
class TrackCurve;

namespace Wm3 {
class Camera;
class GuiDialog;
class GuiSystem;
}  // namespace Wm3

namespace Collision {
class System;
}

// The core of every race mode: the bikes (owned, in creation order), the
// race clock, the lock-step physics of all bikes and the queue of race
// events, delivered after each lock-step step. The track (collision world,
// centre line, checkpoints, start, track area) is handed in by the scene
// set-up and not owned.
//
// A race mode given a track (SetTrack) loads it in its loading state, whose
// end calls StartRace: each kind of race chooses its first playing state
// there. Three slow frames in a row (over 1.0 s each) switch any state to
// the bad-performance state; with the developer switch frames are cut to
// 0.5 s and never count as slow.
//
// Ride contract: the clock's shift and clamps, the lock-step count and the
// order in which bikes are stepped and events delivered are fixed.
class RaceMode : public Wm3::Mode
{
public:
    // Camera indices (SetCamera).
    enum CameraIndex
    {
        CAMERA_FOLLOW = 0,
        CAMERA_REPLAY = 1,
        CAMERA_TV = 2,
        CAMERA_DEBUG = 3
    };

    // The race music, looped.
    static constexpr const char* MUSIC_FILE = "sounds/tastes_like_burning_60.ogg";

    // Makes the loading and bad-performance states, the music channel (when
    // the engine has a sound renderer) and the listener.
    RaceMode();
    // Removes every bike and deletes undelivered events.
    ~RaceMode() override;

    // The track of AppConfig.xml for a race of the type: its name, skybox,
    // start and checkpoints, the file names the loading state loads (scene,
    // soup, replay cameras, skybox, the eco systems' models), race time 0;
    // the bikes go and the loading state is entered. False, nothing
    // changed, for a track AppConfig.xml does not list (or without one).
    bool SetTrack(int iTrackID, int iRaceType);

    // Chooses the first playing state once the track has loaded (the loading
    // state's end). The base starts nothing: a bare race mode is driven by
    // its caller.
    virtual void StartRace();

    // The track of the race; checkpoint lengths in passing order, the last
    // is the finish. Removes the bikes and resets the race time to 0.
    void SetTrackLayout(int iTrackID, int iRaceType, Collision::System* pkWorld, const TrackCurve* pkCurve,
                        const Wm3::TArray<int>& rkCheckpoints, int iStartPosition, const TrackAreaMap* pkArea);

    // The race's scene built from the track's loaded files (RaceScene.h) and
    // the track laid out on it; the scene's root becomes the race's. A
    // refused scene (logged by name) leaves no track to race on: false, and
    // no bike can be created until a scene is set up.
    bool SetupScene(const Wm3::StateLoading& rkLoading, const RaceScene::Files& rkFiles, int iEffectsLevel,
                    float fViewDistance, int iTrackID, int iRaceType, const Wm3::TArray<int>& rkCheckpoints,
                    int iStartPosition, const TrackAreaMap* pkArea);
    RaceScene* GetScene() const { return m_pkScene.get(); }

    // What SetTrack named for the loading state: the track's name, the scene
    // file (its replay cameras are the same name + "_cam"), the soup file,
    // the skybox's file, the textures' directory and the eco systems'
    // models.
    const Wm3::String& GetTrackName() const { return m_kTrackName; }
    const Wm3::String& GetSceneFile() const { return m_kSceneFile; }
    const Wm3::String& GetSoupFile() const { return m_kSoupFile; }
    const Wm3::String& GetSkyboxFile() const { return m_kSkyboxFile; }
    const Wm3::String& GetTextureDirectory() const { return m_kTextureDirectory; }
    const std::vector<Wm3::String>& GetLoaderArray() const { return m_kLoaders; }
    // The system options "effects" (0 ... 3, default 1) and "viewdist"
    // (default 1000).
    static int GetEffectsLevel();
    static float GetViewDistance();
    // The engine's GUI system, or null without one.
    static Wm3::GuiSystem* GetGui();

    // A live rider's bike, appended to the bikes; null (logged) while there
    // is no track curve to race on.
    RaceBike* CreatePlayerBike(PlayerData* pkPlayer, int iRaceType, int iCredit, bool bBeginner);
    // A replay or ghost of the record, appended to the bikes (null as for
    // CreatePlayerBike). The bike replays a copy: the record can be replayed
    // again. A no-presentation bike is simulated but not drawn; a secondary
    // bike is a ghost beside the main one; full detail keeps a secondary
    // bike's full model.
    RaceBike* CreateBike(const RaceData* pkSource, bool bNoPresentation = false, bool bSecondary = false,
                         bool bFullDetail = true);
    // Deletes every bike and every queued event (they name the bikes); a
    // lock-step or frame walk in progress ends.
    virtual void RemoveBikes();
    // Every bike becomes active with its world's start time the race time
    // and its step count 0; answers the number of bikes.
    int StartClock();
    // The race clock stands, and every bike's sounds are silent, until
    // Resume.
    void Pause();
    void Resume();
    bool IsPaused() const { return m_kClock.IsPaused(); }
    // Developer slow motion: frame times are divided by 2 to this power.
    int GetTimeShift() const { return m_kClock.GetTimeShift(); }
    void SetTimeShift(int iShift) { m_kClock.SetTimeShift(iShift); }

    // One frame: the clock (and the switch to the bad-performance state),
    // the state's update; while loading the loading screen; otherwise the
    // lock-step physics of every bike, each bike's frame update, the active
    // camera, the skybox and the listener.
    void Update(double dFrameTime) override;
    // The loading screen while loading; otherwise the skybox and the scene
    // seen by the active camera, then the GUI by the draw flags.
    void Draw() override;
    // The developer keys: "1" cycles the draw flags (dialogs and HUDs, then
    // dialogs only, then nothing), "A" turns skinning and "L" animation
    // mixing off and on. Then the state's handling.
    void HandleEvent(const Wm3::Event& rkEvent) override;
    // Enters the loading state, plays the music at the active profile's
    // music volume and makes the mode's listener the sound renderer's.
    void NotifyActivation() override;
    // Closes every dialog, stops the music and clears the listener.
    void NotifyDeactivation() override;

    // The "Player" HUD (texts "position", "time", "kmh", "name", "name2")
    // and the "Map" HUD (the track's line and the sliders "player" and
    // "ghost" up to the finish); a replay opens them too.
    virtual void CreateHuds(bool bReplay);
    // Closes the two HUDs that are open and forgets them.
    void CloseBaseHuds();
    // Null when not open.
    Wm3::GuiDialog* GetPlayerHud() const;
    Wm3::GuiDialog* GetMapHud() const;
    // Sets the "Map" HUD's slider ("player" or "ghost") to a length along
    // the track; the slider's end is the finish.
    void SetMapSlider(const char* acSlider, float fLength) const;

    // The bike the cameras follow and which of its cameras shows the race.
    void SetCamera(int iCameraIndex, RaceBike* pkBike);
    int GetCameraIndex() const { return m_iCameraIndex; }
    // The camera the race is seen with: the camera bike's follow camera
    // (rkVelocity its velocity), its replay camera or its TV camera by the
    // index; the scene's default camera while there is no camera bike; null
    // for no camera. rkVelocity is zero otherwise.
    Wm3::Camera* GetActiveCamera(Wm3::Vector3f& rkVelocity) const;
    Sound::Listener* GetListener() const { return m_spkListener; }
    // The race music, or null without a sound renderer.
    Sound::Channel2d* GetMusic() const { return m_spkMusic; }

    bool IsShowingDialogs() const { return m_bShowDialogs; }
    bool IsShowingHuds() const { return m_bShowHuds; }

    StateRaceLoading* GetLoadingState() const { return m_pkLoadingState.get(); }
    StateRaceBadPerformance* GetBadPerformanceState() const { return m_pkBadPerformanceState.get(); }

    // Queues the event; the mode owns it from now on.
    void PostEvent(Wm3::Event* pkEvent);
    // Delivers queued events in order (HandleEvent), including events posted
    // during delivery; stops early when a handler removes the bikes.
    void DispatchEvents();

    // The ride text of a record, and the record of a ride text (null when
    // the text is no ride): RaceDataText.h.
    static bool EncodeRaceData(Wm3::String& rkText, RaceData* pkRaceData);
    static Wm3::Pointer<RaceData> DecodeRaceData(const Wm3::String& rkText);

    static std::u16string FormatRaceTime(int iMs, int iDecimals);
    static std::u16string FormatTimeDifference(int iMs);

    double GetRaceTime() const { return m_kClock.GetRaceTime(); }
    RaceClock& GetClock() { return m_kClock; }
    bool IsDeveloper() const { return m_bDeveloper; }
    void SetDeveloper(bool bDeveloper) { m_bDeveloper = bDeveloper; }
    int GetBikeQuantity() const { return static_cast<int>(m_kBikes.size()); }
    RaceBike* GetBike(int i) const { return m_kBikes[static_cast<size_t>(i)].get(); }
    int GetTrackID() const { return m_iTrackID; }
    int GetRaceType() const { return m_iRaceType; }
    Collision::System* GetTrackWorld() const { return m_pkTrackWorld; }
    const TrackCurve* GetTrackCurve() const { return m_pkTrackCurve; }
    const Wm3::TArray<int>& GetCheckpoints() const { return m_kCheckpoints; }
    int GetStartPosition() const { return m_iStartPosition; }
    const TrackAreaMap* GetTrackArea() const { return m_pkTrackArea; }

    // The race's scene: the bikes that are shown hang under its root with
    // their rider actors.
    Wm3::Node* GetSceneRoot() const { return m_spkSceneRoot; }
    // Bikes created while a master is set are shown (not owned; may be
    // null, then bikes are simulated without a picture).
    void SetBikeMaster(const BikeMaster* pkMaster) { m_pkBikeMaster = pkMaster; }
    const BikeMaster* GetBikeMaster() const { return m_pkBikeMaster; }
    // The bike the cameras follow, or null; RemoveBikes clears it.
    void SetCameraBike(RaceBike* pkBike) { m_pkCameraBike = pkBike; }
    virtual RaceBike* GetCameraBike() const { return m_pkCameraBike; }

    // The ghost transparency of a bike, each frame: the camera bike (and
    // every bike while there is none) is opaque; any other 0.7, fading out
    // over its time-out once its replay has finished and run past its
    // recording (a stopped replay stays transparent), and fading further as
    // it comes within 5 of the camera bike (transparent within 1).
    void UpdateBikeFrame(RaceBike& rkBike);

private:
    RaceBike* AddBike(std::unique_ptr<RaceBike> pkBike);
    bool HasTrack() const;
    void StepBikes();
    // The active camera, the skybox around it and the listener.
    void UpdateView();
    // Shows HUDs and other dialogs by the draw flags (the engine draws the
    // GUI after the mode).
    void ShowGui();
    // The track overlays' blend: the followed bike's display speed over
    // OVERLAY_FULL_SPEED, at most 1; 0 for any other camera or a fallen bike.
    float GetOverlayAlpha() const;
    void SetBikeSoundLevels(float fLevel);

    static constexpr float OVERLAY_FULL_SPEED = 15.0f;

    std::unique_ptr<StateRaceLoading> m_pkLoadingState;
    std::unique_ptr<StateRaceBadPerformance> m_pkBadPerformanceState;
    Wm3::String m_kTrackName;
    Wm3::String m_kSceneFile;
    Wm3::String m_kSoupFile;
    Wm3::String m_kSkyboxFile;
    Wm3::String m_kTextureDirectory;
    std::vector<Wm3::String> m_kLoaders;
    int m_iCameraIndex;
    Wm3::GuiDialog* m_pkPlayerHud;
    Wm3::GuiDialog* m_pkMapHud;
    bool m_bShowDialogs;
    bool m_bShowHuds;
    Wm3::Pointer<Sound::Sample> m_spkMusicSample;
    Wm3::Pointer<Sound::Channel2d> m_spkMusic;
    Wm3::Pointer<Sound::Listener> m_spkListener;

    std::unique_ptr<RaceScene> m_pkScene;
    std::vector<std::unique_ptr<RaceBike>> m_kBikes;
    // Raised whenever the bike list changes, so a walk over it can end.
    unsigned int m_uiBikeGeneration;
    RaceClock m_kClock;
    bool m_bDeveloper;
    std::deque<std::unique_ptr<Wm3::Event>> m_kEvents;
    int m_iTrackID;
    int m_iRaceType;
    Collision::System* m_pkTrackWorld;
    const TrackCurve* m_pkTrackCurve;
    Wm3::TArray<int> m_kCheckpoints;
    int m_iStartPosition;
    const TrackAreaMap* m_pkTrackArea;
    Wm3::Pointer<Wm3::Node> m_spkSceneRoot;
    const BikeMaster* m_pkBikeMaster;
    RaceBike* m_pkCameraBike;
};
