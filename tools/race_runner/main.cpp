// race_runner: runs a training race on a track of an installation to its end,
// from a ride text or the built-in steering script, and prints the result.
//
//   race_runner -installation DIR [-plain] -track NAME|ID (-ride FILE | -script)
//               [-frametime S] [-record OUT]
//
// -frametime is the frame time of a replay, 0.001 to 1 second (0.016 when
// not given). Exit code 0 when the race ended, 1 on bad input or a race that
// did not end.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "bx/race/RaceDataText.h"
#include "bx/race/RegisterRaceFactories.h"
#include "tools/race_runner/RaceRunner.h"
#include "tools/race_runner/RideFile.h"
#include "tools/race_runner/RunnerTrack.h"

namespace {

// The frame times a replay takes: from a thousand frames a second, so that an
// hour's race stays a few million frames, to the longest frame a race does
// not count as slow (three slower ones in a row stop it).
constexpr double kShortestFrame = 0.001;
constexpr double kLongestFrame = 1.0;

const char kUsage[] = "usage: race_runner -installation DIR [-plain] -track NAME|ID (-ride FILE | -script) "
                      "[-frametime S (0.001 to 1, default 0.016)] [-record OUT]";

struct Options
{
    const char* m_acInstallation = nullptr;
    bool m_bPlain = false;
    const char* m_acTrack = nullptr;
    const char* m_acRide = nullptr;
    bool m_bScript = false;
    double m_dFrameTime = 0.016;
    const char* m_acRecord = nullptr;
};

int Fail(const std::string& rkMessage)
{
    std::fprintf(stderr, "race_runner: %s\n", rkMessage.c_str());
    return 1;
}

// False with the reason in rkError when the command line is not one of the
// forms above.
bool ParseOptions(int iArgc, char** aacArgv, Options& rkOptions, std::string& rkError)
{
    for (int i = 1; i < iArgc; ++i)
    {
        const std::string kName = aacArgv[i];
        const char* acValue = i + 1 < iArgc ? aacArgv[i + 1] : nullptr;
        if (kName == "-plain")
            rkOptions.m_bPlain = true;
        else if (kName == "-script")
            rkOptions.m_bScript = true;
        else if (kName == "-installation" || kName == "-track" || kName == "-ride" || kName == "-record" ||
                 kName == "-frametime")
        {
            if (!acValue)
            {
                rkError = kName + " needs a value";
                return false;
            }
            ++i;
            if (kName == "-installation")
                rkOptions.m_acInstallation = acValue;
            else if (kName == "-track")
                rkOptions.m_acTrack = acValue;
            else if (kName == "-ride")
                rkOptions.m_acRide = acValue;
            else if (kName == "-record")
                rkOptions.m_acRecord = acValue;
            else
            {
                char* acEnd = nullptr;
                rkOptions.m_dFrameTime = std::strtod(acValue, &acEnd);
                if (*acValue == '\0' || *acEnd != '\0' ||
                    !(rkOptions.m_dFrameTime >= kShortestFrame && rkOptions.m_dFrameTime <= kLongestFrame))
                {
                    rkError = std::string("-frametime needs seconds from 0.001 to 1, not ") + acValue;
                    return false;
                }
            }
        }
        else
        {
            rkError = "unknown option " + kName;
            return false;
        }
    }
    if (!rkOptions.m_acInstallation || !rkOptions.m_acTrack)
        rkError = "-installation and -track are required";
    else if ((rkOptions.m_acRide != nullptr) == rkOptions.m_bScript)
        rkError = "give one of -ride FILE and -script";
    else if (rkOptions.m_acRecord && !rkOptions.m_bScript)
        rkError = "-record applies to -script";
    return rkError.empty();
}

}  // namespace

int main(int iArgc, char** aacArgv)
{
    Options kOptions;
    std::string kError;
    if (!ParseOptions(iArgc, aacArgv, kOptions, kError))
        return Fail(kError + "\n" + kUsage);

    RegisterRaceFactories();
    Wm3::Pointer<RaceData> spkRide;
    if (kOptions.m_acRide)
    {
        std::string kText;
        if (!ReadRideFile(kOptions.m_acRide, kText, kError))
            return Fail(kError);
        const Wm3::String kRideText(static_cast<int>(kText.size()), kText.data());
        kText = std::string();
        Wm3::String kReason;
        spkRide = DecodeRaceData(kRideText, kReason);
        if (!spkRide)
            return Fail(std::string("no ride in ") + kOptions.m_acRide + ": " + static_cast<const char*>(kReason));
    }

    std::unique_ptr<RunnerTrack> pkTrack =
        RunnerTrack::Load(kOptions.m_acInstallation, kOptions.m_bPlain, kOptions.m_acTrack, kError);
    if (!pkTrack)
        return Fail(kError);
    if (spkRide && spkRide->m_iTrackID != pkTrack->GetId())
        return Fail("the ride is of track " + std::to_string(spkRide->m_iTrackID) + ", not of track " +
                    std::to_string(pkTrack->GetId()));

    const RaceResult kResult =
        kOptions.m_bScript ? RunScriptedRace(*pkTrack) : RunRecordedRace(*pkTrack, spkRide, kOptions.m_dFrameTime);
    std::fputs(FormatRaceResult(kResult).c_str(), stdout);

    if (kOptions.m_acRecord)
    {
        Wm3::String kText;
        if (!EncodeRaceData(kText, kResult.m_spkRecord))
            return Fail("the ride does not encode");
        std::ofstream kFile(kOptions.m_acRecord, std::ios::binary);
        kFile << static_cast<const char*>(kText) << '\n';
        if (!kFile.flush())
            return Fail(std::string("cannot write ") + kOptions.m_acRecord);
    }
    if (!kResult.m_bEnded)
        return Fail("the race did not end within " + std::to_string(static_cast<int>(RACE_RUNNER_TIME_LIMIT)) + " s");
    return 0;
}
