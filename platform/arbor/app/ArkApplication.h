#pragma once

#include "platform/arbor/config/AppConfig.h"
#include "platform/arbor/config/AppContext.h"
#include "platform/arbor/config/StringTable.h"
#include "platform/arbor/config/SystemConfigBase.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/arbor/mode/CurrentSwitch.h"
#include "platform/wm3/object/Object.h"
#include "platform/wm3/object/Pointer.h"

#include <memory>
#include <string>

namespace Wm3 {

class ArkSystem;
class Command;
class Event;
class GuiElement;
class GuiSystem;
class Launcher;
class Mode;
class Renderer;

// Base of the program's application object, which the engine gets from
// createApplication and drives (the order is in ArkMain.h): start-up in
// steps, then one HeartBeat per frame and HandleEvent per event. It holds the
// application configuration and context that the derived class installs,
// the system configuration, the application time and the current mode.
//
// The virtual operations come in this order.
class ArkApplication
{
public:
    ArkApplication();
    virtual ~ArkApplication();

    ArkApplication(const ArkApplication&) = delete;
    ArkApplication& operator=(const ArkApplication&) = delete;

    // First start-up step, with the installation's file access and the
    // command line. The base reads the system configuration (a missing or
    // unreadable one gives the defaults and makes this a first start) and
    // answers true.
    virtual bool PreStartup(const FileIO& rkFiles, Command& rkCommand);

    // After the string table, with the engine system. The base answers true.
    virtual bool Startup(ArkSystem* pkSystem);

    // The last start-up step, with the command line. The base answers true.
    virtual bool PostStartup(Command& rkCommand);

    // True when no usable system configuration was found at PreStartup.
    virtual bool IsFirstStart() const;

    virtual Mode* GetCurrentMode() const;

    // The settings window shown before Startup on a windowed start, owned by
    // the caller. The base has none (null).
    virtual Launcher* CreateLauncher();

    // The GUI system, owned by the caller. The base has none (null).
    virtual GuiSystem* CreateGuiSystem(ArkSystem* pkSystem);

    // The string table, made after PreStartup with the same file access.
    // The base makes an empty one.
    virtual std::unique_ptr<StringTable> CreateStringTable(const FileIO& rkFiles);

    // Called once when the main loop has ended, with the exit code the
    // program is about to end with.
    virtual void NotifyShutdown(int iExitCode) = 0;

    // Called before the sound renderer goes: the application lets go of
    // every sound it holds. The base holds none.
    virtual void ReleaseSounds();

    // Once per frame with the application time in seconds: the current mode
    // gets Update with the time since the previous heart beat (since 0 on
    // the first), then, if a mode is current after that, Draw.
    virtual void HeartBeat(double dAppTime);

    // The base hands the event to the engine's GUI system, and what the GUI
    // does not use to the current mode; an element action goes to the
    // current mode.
    virtual void HandleEvent(const Event& rkEvent);
    virtual void NotifyElementAction(GuiElement* pkElement);

    // Replaces the key placeholders of a text shown to the player. The base
    // knows none: the text stays and the result is false.
    virtual bool ReplaceKeyPlaceholders(std::u16string& rkText);

    // Loads an object file (ObjectFile.h) through the engine's file access at
    // once; its first top-level object, or null with a log line.
    virtual Pointer<Object> Load(const char* acPath);

    // Makes pkMode current at once (CurrentSwitch.h): the old mode's
    // NotifyDeactivation, then the new one's NotifyActivation. The
    // application does not own its modes.
    void SetMode(Mode* pkMode);

    // The time of the current heart beat, in seconds; 0 before the first.
    double GetAppTime() const { return m_dAppTime; }

    AppConfig* GetAppConfig() const { return m_pkAppConfig.get(); }
    // The engine system's renderer; null before the display exists.
    Renderer* GetRenderer() const;
    AppContext* GetAppContext() const { return m_pkAppContext.get(); }
    SystemConfigBase* GetSystemConfig() { return &m_kSystemConfig; }

protected:
    void SetAppConfig(std::unique_ptr<AppConfig> pkAppConfig) { m_pkAppConfig = std::move(pkAppConfig); }
    void SetAppContext(std::unique_ptr<AppContext> pkAppContext) { m_pkAppContext = std::move(pkAppContext); }

private:
    std::unique_ptr<AppConfig> m_pkAppConfig;
    std::unique_ptr<AppContext> m_pkAppContext;
    SystemConfigBase m_kSystemConfig;
    CurrentSwitch<Mode> m_kMode;
    double m_dAppTime;
    bool m_bFirstStart;
};

}  // namespace Wm3
