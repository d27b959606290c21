#pragma once

#include "base/core/String.h"

namespace Wm3 {
class ArkApplication;
class Watchdog;
}  // namespace Wm3

// The program's application factory, which every program built on the engine
// defines: a new application object (the caller owns it), or null when it
// cannot be made.
extern "C" Wm3::ArkApplication* createApplication();

// Exit codes of ArkMain besides the one a shutdown request gives.
const int ARK_EXIT_SUCCESS = 0;
const int ARK_EXIT_STARTUP_FAILED = 1;  // no application, or a start-up step answered false
const int ARK_EXIT_BAD_OPTION = 2;      // an engine option is wrong, or no display back end fits

// The engine's main function, run under the base library's Main. In order:
//  1. logs "Starting System" (the process log's run marker) and parses the
//     command line, which becomes ProcessOptions while ArkMain runs;
//  2. reads the engine's options (HeadlessDriver.h); this build has only the
//     headless display back end, so a start without "-headless" ends here;
//  3. makes the engine system (ArkSystem::mpSystem) on the working
//     directory and the watchdog link, and the application with
//     createApplication;
//  4. PreStartup with the file access and the command line;
//  5. CreateStringTable with the same file access; the system keeps it;
//  6. the settings window from CreateLauncher, on a windowed first start
//     or when "-settings 1" asks for it (LauncherStart.h); a player who
//     quits there ends the program cleanly here
//  7. Startup with the system;
//  8. the GUI system from CreateGuiSystem (the system keeps it; none is
//     logged, and the game runs without dialogs), then the sound system
//  9. PostStartup with the command line;
// 10. the main loop, until its frames are done or a shutdown is requested;
// 11. NotifyShutdown with the exit code;
// 12. at every end after step 3: the GUI system goes, ReleaseSounds, then the application is
//     destroyed (which saves what it keeps), then the system.
// A step that answers false, or an application that cannot be made, is
// logged and ends the start-up with ARK_EXIT_STARTUP_FAILED; a clean end
// gives ARK_EXIT_SUCCESS or the code of the shutdown request.
int ArkMain(void* pkInstance, int iShow, const Wm3::String& rkCommandLine, Wm3::Watchdog* pkWatchdog);
