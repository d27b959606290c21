/*
 * Takes one Updater run from its command line to the program started at its end. StartUpdate
 * renews the program when it runs under another name, builds the option text, handles the modes
 * that end at once, and leaves an Updater behind only when the checks have passed and HTTP is up.
 * A restart target is then chosen through SetRestartExecute or SetRestartNewUpdater, and
 * ShutdownUpdate comes last because it frees the lock before starting that target. The globals
 * ProcessOptions and s_pkReportRun point to the live run's data, and its destructor clears them.
 */
#include "updater/program/UpdaterRun.h"

#include "base/log/Log.h"
#include "base/log/UpdaterLog.h"
#include "base/options/ProcessOptions.h"
#include "base/watchdog/ArgumentVector.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/Clock.h"
#include "platform/os/ProcessArguments.h"
#include "updater/client/UiTexts.h"
#include "updater/http/HTTPConnection.h"
#include "updater/http/Transfer.h"
#include "updater/program/BuildSettings.h"
#include "updater/program/ConfigFile.h"
#include "updater/program/ErrorReport.h"
#include "updater/program/MessageBox.h"
#include "updater/program/PackModes.h"
#include "updater/program/SelfRenewal.h"
#include "updater/rsa/PublicKey.h"
#include "updater/version/InstallPath.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

constexpr char OwnProgramName[] = "updater.exe";
// Used for both the renewal and the deletion of the temporary program; together they allow nearly
// a minute.
constexpr int FileTries = 180;
constexpr int FileWaitMs = 300;
constexpr int LockTries = 11;
constexpr int LockWaitMs = 1000;

// The run whose game the watchdog server watches, for its exit callback.
UpdaterRun* s_pkReportRun = nullptr;

// Changes ASCII letters only, so the file name comparisons do not depend on the locale.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// The value of an option, or fallback; the lookup consumes it.
std::string TextOption(Wm3::Command& options, const char* name, const std::string& fallback = "")
{
    // The lookup hands over an array that has to be freed here, hence the copy before delete[].
    char* value = nullptr;
    if (!options.String(name, value))
        return fallback;
    const std::string text = value;
    delete[] value;
    return text;
}

bool FlagOption(Wm3::Command& options, const char* name)
{
    bool bValue = false;
    options.Boolean(name, bValue);
    return bValue;
}

// Parses a Command of its own, so the lookup consumes nothing that the caller still needs.
bool HasOption(const std::string& text, const char* name)
{
    Wm3::Command options(text.c_str());
    char* value = nullptr;
    const bool bFound = options.String(name, value) != 0;
    delete[] value;
    return bFound;
}

std::u16string Widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// Splits at the last colon: "name:8080" gives "name" and 8080. Without a colon substr takes the
// whole text and the port is 80.
void SplitHost(const std::string& text, Wm3::String& host, int& port)
{
    const std::size_t colon = text.rfind(':');
    host = text.substr(0, colon).c_str();
    port = colon == std::string::npos ? 80 : std::atoi(text.c_str() + colon + 1);
}

}  // namespace

UpdaterRun::UpdaterRun(bool bWindowRun, Wm3::WinWatchdogServer* watchdog)
    : m_bWindowRun(bWindowRun), m_pkWatchdog(watchdog)
{
    s_pkReportRun = this;
}

UpdaterRun::~UpdaterRun()
{
    // Cleared only while they still point to this run, so a run that has since taken them over
    // keeps its own.
    if (ProcessOptions == m_pkOptions.get())
        ProcessOptions = nullptr;
    if (s_pkReportRun == this)
        s_pkReportRun = nullptr;
}

void UpdaterRun::Report(const std::u16string& text)
{
    if (m_bWindowRun)
        ShowMessageBox(text);
    // The log gets the text in window runs too, so it holds every report.
    WriteUpdaterLogW(text.c_str());
}

