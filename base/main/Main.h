#pragma once

#include "base/core/String.h"
#include "base/watchdog/Watchdog.h"

// A program's main function. instance stands for the program's module handle,
// which this platform does not have: it is always null. show is always 1.
using MainFunction = int (*)(void* instance, int show, const Wm3::String& commandLine,
                             Wm3::Watchdog* watchdog);

// Exit code of a second instance refused by the single-instance lock.
const int kAnotherInstanceExitCode = 17;

// The process entry every program calls from its main with its own main
// function. In order:
// 1. The floating-point mode becomes round to nearest with every exception
//    masked and no flush-to-zero; SIGPIPE is ignored.
// 2. The command line is this process's arguments joined into one text
//    (program path first) that the option parser splits back.
// 3. The option "wdir" with a value becomes the working directory.
// 4. Single instance: with a mutex name, and unless the option "multistart"
//    is true, the process takes the lock of that name (an flock'ed file in
//    the user's runtime directory or, without one, the working directory).
//    When another process holds it, this one writes "another instance is
//    running" to standard error and returns kAnotherInstanceExitCode before
//    it touches the log. A lock that cannot be made is logged and ignored.
// 5. OpenLogFile(logFileName); the program runs without a log when it fails.
// 6. The crash handler is installed (CrashHandler.h), and MainWithWatchdog
//    runs.
// 7. The log is released; the result is the main function's.
// alwaysServer: the program always makes a watchdog server; otherwise it
// makes a watchdog client when a server started it, and a server when not.
int Main(MainFunction mainFunction, const char* logFileName, const char16_t* mutexName,
         bool alwaysServer);

// Makes the watchdog and the statistics console commands, decides the main
// function's command line and runs the main function:
// - with the option "magic" whose value is not the MD5ToHex of the build's
//   magic value (always so when the build sets none), the program path alone
//   ("exe" without one): every option is dropped;
// - without "magic", for a client, the program path, a blank and the
//   server's parameter "commandline";
// - otherwise the whole command line.
int MainWithWatchdog();

// Runs MainWithWatchdog with the crash handler in place for every thread.
int MainGuarded();
