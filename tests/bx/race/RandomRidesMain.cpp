// race_random_rides record DIR: writes the seeded random rides into DIR, each
// as ride-SEED.txt (its ride text) and ride-SEED.outcome (what its replay
// must give). race_random_rides replay DIR: replays every ride text of DIR
// and compares its outcome with the stored one. Exit code 0 when all is
// written or every replay gives its stored outcome to the bit; 1 otherwise,
// with the differences on stderr.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bx/race/RegisterRaceFactories.h"
#include "tests/bx/race/RandomRide.h"

namespace {

std::string ReadFile(const std::filesystem::path& rkPath)
{
    std::ifstream kFile(rkPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(kFile), std::istreambuf_iterator<char>());
}

bool WriteFile(const std::filesystem::path& rkPath, const std::string& rkText)
{
    std::ofstream kFile(rkPath, std::ios::binary | std::ios::trunc);
    kFile << rkText;
    return static_cast<bool>(kFile.flush());
}

// The ride files of the folder: ride-SEED.txt, with ride-SEED.outcome beside.
std::vector<std::filesystem::path> ListRides(const std::filesystem::path& rkFolder)
{
    std::vector<std::filesystem::path> kRides;
    std::error_code kError;
    for (const auto& rkEntry : std::filesystem::directory_iterator(rkFolder, kError))
    {
        if (rkEntry.path().extension() == ".txt" && rkEntry.path().stem().string().rfind("ride-", 0) == 0)
            kRides.push_back(rkEntry.path());
    }
    std::sort(kRides.begin(), kRides.end());
    return kRides;
}

int Record(const std::filesystem::path& rkFolder)
{
    std::error_code kError;
    std::filesystem::create_directories(rkFolder, kError);
    // Rides of an earlier recording go first.
    for (const std::filesystem::path& rkRide : ListRides(rkFolder))
    {
        std::filesystem::remove(rkRide, kError);
        std::filesystem::remove(std::filesystem::path(rkRide).replace_extension(".outcome"), kError);
    }
    int iFalls = 0;
    for (unsigned int uiSeed = 1; uiSeed <= RandomRide::RIDE_QUANTITY; ++uiSeed)
    {
        const RandomRide::Recording kRide = RandomRide::Record(uiSeed);
        const std::string kName = "ride-" + std::to_string(uiSeed);
        if (kRide.m_kOutcome.empty() ||
            !WriteFile(rkFolder / (kName + ".txt"), static_cast<const char*>(kRide.m_kRideText)) ||
            !WriteFile(rkFolder / (kName + ".outcome"), kRide.m_kOutcome))
        {
            std::fprintf(stderr, "race_random_rides: cannot record %s into %s\n", kName.c_str(),
                         rkFolder.c_str());
            return 1;
        }
        iFalls += kRide.m_iFalls;
    }
    // The rides must reach the respawn, not only ride on.
    if (iFalls == 0)
    {
        std::fprintf(stderr, "race_random_rides: the rides have no fall\n");
        return 1;
    }
    std::printf("recorded %u rides with %d falls into %s\n", RandomRide::RIDE_QUANTITY, iFalls, rkFolder.c_str());
    return 0;
}

int Replay(const std::filesystem::path& rkFolder)
{
    const std::vector<std::filesystem::path> kRides = ListRides(rkFolder);
    if (kRides.empty())
    {
        std::fprintf(stderr, "race_random_rides: no rides in %s\n", rkFolder.c_str());
        return 1;
    }
    int iDiffering = 0;
    for (const std::filesystem::path& rkRide : kRides)
    {
        const unsigned int uiSeed = static_cast<unsigned int>(std::stoul(rkRide.stem().string().substr(5)));
        const std::string kExpected = ReadFile(std::filesystem::path(rkRide).replace_extension(".outcome"));
        std::string kOutcome;
        const bool bReplayed = RandomRide::Replay(Wm3::String(ReadFile(rkRide).c_str()), uiSeed, kOutcome);
        if (!bReplayed || kOutcome != kExpected)
        {
            ++iDiffering;
            std::fprintf(stderr, "race_random_rides: %s differs\n--- recorded\n%s--- replayed\n%s\n", rkRide.c_str(),
                         kExpected.c_str(), kOutcome.c_str());
        }
    }
    if (iDiffering > 0)
    {
        std::fprintf(stderr, "race_random_rides: %d of %zu rides differ\n", iDiffering, kRides.size());
        return 1;
    }
    std::printf("replayed %zu rides from %s: every outcome identical\n", kRides.size(), rkFolder.c_str());
    return 0;
}

}  // namespace

int main(int iArgc, char** aacArgv)
{
    RegisterRaceFactories();
    const std::string kCommand = iArgc == 3 ? aacArgv[1] : "";
    if (kCommand == "record")
        return Record(aacArgv[2]);
    if (kCommand == "replay")
        return Replay(aacArgv[2]);
    std::fprintf(stderr, "usage: race_random_rides record|replay DIR\n");
    return 1;
}
