#include "tests/tools/GameRun.h"

#include "platform/os/ChildProcess.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tools/DemoInstallation.h"

#include <cstdlib>
#include <filesystem>

void CopyDemoInstallation(const ScratchDirectory& rkScratch)
{
    std::filesystem::copy(GetInstalledDirectory(), rkScratch / "game", std::filesystem::copy_options::recursive);
    std::filesystem::create_directory(rkScratch / "run");
    std::filesystem::permissions(rkScratch / "run", std::filesystem::perms::owner_all);
}

int RunGame(const ScratchDirectory& rkScratch, const std::vector<std::string>& rkArguments, bool bWindow)
{
    const std::string kGame = rkScratch / "game";
    std::vector<std::string> kArgv{GAME_PROGRAM, "-wdir", kGame};
    kArgv.insert(kArgv.end(), rkArguments.begin(), rkArguments.end());
    const char* acDisplay = bWindow ? std::getenv("DISPLAY") : nullptr;
    Os::ChildProcess kChild;
    if (kChild.Start(GAME_PROGRAM, kArgv,
                     {"XDG_RUNTIME_DIR=" + (rkScratch / "run"), std::string("DISPLAY=") + (acDisplay ? acDisplay : ""),
                      "WAYLAND_DISPLAY=", "ALSOFT_DRIVERS=wave"},
                     {}) != 0)
        return -1;
    const Os::ChildStatus kStatus = kChild.Wait();
    return kStatus.State == Os::ChildStatus::Exited ? kStatus.Value : 1000 + kStatus.Value;
}

std::vector<std::string> ReadLogMessages(const std::string& rkPath)
{
    const std::vector<unsigned char> kBytes = ReadStoredFile(rkPath);
    std::string kText;
    for (size_t i = 0; i + 1 < kBytes.size(); i += 2)
    {
        const unsigned uiUnit = kBytes[i] | kBytes[i + 1] << 8;
        if (uiUnit != 0xFEFF && uiUnit != '\r')
            kText += uiUnit < 128 ? static_cast<char>(uiUnit) : '?';
    }
    std::vector<std::string> kLines;
    size_t uiStart = 0;
    for (size_t uiEnd; (uiEnd = kText.find('\n', uiStart)) != std::string::npos; uiStart = uiEnd + 1)
        kLines.push_back(kText.substr(uiStart, uiEnd - uiStart));
    return kLines;
}
