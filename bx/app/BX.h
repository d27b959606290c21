#pragma once

#include "base/core/String.h"
#include "bx/app/AnswerBox.h"
#include "bx/app/BikeMaster.h"
#include "bx/app/BxAppConfig.h"
#include "bx/app/BxProfileConfig.h"
#include "bx/app/BxSession.h"
#include "bx/app/LoadingScreen.h"
#include "bx/race/OperatorLogin.h"
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/mode/Mode.h"
#include "sound/AudioHub/Channel2d.h"
#include "sound/AudioHub/Sample.h"

#include <tinyxml.h>

#include <functional>
#include <memory>
#include <vector>

class RaceMode;

namespace Wm3 {
class StateLoading;
}

// The game's application object, made by createApplication and driven by the
// engine (ArkMain.h). It owns what lives as long as the program: the
// application configuration and context (in the engine base), the profile
// file, the strings document and the current race mode. Every part of the
// game reaches it through the engine system (ArkSystem::mpSystem).
//
// It also keeps the bike master (the bike and rider scene every shown bike
// is copied from), the menu mode, and replaces the race mode for the race
// starters.
class BX : public Wm3::ArkApplication
{
public:
    BX();
    // Saves the profile file, then releases everything in the reverse order
    // of its making.
    ~BX() override;

    // Reads AppConfig.xml through rkFiles and ProfileConfig.xml (a new one
    // when there is none; one that does not parse is kept aside), the options
    // "edition", "developer", "tvmode" and "language"; installs the
    // application configuration and context; makes the profile "Spieler1"
    // active in a file without profiles, and the first profile active when
    // the stored active name names none. False, with its log line, when a
    // file or a required option is missing.
    bool PreStartup(const Wm3::FileIO& rkFiles, Wm3::Command& rkCommand) override;

    // Sets up the display from the system configuration (DisplaySettings.h),
    // points the engine's network at the game server (GAME_SERVER_HOST,
    // GAME_SERVER_PORT or the system configuration's "gameserverport",
    // GAME_SERVER_PATH), makes the session, the menu mode (SetMenuModeMaker)
    // and the splash mode and makes the splash current. False when the
    // display cannot be opened.
    bool Startup(Wm3::ArkSystem* pkSystem) override;

    // Enters the mode of the option "initialmode" (false, with its log line,
    // for "validationmode" and "tvmode" without "trackid"), activates the
    // stored active profile again, asks the watchdog link for the version
    // hash and sets the renderer's background colour. True when the stored
    // active profile exists.
    bool PostStartup(Wm3::Command& rkCommand) override;

    // The strings of strings.xml read through rkFiles, in the context's
    // language and the edition's number; an empty table (with an error line)
    // when the file is missing or does not parse.
    std::unique_ptr<Wm3::StringTable> CreateStringTable(const Wm3::FileIO& rkFiles) override;

    // The start-up settings window with the picture "textures/launcher.jpg"
    // and first-start mode 0 (main and manual screens); null when it cannot
    // be made.
    Wm3::Launcher* CreateLauncher() override;

    void NotifyShutdown(int iExitCode) override;

    // Loads "gui/gui.xml" (kept in mpGuiDocument) and makes the game's GUI
    // system from it; null, with its log line, when the file or the GUI
    // cannot be made.
    Wm3::GuiSystem* CreateGuiSystem(Wm3::ArkSystem* pkSystem) override;

    // The developer keys (with "developer"): 8 loads gui/gui.xml again into
    // the GUI system (the key goes no further), 1 hides or shows the GUI.
    // Then the engine's handling.
    void HandleEvent(const Wm3::Event& rkEvent) override;

    // Replaces "[left]", "[right]", "[accel]", "[break]", "[camera]",
    // "[gearup]", "[geardown]", "[nexttrack]" and "[prevtrack]" by the names
    // of the active profile's keys, then "[nickname]" by its nickname. True.
    bool ReplaceKeyPlaceholders(std::u16string& rkText) override;

    // Lets go of the menu mode (leaving it first when it is current) and its
    // music, the click channel, then the click sample.
    void ReleaseSounds() override;

    // What makes the menu mode in Startup (the game program gives it; the
    // menus are a library above the application's). Without one the game
    // has no menu and the splash ends without a mode.
    using ModeMaker = std::function<std::unique_ptr<Wm3::Mode>()>;
    void SetMenuModeMaker(ModeMaker kMaker) { mMenuModeMaker = std::move(kMaker); }

    // The button click: the click channel at the active profile's interface
    // volume, played; nothing without a click channel.
    void PlayClickSound();

    // The application of the engine system as the game's, or null.
    static BX* Get();

    // The engine's heart beat, then: a race mode that is no longer the
    // current mode, and one that was replaced, is destroyed.
    void HeartBeat(double dAppTime) override;

    // The bike and rider scene: a loading state queues its files (nothing
    // once the master exists) and, when they have loaded, builds the master
    // once, bound to the engine's renderers. SetupBike answers whether the
    // master exists.
    void AddBikeLoaders(Wm3::StateLoading& rkLoading) const;
    bool SetupBike(const Wm3::StateLoading& rkLoading);
    const BikeMaster& GetBikeMaster() const { return mBikeMaster; }

