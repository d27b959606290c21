/*
 * Prepares the process and then runs the program's main function between opening and closing the
 * log. Main fills g_kMain; MainGuarded and MainWithWatchdog take no arguments and read everything
 * from there, so both depend on Main having filled it first. The chain ends in g_kMain.Function,
 * whose result travels back unchanged as the result of Main. ChooseCommandLine decides on the way
 * how much of the command line that function gets to see.
 */
#include "base/main/Main.h"

#include "base/log/Log.h"
#include "base/main/CrashHandler.h"
#include "base/main/MagicValue.h"
#include "base/main/StatisticsCommands.h"
#include "base/options/Command.h"
#include "base/text/TextConversion.h"
#include "base/watchdog/ArgumentVector.h"
#include "base/watchdog/WatchdogClient.h"
#include "base/watchdog/WinWatchdogServer.h"
#include "platform/os/DescriptorIo.h"
#include "platform/os/FloatingPointMode.h"
#include "platform/os/InstanceLock.h"
#include "platform/os/ProcessArguments.h"

#include <memory>
#include <string>
#include <unistd.h>

namespace {

// What Main hands on to MainGuarded and MainWithWatchdog.
struct MainState
{
    MainFunction Function = nullptr;
    // Only the pointer is kept, so the text must stay valid until Main returns.
    const char* LogFileName = nullptr;
    bool AlwaysServer = false;
    Wm3::String CommandLine;
};

MainState g_kMain;

// The program path as a one-token command line.
Wm3::String ProgramOnly(Wm3::Command& command, const char* fallback)
{
    char* path = nullptr;
    if (!command.Filename(path))
        return Wm3::String(fallback);
    const Wm3::String text = JoinArguments({std::string(path)});
    delete[] path;
    return text;
}

Wm3::String ChooseCommandLine(Wm3::Watchdog& watchdog)
{
    Wm3::Command command(g_kMain.CommandLine);
    char* magic = nullptr;
    if (command.String("magic", magic))
    {
        const bool matches = IsMagicText(Wm3::String(magic));
        delete[] magic;
        return matches ? g_kMain.CommandLine : ProgramOnly(command, "exe");
    }
    if (watchdog.IsServer())
        return g_kMain.CommandLine;

    Wm3::String value;
    watchdog.GetParameter("commandline", value);
    // With program path game and parameter -a 1 the result is game -a 1; an empty side is left out
    // together with the blank.
    const Wm3::String path = ProgramOnly(command, "");
    if (path.GetLength() == 0)
        return value;
    return value.GetLength() > 0 ? path + " " + value : path;
}

}  // namespace

int Main(MainFunction mainFunction, const char* logFileName, const char16_t* mutexName, bool alwaysServer)
{
    Os::ResetFloatingPointMode();
    Os::IgnoreBrokenPipe();

    std::vector<std::string> arguments;
    Os::ReadOwnArguments(arguments);
    g_kMain.Function = mainFunction;
    g_kMain.LogFileName = logFileName;
    g_kMain.AlwaysServer = alwaysServer;
    g_kMain.CommandLine = JoinArguments(arguments);

    bool multistart = false;
    char* directory = nullptr;
    bool directoryChanged = true;
    {
        // The parser is needed only in this block; directory is a copy of its own and outlives it.
        // The lock and the log come later because relative paths are resolved against the new
        // working directory.
        Wm3::Command command(g_kMain.CommandLine);
        command.Boolean("multistart", multistart);
        // A missing wdir counts as changed, so only a failing chdir leads to the warning below.
        directoryChanged = !command.String("wdir", directory) || ::chdir(directory) == 0;
    }

    // Declared at this level so that it lives until Main returns, across the whole run of the main
    // function.
    Os::InstanceLock lock;
    Os::InstanceLock::Result locked = Os::InstanceLock::Acquired;
    Wm3::String lockName;
    if (mutexName && mutexName[0] != u'\0' && !multistart)
    {
        Wm3::Utf16ToUtf8(lockName, mutexName);
        locked = lock.Acquire(lockName);
        if (locked == Os::InstanceLock::Busy)
        {
            static const char message[] = "another instance is running\n";
            Os::WriteAll(2, message, sizeof(message) - 1, -1);
            delete[] directory;
            return kAnotherInstanceExitCode;
        }
    }

    OpenLogFile(logFileName);
    if (!directoryChanged)
        Wm3::LogWarning("could not change to directory %s", directory);
    if (locked == Os::InstanceLock::Failed)
        Wm3::LogWarning("could not take the single-instance lock %s", lock.GetPath().c_str());
    delete[] directory;

    const int result = MainGuarded();

    CloseLogFile();
    return result;
}

int MainGuarded()
{
    if (!InstallCrashHandler(g_kMain.LogFileName))
        Wm3::LogError("could not install the crash handler");
    return MainWithWatchdog();
}

int MainWithWatchdog()
{
    // The unique_ptr keeps the watchdog alive until the main function has returned; that function
    // gets only a plain pointer and must not delete it.
    std::unique_ptr<Wm3::Watchdog> watchdog;
    if (!g_kMain.AlwaysServer)
        watchdog.reset(Wm3::WatchdogClient::CreateFromEnvironment());
    if (!watchdog)
        watchdog = std::make_unique<Wm3::WinWatchdogServer>();

    Wm3::CreateStatisticsCommands();

    const Wm3::String commandLine = ChooseCommandLine(*watchdog);
    return g_kMain.Function(nullptr, 1, commandLine, watchdog.get());
}