std::string UpdaterRun::RebuildArguments()
{
    std::vector<std::string> arguments;
    Os::ReadOwnArguments(arguments);
    std::string text;
    // Starts at 1 to leave out the program's own name. Arguments -a and "b c" become the text:
    // blank, -a, blank, "b c" in quotes, which SplitArguments can take apart again.
    for (std::size_t i = 1; i < arguments.size(); ++i)
        text += " " + (arguments[i].find(' ') != std::string::npos ? "\"" + arguments[i] + "\"" : arguments[i]);
    return text;
}

bool UpdaterRun::ReadOptionText(Wm3::Command& commandLine, const std::string& ownPath)
{
    // A check run works from the command line alone and neither reads nor writes the option file.
    if (FlagOption(commandLine, "check"))
    {
        m_kOptionText = commandLine.GetText();
        return true;
    }
    const std::string configPath = TextOption(commandLine, "config", "config.bin");
    std::string content;
    if (!LoadConfigFile(configPath, content))
    {
        WriteUpdaterLog("bad config file");
        std::fputs("bad config file\n", stdout);
        return false;
    }
    // An installation without an id gets one, appended to the option file so that later runs find
    // it. A failed save is only logged; this run goes on with the new id.
    if (!HasOption(content, "installation"))
    {
        content += "\n-installation " + MakeInstallationId();
        if (!SaveConfigFile(configPath, content))
            WriteUpdaterLog(("config file not written: " + configPath).c_str());
    }
    // The own path goes first so that the text has the form of a command line, program before
    // options.
    m_kOptionText = "\"" + ownPath + "\"\n" + content;
    return true;
}

bool UpdaterRun::ReadOptions()
{
    Wm3::Command& options = *m_pkOptions;
    const std::string language = TextOption(options, "language");
    SelectUiLanguage(language.c_str());
    const std::string edition = TextOption(options, "edition");
    const std::string endowment = TextOption(options, "endowment");
    const std::string game = TextOption(options, "game");
    m_kGameLog = TextOption(options, "gamelogfile", "game.log");
    m_kBugReport = TextOption(options, "bugreport", BuildSettings::ErrorReportUrl());
    m_kInstallation = TextOption(options, "installation");
    m_kScreenshots = TextOption(options, "screenshots");
    m_kExecute = TextOption(options, "execute");
    const bool bCheck = FlagOption(options, "check");
    const bool bRelease = FlagOption(options, "release");
    const std::string install = TextOption(options, "install");

    // The four values are required in every mode that gets this far, the packing modes included;
    // 255 characters is the upper limit for the three checked here.
    if (language.empty() || edition.empty() || endowment.empty() || game.empty() || edition.size() > 255 ||
        endowment.size() > 255 || game.size() > 255)
    {
        WriteUpdaterLog("missing option: language, edition, endowment and game are needed");
        return false;
    }
    if (!bCheck && m_kExecute.empty() && !bRelease && install.empty())
    {
        WriteUpdaterLog("missing option: one of check, execute, release and install is needed");
        return false;
    }
    // The packing tool's modes end the run.
    if (m_kExecute.empty() && bRelease)
    {
        RunReleaseMode(options, *this);
        return false;
    }
    if (m_kExecute.empty() && !install.empty())
    {
        RunInstallMode(install, *this);
        return false;
    }

    const bool bTest = FlagOption(options, "test");
    UpdaterSettings settings;
    SplitHost(TextOption(options, "updatehost", bTest ? BuildSettings::TestUpdateHost() : BuildSettings::UpdateHost()),
              settings.m_kHost, settings.m_iPort);
    // Checked before VersionFilePath, so a test run never builds its path from an empty directory.
    if (bTest && !*BuildSettings::TestDirectory())
    {
        WriteUpdaterLog("test runs need the build's test directory");
        return false;
    }
    settings.m_kVersionFilePath = VersionFilePath(game.c_str(), edition.c_str(), endowment.c_str(),
                                                  bTest ? BuildSettings::TestDirectory() : nullptr);
    settings.m_kLocalFile = TextOption(options, "local").c_str();
    settings.m_bNoHash = FlagOption(options, "nohash");
    settings.m_bWindowRun = m_bWindowRun;
    settings.m_kOwnPath = m_kOwnPath.c_str();
    const std::string key = TextOption(options, "publickey", BuildSettings::PublicKey());
    LoadPublicKey(key.c_str());

    // Only window runs take the lock; a check run can therefore work while another Updater holds
    // it.
    if (m_bWindowRun && !m_kLock.Acquire(LockTries, LockWaitMs))
    {
        WriteUpdaterLog("Another Updater is still running. Exiting...");
        Report(u"Another Updater is still running. Exiting...");
        return false;
    }
    WriteUpdaterLog("connect");
    ResetRetryCounter();
    HTTPConnection::startup();
    if (!HTTPConnection::isStartedUp())
    {
        // The run ends here without an Updater, so the lock is given back at once.
        m_kLock.Release();
        return false;
    }
    // Created last: GetUpdater returns null until all the checks above have passed.
    m_pkUpdater = std::make_unique<Updater>(settings);
    return true;
}