    // The race starters' common end: the new mode gets the track
    // (RaceMode::SetTrack); when it takes it, it becomes the race mode and
    // the current mode, and the race mode it replaces is destroyed at the
    // next heart beat (never inside the handler that started the new race).
    // When it does not, it is destroyed and the current mode stays. Whether
    // the new mode was taken.
    bool ReplaceRaceMode(std::unique_ptr<RaceMode> pkMode, int iTrackID, int iRaceType);

    // The validation mode on the track, checking the tournament's rides (or
    // the track's qualifying rides for -1) as the active profile, with the
    // client hash of the option "clienthash". False when the track is not
    // configured.
    bool StartValidationMode(int iTournament, int iTrack);
    // The TV mode on the track, showing the tournament's best rides (or the
    // track's qualifying rides for -1) as the active profile, with the same
    // client hash. False when the track is not configured.
    bool StartTvMode(int iTrack, int iTournament);

    // The loading screen, made on the first call (the picture
    // "gui/loadingscreen.jpg" or the replacement of "loadingscreen", at the
    // screen's size, with the emblem of "gui/loading") and kept until the
    // application goes.
    LoadingScreen* GetLoadingScreen();

    // The active profile, or null when the active name names none.
    BxProfile* GetActiveProfile() const;

    // Makes the named profile active when it exists; whether it exists.
    bool SetActiveProfile(const char* acName);

    // True when the track is configured and its scene file
    // "scene/<name>/scene.wmof" is installed.
    bool HasTrackScene(int iTrack) const;

    // Writes the network box for a failed exchange or command into rkBox:
    // the dialog "networkbox" and, as the text of "networkbox_message", the
    // message when there is one, else the server error name of code 0 to 16,
    // else "Error <code>".
    static void ShowNetworkError(AnswerBox& rkBox, const std::u16string& rkMessage, int iCode);

    // Shows a box about a server answer. Until the GUI system comes, the box
    // is logged (its dialog and text key, never server text) and kept in
    // mShownBoxes of the running game.
    static void ShowAnswerBox(const AnswerBox& rkBox);

    // The application configuration as the game's own (null before
    // PreStartup).
    BxAppConfig* GetBxAppConfig() const { return static_cast<BxAppConfig*>(GetAppConfig()); }

    // Members other parts of the game read directly.
    std::unique_ptr<RaceMode> mpRaceMode;              // the current race mode, or null
    std::unique_ptr<RaceMode> mpReplacedRaceMode;      // destroyed at the next heart beat
    std::unique_ptr<Wm3::Mode> mpSplashMode;           // made by Startup
    std::unique_ptr<Wm3::Mode> mpMenuMode;             // made by Startup, or null without a maker
    std::unique_ptr<Wm3::Mode> mpShaderTestMode;       // made for "initialmode" "shadertestmode"
    std::unique_ptr<LoadingScreen> mpLoadingScreen;    // made by GetLoadingScreen
    std::unique_ptr<BxProfileConfig> mpProfileConfig;  // the profile file
    Wm3::String mVersionHash;                          // 32 characters, or empty when unknown
    std::unique_ptr<TiXmlDocument> mpStringsDocument;  // the parsed strings.xml
    std::unique_ptr<BxSession> mpSession;              // the game-server session, from Startup
    std::vector<AnswerBox> mShownBoxes;                // the boxes ShowAnswerBox showed
    std::unique_ptr<TiXmlDocument> mpGuiDocument;      // the parsed gui/gui.xml
    bool mDeveloper;                                   // option "developer"
    bool mTvMode;                                      // option "tvmode"
    Wm3::String mClientHash;                           // option "clienthash": the validating client's
    BikeMaster mBikeMaster;                            // the bike and rider scene
    Wm3::Pointer<Sound::Sample> mpClickSample;         // "sounds/schaltclick.wav", or null
    Wm3::Pointer<Sound::Channel2d> mpClickChannel;     // plays the click sample, or null

    // Milliseconds PostStartup waits for the watchdog link's version hash.
    static constexpr int VERSION_HASH_TIMEOUT = 3000;
    static constexpr int VERSION_HASH_LENGTH = 32;

    // Where the game server is (settings of the build).
    static const char* const GAME_SERVER_HOST;
    static const int GAME_SERVER_PORT;
    static const char* const GAME_SERVER_PATH;

private:
    ModeMaker mMenuModeMaker;

    // The log-in of the operator modes: the edition and language of the
    // application configuration, the active profile's nickname and password
    // hash, the client hash of the option "clienthash".
    OperatorLogin GetOperatorLogin() const;
    // The initial mode of the option text; false for a mode that needs a
    // track without "trackid".
    bool EnterInitialMode(const char* acText, Wm3::Command& rkCommand);
    void ReadVersionHash();
    // The click sound and the active profile's volumes on the sound
    // renderer, which then runs once (nothing without a renderer).
    void SetUpSound();
};
