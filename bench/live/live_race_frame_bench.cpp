// The frame time of a live training race at 1280 x 720 in the game's window
// (run it under xvfb-run for Mesa's software renderer): track, bike, rider,
// the ghost of the previous ride and the HUD. The game rides track 1 twice
// from an input script at a fixed frame time of 1/60 s: headless to the
// finish (the ride becomes the training best), then in the window against
// that ride's ghost, where frames run as fast as they are made; the second
// ride is measured. One iteration is one racing frame. Prints per
// frame: the physics and race step of both bikes (the same ride re-simulated
// twice side by side in the race core, without a picture), the rest of the
// race's update (scene, cameras, bike poses, sound: the game's update minus
// that), drawing the race (skybox, scene, the race's GUI), the rest of the
// engine's frame (GUI, buffer swap), the whole frame and frames per second.
//
// Usage: live_race_frame_bench [-seconds S]   (S of racing, default 30)
#include "bench/support/BenchDirectory.h"
#include "bx/race/RaceMode.h"
#include "bx/race/RegisterRaceFactories.h"
#include "platform/os/ChildProcess.h"
#include "tests/tools/LiveRaceScript.h"
#include "tools/race_runner/RunnerTrack.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr std::int64_t kStartFrame = 100;

// game.log's text (UTF-16 with ASCII content).
std::string ReadLog(const std::string& rkPath)
{
    std::ifstream kFile(rkPath, std::ios::binary);
    const std::string kBytes((std::istreambuf_iterator<char>(kFile)), std::istreambuf_iterator<char>());
    std::string kText;
    for (size_t i = 0; i + 1 < kBytes.size(); i += 2)
        kText += kBytes[i + 1] == 0 ? kBytes[i] : '?';
    return kText;
}

bool RunGame(const BenchDirectory& rkDirectory, const std::string& rkScript, std::int64_t iFrames, bool bWindow)
{
    const std::string kGame = rkDirectory.File("game");
    const char* acDisplay = std::getenv("DISPLAY");
    const std::vector<std::string> kArguments{GAME_PROGRAM, "-wdir", kGame, "-edition", "1", "-language", "en",
                                              "-initialmode", "racemode", "-frametime", LiveRaceScript::FrameTimeOption(kFrameTime),
                                              bWindow ? "-frames" : "-headless", std::to_string(iFrames),
                                              "-inputscript", rkScript};
    Os::ChildProcess kChild;
    if (kChild.Start(GAME_PROGRAM, kArguments,
                     {"XDG_RUNTIME_DIR=" + rkDirectory.File("run"), std::string("DISPLAY=") + (acDisplay ? acDisplay : ""),
                      "ALSOFT_DRIVERS=wave"},
                     {}) != 0)
        return false;
    const Os::ChildStatus kStatus = kChild.Wait();
    return kStatus.State == Os::ChildStatus::Exited && kStatus.Value == 0;
}

// Wall milliseconds per frame of the race core stepping two replays of the
// ride side by side over iFrames frames.
double PhysicsPerFrame(RunnerTrack& rkTrack, const RaceData& rkRide, std::int64_t iFrames)
{
    RaceMode kMode;
    kMode.SetTrackLayout(rkTrack.GetId(), RaceData::Training, &rkTrack.GetTrack().GetWorld(),
                         &rkTrack.GetTrack().GetCurve(), rkTrack.GetCheckpoints(), rkTrack.GetStartPosition(),
                         &rkTrack.GetArea());
    kMode.CreateBike(&rkRide);
    kMode.CreateBike(&rkRide);
    kMode.StartClock();
    const auto kStart = std::chrono::steady_clock::now();
    for (std::int64_t k = 1; k <= iFrames; ++k)
        kMode.Update(static_cast<double>(k) * kFrameTime - static_cast<double>(k - 1) * kFrameTime);
    return 1000.0 * std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count() /
           static_cast<double>(iFrames);
}

}  // namespace