// The order matters: own name first, then the option text, then hash mode, which needs none of the
// required options, and only then ReadOptions with the lock and HTTP.
bool UpdaterRun::StartUpdate(const char* commandLine)
{
    WriteUpdaterLog("init");
    Wm3::Command command(commandLine);
    char* ownPath = nullptr;
    command.Filename(ownPath);
    m_kOwnPath = ownPath ? ownPath : "";
    delete[] ownPath;
    const std::size_t slash = m_kOwnPath.find_last_of("/\\");
    const std::string ownName = slash == std::string::npos ? m_kOwnPath : m_kOwnPath.substr(slash + 1);

    // Under any other name this is a temporary copy. Run as new.exe with -x, it writes itself to
    // updater.exe in the working directory and starts that with -delete "new.exe" -x. This run
    // ends whether or not the renewal worked.
    if (Lower(ownName) != OwnProgramName)
    {
        WriteUpdaterLog("renew updater");
        if (RenewUpdater(m_kOwnPath, OwnProgramName, FileTries, FileWaitMs))
            StartProgram(OwnProgramName, " -delete \"" + ownName + "\"" + RebuildArguments(), false);
        else if (m_bWindowRun)
            Report(std::u16string(GetUiText(UiTextUpdaterRenewal)) + u"\n" + Widen(OwnProgramName));
        return false;
    }

    if (!ReadOptionText(command, m_kOwnPath))
        return false;
    // Taken from the real command line, where the renewal put it, and not from the option file.
    const std::string deleteName = TextOption(command, "delete");
    m_pkOptions = std::make_unique<Wm3::Command>(m_kOptionText.c_str());
    ProcessOptions = m_pkOptions.get();

    const std::string hash = TextOption(*m_pkOptions, "hash");
    if (!hash.empty())
    {
        RunHashMode(hash);
        return false;
    }
    if (!ReadOptions())
        return false;
    // Happens after ReadOptions, so the lock is already held while the old program is removed.
    if (m_bWindowRun && !deleteName.empty())
        DeleteTemporaryFile(deleteName);
    return true;
}

void UpdaterRun::DeleteTemporaryFile(const std::string& name)
{
    WriteUpdaterLog(("deletefile " + name).c_str());
    // Only a file of the installation's own folder, never the Updater itself
    // or the option file.
    if (!IsSafeFileName(name.c_str()) || Lower(name) == OwnProgramName || Lower(name) == "config.bin")
    {
        WriteUpdaterLog("refused: not a temporary file name");
        return;
    }
    for (int attempt = 0; attempt < FileTries; ++attempt)
    {
        // A file that is already gone counts as deleted. Each other failure waits 300 ms, so the
        // user hears of it after 180 tries, about 54 s.
        if (::unlink(name.c_str()) == 0 || errno == ENOENT)
            return;
        Os::SleepMilliseconds(FileWaitMs);
    }
    Report(std::u16string(GetUiText(UiTextTemporaryFile)) + u"\n" + Widen(name));
}

