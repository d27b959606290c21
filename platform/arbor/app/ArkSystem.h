#pragma once

#include "platform/arbor/display/BufferParams.h"
#include "platform/arbor/display/DisplayMode.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/arbor/loading/TaskManager.h"

#include <memory>
#include <set>

namespace Sound {
class SoundRenderer;
}

namespace Wm3 {

class ArkApplication;
class Event;
class GuiSystem;
class Launcher;
class Network;
class Renderer;
class WindowDriver;
class StringTable;
class Watchdog;

// The engine's system object: what the running program has once, reached
// through ArkSystem::mpSystem by every part of the game. It holds the
// application, the installation's file access, the watchdog link, the string
// table, the display with its renderer and the end request of the main loop.
//
// The display back end is the window driver when the engine gives one
// (SetWindowDriver), else the headless one, which records the display asked
// for, shows nothing and draws with the null renderer.
class ArkSystem
{
public:
    // The one system of the process, or null while there is none. Set by the
    // constructor, cleared by the destructor.
    static ArkSystem* mpSystem;

    // The installation is the directory acInstallDirectory (null: the working
    // directory), read with scrambled storage. The watchdog link (which may
    // be null) stays the caller's.
    ArkSystem(const char* acInstallDirectory, Watchdog* pkWatchdog);
    ~ArkSystem();

    ArkSystem(const ArkSystem&) = delete;
    ArkSystem& operator=(const ArkSystem&) = delete;

    // The application, not owned; null until the engine has made it.
    ArkApplication* GetApplication() const { return m_pkApplication; }
    void SetApplication(ArkApplication* pkApplication) { m_pkApplication = pkApplication; }

    const FileIO& GetFileIO() const { return m_kFileIO; }
    Watchdog* GetWatchdog() const { return m_pkWatchdog; }

    // The connection to the game server; its answers reach the application
    // at the start of each frame.
    Network* GetNetwork() const { return m_pkNetwork.get(); }

    // The string table the application made, or null before.
    StringTable* GetStringTable() const { return m_pkStringTable.get(); }
    void SetStringTable(std::unique_ptr<StringTable> pkStringTable);

    // The engine's loading thread; its completions run at each frame's start.
    TaskManager& GetTaskManager() { return m_kTaskManager; }

    // The window driver that shows the display, not owned; null: headless.
    void SetWindowDriver(WindowDriver* pkDriver) { m_pkWindowDriver = pkDriver; }

    // Sets up the display and its renderer and keeps the mode (with the
    // size the picture got) and the buffer parameters. With a window driver
    // it opens the window: false (logged) when it cannot. Headless it logs
    // them, makes a null renderer and answers true. A full-screen mode that
    // the settings window (GetLauncher) cannot switch to is logged and shown
    // in a window instead.
    bool CreateDisplay(const DisplayMode& rkMode, const BufferParams& rkParams);
    // The picture's new size after the window changed.
    void SetScreenSize(int iWidth, int iHeight);
    // The sound renderer of the engine's sound system (sound/SoundSystem.h),
    // or null while there is none.
    Sound::SoundRenderer* GetSoundRenderer() const;

    // The GUI system the application made, or null. The system draws it
    // over every frame and hands it input before the application (see
    // ArkApplication::HandleEvent).
    GuiSystem* GetGuiSystem() const { return m_pkGuiSystem.get(); }
    void SetGuiSystem(std::unique_ptr<GuiSystem> pkGuiSystem);

    // The display's renderer; null before CreateDisplay.
    Renderer* GetRenderer() const { return m_pkRenderer.get(); }
    bool HasDisplay() const { return m_bHasDisplay; }
    const DisplayMode& GetDisplayMode() const { return m_kDisplayMode; }
    const BufferParams& GetBufferParams() const { return m_kBufferParams; }
    // The display's size in pixels; 0 before CreateDisplay.
    int GetScreenWidth() const { return m_kDisplayMode.Width; }
    int GetScreenHeight() const { return m_kDisplayMode.Height; }

    // The settings window the start-up showed, kept for its SetFullscreen;
    // null when none was shown.
    Launcher* GetLauncher() const { return m_pkLauncher.get(); }
    void SetLauncher(std::unique_ptr<Launcher> pkLauncher);

    // Ends the program: the main loop stops after the current frame and the
    // program ends with iExitCode. The first request counts; later ones are
    // logged and ignored.
    void Shutdown(int iExitCode, const char* acReason);
    bool IsShutdownRequested() const { return m_bShutdownRequested; }
    int GetExitCode() const { return m_iExitCode; }

    // Input from the display: keeps the key states (KeyEvent: held from a
    // press until its release) and hands the event to the application.
    void PostEvent(const Event& rkEvent);
    // Whether the key with that engine key code (KeyCodes.h) is held now.
    bool IsKeyDown(int iKeyCode) const { return m_kKeysDown.count(iKeyCode) > 0; }
    // The mouse's last position in pixels from the top left corner.
    int GetMouseX() const { return m_iMouseX; }
    int GetMouseY() const { return m_iMouseY; }
    // How far the mouse moved since the previous frame, as fractions of the
    // picture's width (rfX, to the right) and height (rfY, downwards); 0
    // without a display.
    void GetMouseMovement(float& rfX, float& rfY) const;

    // One frame of the main loop, the same for every display back end: the
    // completed loading tasks' main-thread parts, the game server's answers
    // that came in, the application's heart beat with the application time
    // (seconds since the main loop started), the sound system's frame, the
    // GUI's animations and picture over the frame, then the watchdog link's
    // pending requests.
    void RunFrame(double dAppTime);

    // The default key bindings (KeyCodes.h): the binding of the key of a
    // device that has an engine key code, and of the keyboard key of a letter
    // or digit; 0 when there is none.
    static int GetKeyCode(int iDevice, int iKeyCode);
    static int GetCharKeyCode(char cCharacter);

private:
    FileIO m_kFileIO;
    TaskManager m_kTaskManager;
    Watchdog* m_pkWatchdog;
    ArkApplication* m_pkApplication;
    std::unique_ptr<Network> m_pkNetwork;
    std::unique_ptr<StringTable> m_pkStringTable;
    DisplayMode m_kDisplayMode;
    BufferParams m_kBufferParams;
    WindowDriver* m_pkWindowDriver;
    std::unique_ptr<Renderer> m_pkRenderer;
    // After the renderer: the GUI's textures go first.
    std::unique_ptr<GuiSystem> m_pkGuiSystem;
    double m_dLastFrameTime;
    std::set<int> m_kKeysDown;
    int m_iMouseX;
    int m_iMouseY;
    // The mouse's position when the previous frame ended.
    int m_iFrameMouseX;
    int m_iFrameMouseY;
    std::unique_ptr<Launcher> m_pkLauncher;
    bool m_bHasDisplay;
    bool m_bShutdownRequested;
    int m_iExitCode;
};

}  // namespace Wm3