int main(int iArgc, char** aacArgv)
{
    double dSeconds = 30.0;
    for (int i = 1; i + 1 < iArgc; ++i)
    {
        if (std::strcmp(aacArgv[i], "-seconds") == 0)
            dSeconds = std::atof(aacArgv[i + 1]);
    }
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY"))
    {
        std::fprintf(stderr, "live_race_frame_bench needs a display: run it under xvfb-run\n");
        return 1;
    }
    RegisterRaceFactories();
    BenchDirectory kDirectory("live-race-bench");
    std::filesystem::copy(BX_DEMO_INSTALLATION, kDirectory.File("game"), std::filesystem::copy_options::recursive);
    std::filesystem::create_directory(kDirectory.File("run"));
    std::filesystem::permissions(kDirectory.File("run"), std::filesystem::perms::owner_all);
    std::ofstream(kDirectory.File("game/SystemConfig.xml"))
        << "<systemconfig><attribute name=\"resolution\" selected=\"1280 x 720\"/>"
           "<attribute name=\"colordepth\" selected=\"32\"/></systemconfig>";

    std::string kError;
    std::unique_ptr<RunnerTrack> pkTrack = RunnerTrack::Load(BX_DEMO_INSTALLATION, false, "1", kError);
    if (!pkTrack)
    {
        std::fprintf(stderr, "track 1: %s\n", kError.c_str());
        return 1;
    }
    const LiveRaceScript kRide = LiveRaceScript::Make(*pkTrack, kFrameTime, kStartFrame);
    if (!kRide.Finished)
    {
        std::fprintf(stderr, "the scripted rider did not finish track 1\n");
        return 1;
    }
    // The whole ride first (it becomes the training best), then the measured
    // part of the next ride against it.
    const std::string kScript = kDirectory.File("ride.txt");
    std::ofstream(kScript) << kRide.Text;
    const std::int64_t iRacing = static_cast<std::int64_t>(dSeconds / kFrameTime);
    if (!RunGame(kDirectory, kScript, kRide.FinishFrame + 10, false) ||
        !RunGame(kDirectory, kScript, kStartFrame + iRacing, true))
    {
        std::fprintf(stderr, "the game did not run\n");
        return 1;
    }
    // The log of the measured run: from its last start on.
    std::string kLog = ReadLog(kDirectory.File("game/game.log"));
    kLog = kLog.substr(kLog.rfind("Starting System"));
    std::smatch kFrame;
    std::smatch kWindow;
    const std::regex kFrameLine("live race frame time: ([0-9]+) racing frames, update ([0-9.]+) ms, draw ([0-9.]+) ms");
    const std::regex kWindowLine("window: ran ([0-9]+) frames in ([0-9.]+) s");
    if (!std::regex_search(kLog, kFrame, kFrameLine) || !std::regex_search(kLog, kWindow, kWindowLine) ||
        kLog.find("racing against the ghost of") == std::string::npos)
    {
        std::fprintf(stderr, "no frame times (or no ghost) in the game's log:\n%s\n", kLog.c_str());
        return 1;
    }
    const double dUpdate = std::stod(kFrame[2]);
    const double dDraw = std::stod(kFrame[3]);
    const double dFrame = 1000.0 * std::stod(kWindow[2]) / std::stod(kWindow[1]);
    const double dPhysics = PhysicsPerFrame(*pkTrack, *kRide.Ride, std::stoll(kFrame[1]));
    std::printf("live race at 1280x720, %s racing frames of %s window frames, with ghost and HUD\n",
                std::string(kFrame[1]).c_str(), std::string(kWindow[1]).c_str());
    std::printf("  physics + race step (2 bikes): %8.3f ms per frame\n", dPhysics);
    std::printf("  scene update (rest of update): %8.3f ms per frame\n", dUpdate - dPhysics);
    std::printf("  drawing the race:              %8.3f ms per frame\n", dDraw);
    std::printf("  rest of the engine's frame:    %8.3f ms per frame (whole run's mean minus the race's)\n",
                dFrame - dUpdate - dDraw);
    std::printf("  whole frame:                   %8.3f ms per frame = %.1f frames per second (target 60)\n", dFrame,
                1000.0 / dFrame);
    return 0;
}
