#pragma once

#include "platform/arbor/mode/Mode.h"
#include "platform/wm3/object/Pointer.h"
#include "sound/AudioHub/Channel2d.h"
#include "sound/AudioHub/Sample.h"

#include <memory>

namespace Wm3 {
class ScreenImage;
}

class StateMenuCredits;
class StateMenuHelp;
class StateMenuLoading;
class StateMenuMain;
class StateMenuMode;
class StateMenuOptions;
class StateMenuOptionsControl;
class StateMenuOptionsPlayer;
class StateMenuOptionsProfiles;
class StateMenuOptionsSound;
class StateMenuPlay;
class StateMenuTrackSelection;

// The game's menu: the dialogs of gui/gui.xml over a full-screen background
// while the menu music loops. The mode owns one object of each menu state;
// every activation starts in the loading state (which prepares the bike
// preview once and ends in the main menu), and leaving the mode closes every
// dialog and stops the music, which plays again from the same channel on the
// next activation.
class MenuMode : public Wm3::Mode
{
public:
    // The kinds of race the player can choose (mRaceType).
    enum RaceType
    {
        Training = 0,
        Qualifying = 1,
        Tournament = 2
    };

    static constexpr const char* MUSIC_FILE = "sounds/low_down_60_loop.ogg";
    static constexpr const char* BACKGROUND_FILE = "gui/gui_menuimage.jpg";
    static constexpr const char* BACKGROUND_KEY = "menubackground";
    // The longest side of the textures the background is cut into.
    static constexpr int SLICE_SIZE = 256;

    MenuMode();
    ~MenuMode() override;

    // The state's update; while loading, the loading screen's too.
    void Update(double dFrameTime) override;
    // While loading, the loading screen; otherwise the background (the GUI
    // system draws the dialogs over it).
    void Draw() override;
    // Enters the loading state; the first activation that finds a sound
    // renderer makes the looped music channel at the active profile's music
    // volume; every activation plays it.
    void NotifyActivation() override;
    // Leaves the state, closes every dialog and stops the music.
    void NotifyDeactivation() override;

    // Makes the background picture at the screen's size (the edition's and
    // language's replacement of "menubackground" when there is one) and binds
    // it to the renderer; nothing when it exists.
    void CreateBackground();

    // Whether the game's edition offers the online modes (an edition the
    // application configuration does not list does).
    static bool IsOnlineEdition();

    int mRaceType;
    Wm3::Pointer<Sound::Sample> mpMusicSample;
    Wm3::Pointer<Sound::Channel2d> mpMusicChannel;
    std::unique_ptr<Wm3::ScreenImage> mpBackground;

    // The states, made by the constructor in this order. The online start
    // and registration states are made by the part of the game that has
    // them; a slot left empty is logged when a state would enter it.
    std::unique_ptr<StateMenuLoading> mpLoading;
    std::unique_ptr<StateMenuMain> mpMain;
    std::unique_ptr<StateMenuCredits> mpCredits;
    std::unique_ptr<StateMenuHelp> mpHelp;
    std::unique_ptr<StateMenuOptions> mpOptions;
    std::unique_ptr<StateMenuOptionsProfiles> mpOptionsProfiles;
    std::unique_ptr<StateMenuOptionsSound> mpOptionsSound;
    std::unique_ptr<StateMenuOptionsControl> mpOptionsControl;
    std::unique_ptr<StateMenuOptionsPlayer> mpOptionsPlayer;
    std::unique_ptr<StateMenuPlay> mpPlay;
    std::unique_ptr<StateMenuTrackSelection> mpTrackSelection;
    std::unique_ptr<StateMenuMode> mpStartQualifying;
    std::unique_ptr<StateMenuMode> mpStartTournament;
    std::unique_ptr<StateMenuMode> mpRegistration;
    std::unique_ptr<StateMenuMode> mpUpdater;
    std::unique_ptr<StateMenuMode> mpLogin;

private:
    void CreateMusic();
};