void UpdaterRun::ShutdownUpdate()
{
    // SetRestartNewUpdater has already shut HTTP down when it was the one to choose the target.
    if (HTTPConnection::isStartedUp())
    {
        DropSharedConnection();
        Os::SleepMilliseconds(100);
        HTTPConnection::shutdown();
    }
    // Released before the restart, because a new Updater started below needs this lock for itself.
    m_kLock.Release();
    if (m_bWindowRun && !m_kRestartPath.empty())
    {
        Os::SleepMilliseconds(500);
        // Only the game is watched; a new Updater is started on its own.
        StartProgram(m_kRestartPath, m_kRestartArguments, m_kRestartPath == m_kExecute);
    }
}

void UpdaterRun::SetRestartExecute()
{
    // Without an execute option the restart target stays as it is, and an empty one starts
    // nothing.
    if (m_kExecute.empty())
        return;
    m_kRestartPath = m_kExecute;
    m_kRestartArguments = RebuildArguments();
}

// Needs an existing Updater, whose current file name becomes the target. If that name is not
// updater.exe, the started program renews updater.exe from itself in StartUpdate. HTTP is stopped
// here, so the Updater must not be stepped afterwards.
void UpdaterRun::SetRestartNewUpdater()
{
    m_kRestartPath = static_cast<const char*>(m_pkUpdater->GetFileName());
    WriteUpdaterLog(("restart " + m_kRestartPath).c_str());
    m_kRestartArguments = RebuildArguments();
    DropSharedConnection();
    Os::SleepMilliseconds(100);
    HTTPConnection::shutdown();
}

int UpdaterRun::StartProgram(const std::string& path, const std::string& arguments, bool bWatched)
{
    if (path.empty())
        return 3;
    Wm3::LogInfo("startProgramm %s, %s, %i", path.c_str(), arguments.c_str(), bWatched ? 1 : 0);
    if (bWatched && m_pkWatchdog)
    {
        m_pkWatchdog->Execute("game", path.c_str(), arguments.c_str(), "game.log");
        Wm3::LogInfo("executing %s %s", path.c_str(), arguments.c_str());
        return 0;
    }
    // The path is also argv[0], as programs expect; the split arguments follow it.
    std::vector<std::string> argv{path};
    for (std::string& argument : SplitArguments(arguments.c_str()))
        argv.push_back(std::move(argument));
    Os::ChildProcess child;
    // Start returns 0 or an errno value, which strerror turns into the text for the user.
    if (const int error = child.Start(path, argv, {}, {}))
    {
        errno = error;
        Report(Widen(std::strerror(error)) + u"\n" + Widen(path));
        return 1;
    }
    return 0;
}

void UpdaterRun::ReportAbnormalExit(const Wm3::String&, const Wm3::String&, int exitCode, const Wm3::String&)
{
    Wm3::LogError("exitcode %i", exitCode);
    // The callback gets no run, so it uses the registered one; once that is destroyed, only the
    // exit code is logged.
    if (!s_pkReportRun)
        return;
    UpdaterRun& run = *s_pkReportRun;
    ErrorReportInput input;
    input.m_kBase = run.m_kBugReport;
    input.m_iExitCode = exitCode;
    if (run.m_pkWatchdog)
    {
        Wm3::String versionHash;
        // The window stores this parameter when the installation is found up to date or the update
        // is done.
        run.m_pkWatchdog->GetParameter("versionhash", versionHash);
        input.m_kVersionHash = static_cast<const char*>(versionHash);
    }
    input.m_kInstallation = run.m_kInstallation;
    input.m_kSalt = BuildSettings::ErrorReportSalt();
    input.m_kGameLog = run.m_kGameLog;
    OpenUrl(MakeErrorReportUrl(input));
}
