// Validation verdicts across builds:
//
//   validation_verdicts record DIR   sends one ride of each kind the
//                                    validation tells apart to a local game
//                                    server whose store is DIR/rides.db
//   validation_verdicts replay DIR   lets this build's validation mode judge
//                                    a copy of that store
//
// A replay expects each ride's verdict exactly, so rides recorded by one
// build (compiler, build type, the C library's CPU variants) must be judged
// alike by every other. Exit code 0 when every check held.
#include "tests/support/LocalGameServer.h"
#include "tests/support/OnlineRider.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tools/DemoInstallation.h"
#include "tests/tools/ValidationRides.h"
#include "tools/race_runner/HeadlessValidation.h"
#include "tools/race_runner/RunnerTrack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

std::string g_kDirectory;

std::unique_ptr<RunnerTrack> LoadForest()
{
    std::string kError;
    std::unique_ptr<RunnerTrack> pkTrack = RunnerTrack::Load(GetInstalledDirectory().c_str(), false, "forest", kError);
    EXPECT_NE(pkTrack, nullptr) << kError;
    return pkTrack;
}

TEST(Verdicts, Record)
{
    std::filesystem::create_directories(g_kDirectory);
    const std::string kStore = g_kDirectory + "/rides.db";
    for (const char* acSuffix : {"", "-wal", "-shm"})
        std::filesystem::remove(kStore + acSuffix);
    LocalGameServer kServer({"--db", kStore});
    ASSERT_TRUE(kServer.Ready());
    const std::unique_ptr<RunnerTrack> pkTrack = LoadForest();
    ASSERT_NE(pkTrack, nullptr);
    OnlineRider kChecker(kServer, u"Checker");
    ValidationRides::SubmitEachKind(kServer, *pkTrack);
    EXPECT_EQ(kServer.Count("rides"), static_cast<int>(ValidationRides::EachKindVerdicts().size()));
}

TEST(Verdicts, Replay)
{
    // The server works on a copy, so that the recorded store can be judged
    // again by the next build.
    ScratchDirectory kScratch;
    for (const char* acSuffix : {"", "-wal"})
    {
        const std::string kFrom = g_kDirectory + "/rides.db" + acSuffix;
        if (std::filesystem::exists(kFrom))
            std::filesystem::copy_file(kFrom, kScratch / (std::string("rides.db") + acSuffix));
    }
    ASSERT_TRUE(std::filesystem::exists(kScratch / "rides.db")) << "nothing recorded in " << g_kDirectory;
    LocalGameServer kServer({"--db", kScratch / "rides.db"});
    ASSERT_TRUE(kServer.Ready());
    const std::unique_ptr<RunnerTrack> pkTrack = LoadForest();
    ASSERT_NE(pkTrack, nullptr);

    const std::vector<ValidationRides::Verdict>& rkExpected = ValidationRides::EachKindVerdicts();
    ValidationRides::Reported kReported;
    const auto pkRun = ValidationRides::StartValidation(*pkTrack, kServer.GetPort());
    ASSERT_TRUE(ValidationRides::RunUntil(
        *pkRun, [&] { return kReported.Verdicts.size() == rkExpected.size(); }, kReported));
    for (const ValidationRides::Verdict& rkVerdict : rkExpected)
    {
        const std::string kNick(rkVerdict.Nick.begin(), rkVerdict.Nick.end());
        SCOPED_TRACE(kNick);
        ASSERT_EQ(kReported.Verdicts.count(rkVerdict.Nick), 1u);
        EXPECT_EQ(kReported.Verdicts[rkVerdict.Nick].Level, rkVerdict.Level);
        EXPECT_EQ(kReported.Verdicts[rkVerdict.Nick].Comment, rkVerdict.Comment);
        const std::u16string& rkComment = kReported.Verdicts[rkVerdict.Nick].Comment;
        std::printf("%s: %d %s\n", kNick.c_str(), kReported.Verdicts[rkVerdict.Nick].Level,
                    std::string(rkComment.begin(), rkComment.end()).c_str());
    }
    EXPECT_EQ(kReported.Reports, static_cast<int>(rkExpected.size()));
}

}  // namespace

int main(int iArgc, char** apcArgv)
{
    ::testing::InitGoogleTest(&iArgc, apcArgv);
    if (iArgc != 3 || (std::strcmp(apcArgv[1], "record") != 0 && std::strcmp(apcArgv[1], "replay") != 0))
    {
        std::fprintf(stderr, "usage: validation_verdicts record|replay DIR\n");
        return 2;
    }
    g_kDirectory = apcArgv[2];
    ::testing::GTEST_FLAG(filter) = std::strcmp(apcArgv[1], "record") == 0 ? "Verdicts.Record" : "Verdicts.Replay";
    return RUN_ALL_TESTS();
}
