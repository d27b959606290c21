#pragma once

namespace Wm3 {

class ArkApplication;
class FileIO;
class StringTable;
struct DisplayMode;

// Base of the settings window a program shows before its display opens
// (ArkApplication::CreateLauncher). The engine calls Run once, then
// SetFullscreen when its display goes full screen.
class Launcher
{
public:
    // Results of Run.
    static constexpr int RESULT_START = 0;
    static constexpr int RESULT_QUIT = 1;
    static constexpr int RESULT_HELP = 2;
    static constexpr int RESULT_FAILED = 3;

    virtual ~Launcher() = default;

    // Shows the window until the player decides; the choices are in the
    // application's system configuration afterwards.
    virtual int Run(void* pkInstance, StringTable* pkStrings, ArkApplication* pkApplication,
                    const FileIO* pkFiles) = 0;

    // Switches the display to the listed mode that best fits the request;
    // false when none fits or the switch fails.
    virtual bool SetFullscreen(const DisplayMode& rkRequested) = 0;

    // 0, or why Run failed: 3 no window class, 4 no window.
    int GetError() const { return m_iError; }

protected:
    int m_iError = 0;
};

}  // namespace Wm3
