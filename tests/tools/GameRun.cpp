/*
 * Prepares a scratch directory, runs a game program there as a child process and turns its log
 * into lines that tests can search. CopyDemoInstallation has to come before RunGame, which names
 * the "game" and "run" directories it makes. The lines from ReadLogMessages are what
 * LoggedCheckpoints and Logged take.
 */
#include "tests/tools/GameRun.h"

#include "platform/os/ChildProcess.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tools/DemoInstallation.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>

void CopyDemoInstallation(const ScratchDirectory& rkScratch)
{
    std::filesystem::copy(GetInstalledDirectory(), rkScratch / "game", std::filesystem::copy_options::recursive);
    std::filesystem::create_directory(rkScratch / "run");
    // The mode is replaced, not added to: XDG_RUNTIME_DIR must belong to its user alone (0700).
    std::filesystem::permissions(rkScratch / "run", std::filesystem::perms::owner_all);
}

int RunGame(const ScratchDirectory& rkScratch, const std::vector<std::string>& rkArguments, const char* acProgram,
            bool bWindow)
{
    const std::string kGame = rkScratch / "game";
    std::vector<std::string> kArgv{acProgram, "-wdir", kGame};
    kArgv.insert(kArgv.end(), rkArguments.begin(), rkArguments.end());
    // Without a window, or when this process has no display itself, the child gets an empty
    // DISPLAY.
    const char* acDisplay = bWindow ? std::getenv("DISPLAY") : nullptr;
    Os::ChildProcess kChild;
    if (kChild.Start(acProgram, kArgv,
                     {"XDG_RUNTIME_DIR=" + (rkScratch / "run"), std::string("DISPLAY=") + (acDisplay ? acDisplay : ""),
                      "WAYLAND_DISPLAY=", "ALSOFT_DRIVERS=wave"},
                     {}) != 0)
        return -1;
    const Os::ChildStatus kStatus = kChild.Wait();
    // Exit codes end at 255, so the ranges stay apart: signal 11 gives 1011, and -1 is a failed
    // start.
    return kStatus.State == Os::ChildStatus::Exited ? kStatus.Value : 1000 + kStatus.Value;
}

std::vector<int> LoggedCheckpoints(const std::vector<std::string>& rkLines, const std::string& rkRider)
{
    // The rider's name goes into the pattern unescaped, so it must hold no regex characters.
    const std::regex kLine("checkpoint [0-9]+ passed by the " + rkRider + " at ([0-9]+) ms");
    std::vector<int> kTimes;
    for (const std::string& rkLine : rkLines)
    {
        std::smatch kMatch;
        if (std::regex_search(rkLine, kMatch, kLine))
            kTimes.push_back(std::stoi(kMatch[1]));
    }
    return kTimes;
}

bool Logged(const std::vector<std::string>& rkLines, const std::string& rkText)
{
    return std::any_of(rkLines.begin(), rkLines.end(),
                       [&](const std::string& rkLine) { return rkLine.find(rkText) != std::string::npos; });
}

std::vector<std::string> ReadLogMessages(const std::string& rkPath)
{
    const std::vector<unsigned char> kBytes = ReadStoredFile(rkPath);
    std::string kText;
    // Units are read low byte first (0x41 0x00 is 'A'); an odd last byte is dropped.
    for (size_t i = 0; i + 1 < kBytes.size(); i += 2)
    {
        const unsigned uiUnit = kBytes[i] | kBytes[i + 1] << 8;
        if (uiUnit != 0xFEFF && uiUnit != '\r')
            kText += uiUnit < 128 ? static_cast<char>(uiUnit) : '?';
    }
    std::vector<std::string> kLines;
    size_t uiStart = 0;
    // Only text ended by a newline counts as a line; a rest after the last one is left out.
    for (size_t uiEnd; (uiEnd = kText.find('\n', uiStart)) != std::string::npos; uiStart = uiEnd + 1)
        kLines.push_back(kText.substr(uiStart, uiEnd - uiStart));
    return kLines;
}
