#pragma once

#include "platform/arbor/display/BufferParams.h"
#include "platform/arbor/display/DisplayMode.h"
#include "platform/arbor/file/FileIO.h"

#include <memory>

namespace Wm3 {

class ArkApplication;
class Network;
class Renderer;
class StringTable;
class Watchdog;

// The engine's system object: what the running program has once, reached
// through ArkSystem::mpSystem by every part of the game. It holds the
// application, the installation's file access, the watchdog link, the string
// table, the display with its renderer and the end request of the main loop.
//
// This build has one display back end, the headless one: CreateDisplay
// records the display that was asked for, shows nothing and draws with the
// null renderer.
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

    // Sets up the display and its renderer. Headless: keeps the mode and the
    // buffer parameters, logs them and makes a null renderer. Always true.
    bool CreateDisplay(const DisplayMode& rkMode, const BufferParams& rkParams);
    // The display's renderer; null before CreateDisplay.
    Renderer* GetRenderer() const { return m_pkRenderer.get(); }
    bool HasDisplay() const { return m_bHasDisplay; }
    const DisplayMode& GetDisplayMode() const { return m_kDisplayMode; }
    const BufferParams& GetBufferParams() const { return m_kBufferParams; }
    // The display's size in pixels; 0 before CreateDisplay.
    int GetScreenWidth() const { return m_kDisplayMode.Width; }
    int GetScreenHeight() const { return m_kDisplayMode.Height; }

    // Ends the program: the main loop stops after the current frame and the
    // program ends with iExitCode. The first request counts; later ones are
    // logged and ignored.
    void Shutdown(int iExitCode, const char* acReason);
    bool IsShutdownRequested() const { return m_bShutdownRequested; }
    int GetExitCode() const { return m_iExitCode; }

    // One frame of the main loop, the same for every display back end: the
    // game server's answers that came in, the application's heart beat with
    // the application time (seconds since the main loop started), then the
    // watchdog link's pending requests.
    void RunFrame(double dAppTime);

    // The default key bindings (KeyCodes.h): the binding of the key of a
    // device that has an engine key code, and of the keyboard key of a letter
    // or digit; 0 when there is none.
    static int GetKeyCode(int iDevice, int iKeyCode);
    static int GetCharKeyCode(char cCharacter);

private:
    FileIO m_kFileIO;
    Watchdog* m_pkWatchdog;
    ArkApplication* m_pkApplication;
    std::unique_ptr<Network> m_pkNetwork;
    std::unique_ptr<StringTable> m_pkStringTable;
    DisplayMode m_kDisplayMode;
    BufferParams m_kBufferParams;
    std::unique_ptr<Renderer> m_pkRenderer;
    bool m_bHasDisplay;
    bool m_bShutdownRequested;
    int m_iExitCode;
};

}  // namespace Wm3
