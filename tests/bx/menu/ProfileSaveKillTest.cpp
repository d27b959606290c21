// The profile file is written whole: a program killed with SIGKILL at any
// moment of its saves leaves the file of one save or of the one before,
// never a part of either.
#include "bx/app/BxProfileConfig.h"
#include "platform/os/ChildProcess.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <tinyxml.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>

namespace {

// The nicknames of every profile in the file, or an empty set when it does
// not parse.
std::set<std::string> Nicknames(const std::string& rkPath)
{
    TiXmlDocument kDocument;
    std::set<std::string> kNicknames;
    if (!kDocument.LoadFile(rkPath.c_str()))
        return kNicknames;
    for (const TiXmlElement* pkProfile = kDocument.RootElement()->FirstChildElement("profile"); pkProfile;
         pkProfile = pkProfile->NextSiblingElement("profile"))
    {
        const TiXmlElement* pkPlayer = pkProfile->FirstChildElement("player");
        kNicknames.insert(pkPlayer && pkPlayer->Attribute("nickname") ? pkPlayer->Attribute("nickname") : "");
    }
    return kNicknames;
}

TEST(ProfileFile, AProgramKilledWhileSavingLeavesAWholeFile)
{
    ScratchDirectory kScratch;
    const std::string kPath = kScratch / BxProfileConfig::FILE_NAME;
    {
        std::ofstream kFile(kPath);
        kFile << "<profileconfig active=\"P0\">";
        for (int i = 0; i < 200; ++i)
            kFile << "<profile name=\"P" << i << "\"/>";
        kFile << "</profileconfig>";
    }
    std::filesystem::permissions(kPath, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::mt19937 kRandom(23);
    int iKilledWhileSaving = 0;
    for (int iRun = 0; iRun < 40; ++iRun)
    {
        Os::ChildProcess kChild;
        ASSERT_EQ(0, kChild.Start(PROFILE_SAVE_LOOP, {PROFILE_SAVE_LOOP, kScratch.GetPath()}, {}, {}));
        // About 400 kB a save: a few milliseconds each.
        std::this_thread::sleep_for(std::chrono::microseconds(20000 + kRandom() % 30000));
        ASSERT_EQ(0, kill(kChild.GetId(), SIGKILL));
        const Os::ChildStatus kStatus = kChild.Wait();
        ASSERT_EQ(Os::ChildStatus::Signaled, kStatus.State) << "the saving program ended by itself";
        // One nickname for all 200 profiles: the file of one save.
        const std::set<std::string> kNicknames = Nicknames(kPath);
        ASSERT_EQ(1u, kNicknames.size()) << "run " << iRun;
        struct stat kStat;
        ASSERT_EQ(0, stat(kPath.c_str(), &kStat));
        EXPECT_EQ(0600u, kStat.st_mode & 0777);
        // A save that was cut off leaves its temporary file behind.
        for (const auto& rkEntry : std::filesystem::directory_iterator(kScratch.GetPath()))
        {
            if (rkEntry.path().filename().string().rfind("ProfileConfig.xml.tmp-", 0) == 0)
            {
                ++iKilledWhileSaving;
                std::filesystem::remove(rkEntry.path());
            }
        }
    }
    // The kills did land inside saves.
    EXPECT_GT(iKilledWhileSaving, 0);
}

}  // namespace
