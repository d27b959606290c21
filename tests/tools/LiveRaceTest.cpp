// The live race in the real game, headless, driven by scripted key events:
// a training race on track 1 ("-initialmode racemode") ridden from the start
// to the finish, its training best, and the ghost of the next race.
#include "bx/race/RaceDataText.h"
#include "bx/race/RaceMode.h"
#include "bx/race/RegisterRaceFactories.h"
#include "platform/arbor/stream/KeyEventStream.h"
#include "platform/wm3/object/DynamicCast.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tools/DemoInstallation.h"
#include "tests/tools/GameRun.h"
#include "tests/tools/LiveRaceScript.h"
#include "tools/race_runner/RunnerTrack.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kFrameTime = 1.0 / 30.0;
constexpr std::int64_t kStartFrame = 150;

// The ride of track 1 with a pause of two seconds half a minute in, the
// camera key pressed once, and the result pages paged through with Return
// after the finish.
struct ScriptedRace
{
    LiveRaceScript Script;
    LiveRaceScript Unpaused;
    std::int64_t Frames = 0;
    std::string File;
};

const ScriptedRace& GetScriptedRace(const ScratchDirectory& rkScratch)
{
    static ScriptedRace s_kRace;
    if (s_kRace.Frames == 0)
    {
        std::string kError;
        std::unique_ptr<RunnerTrack> pkTrack = RunnerTrack::Load(GetInstalledDirectory().c_str(), false, "1", kError);
        EXPECT_TRUE(pkTrack) << kError;
        if (!pkTrack)
            return s_kRace;
        s_kRace.Script = LiveRaceScript::Make(*pkTrack, kFrameTime, kStartFrame, 1000, 1060);
        s_kRace.Unpaused = LiveRaceScript::Make(*pkTrack, kFrameTime, kStartFrame);
        EXPECT_TRUE(s_kRace.Script.Finished && s_kRace.Unpaused.Finished) << "the rider did not reach the finish";
        if (!s_kRace.Script.Finished || !s_kRace.Unpaused.Finished)
            return s_kRace;
        const std::int64_t iFinish = s_kRace.Script.FinishFrame;
        s_kRace.Script.Text += std::to_string(iFinish + 60) + " press Return\n" + std::to_string(iFinish + 61) +
                               " release Return\n";
        // The camera key, pressed and let go once: the other view.
        s_kRace.Script.Text += "2000 press C\n2003 release C\n";
        s_kRace.Frames = iFinish + 90;
    }
    s_kRace.File = rkScratch.Write("ride.txt", s_kRace.Script.Text);
    return s_kRace;
}

std::vector<std::string> RunRace(const ScratchDirectory& rkScratch, const ScriptedRace& rkRace)
{
    std::filesystem::remove(rkScratch / "game/game.log");
    EXPECT_EQ(RunGame(rkScratch, {"-edition", "1", "-language", "en", "-initialmode", "racemode", "-headless",
                                  std::to_string(rkRace.Frames), "-frametime", LiveRaceScript::FrameTimeOption(kFrameTime),
                                  "-inputscript", rkRace.File}),
              0);
    return ReadLogMessages(rkScratch / "game/game.log");
}

// The profile's training ride of track 1 in ProfileConfig.xml, decoded; null
// when there is none or it does not decode.
Wm3::Pointer<RaceData> StoredBest(const ScratchDirectory& rkScratch, const char* acProfile = "Spieler1")
{
    TiXmlDocument kDocument;
    EXPECT_TRUE(kDocument.LoadFile((rkScratch / "game/ProfileConfig.xml").c_str())) << "the profile file is lost";
    const TiXmlHandle kRoot(kDocument.RootElement());
    for (const TiXmlElement* pkProfile = kRoot.FirstChild("profile").ToElement(); pkProfile;
         pkProfile = pkProfile->NextSiblingElement("profile"))
    {
        if (std::string(pkProfile->Attribute("name") ? pkProfile->Attribute("name") : "") != acProfile)
            continue;
        for (const TiXmlElement* pkRace =
                 TiXmlHandle(const_cast<TiXmlElement*>(pkProfile)).FirstChild("trainingraces").FirstChild("trainingrace").ToElement();
             pkRace; pkRace = pkRace->NextSiblingElement("trainingrace"))
        {
            if (std::string(pkRace->Attribute("id") ? pkRace->Attribute("id") : "") == "1")
                return RaceMode::DecodeRaceData(Wm3::String(pkRace->Attribute("racedata")));
        }
    }
    return nullptr;
}

std::vector<int> CheckpointsOf(const RaceData& rkRide)
{
    std::vector<int> kTimes;
    for (int i = 0; i < rkRide.m_kCheckpointTimes.GetQuantity(); ++i)
        kTimes.push_back(rkRide.m_kCheckpointTimes[i]);
    return kTimes;
}

class LiveRace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterRaceFactories();
        CopyDemoInstallation(m_kScratch);
    }

    ScratchDirectory m_kScratch;
};

TEST_F(LiveRace, ATrainingRaceRiddenByScriptedKeysStoresItsBestWhichTheNextRaceRacesAsItsGhost)
{
    const ScriptedRace& rkRace = GetScriptedRace(m_kScratch);
    ASSERT_GT(rkRace.Frames, 0);
    // The pause takes no race time: the ride is the one without it, step by
    // step.
    ASSERT_EQ(rkRace.Script.Checkpoints, rkRace.Unpaused.Checkpoints);
    ASSERT_TRUE(*rkRace.Script.Ride->m_spkKeyEvents == *rkRace.Unpaused.Ride->m_spkKeyEvents);

    const std::vector<std::string> kFirst = RunRace(m_kScratch, rkRace);
    EXPECT_EQ(LoggedCheckpoints(kFirst, "player"), rkRace.Script.Checkpoints);
    EXPECT_TRUE(LoggedCheckpoints(kFirst, "ghost").empty());
    EXPECT_TRUE(Logged(kFirst, "result: winner player " + std::to_string(rkRace.Script.Checkpoints.back()) +
                                    " ms, no second"));
    EXPECT_TRUE(Logged(kFirst, "result page 1 of 1: training"));
    const Wm3::Pointer<RaceData> spkBest = StoredBest(m_kScratch);
    ASSERT_TRUE(spkBest);
    EXPECT_EQ(CheckpointsOf(*spkBest), rkRace.Script.Checkpoints);
    // Every key event at the step the rider meant it for, and every
    // snapshot of the physics alike: no step lost or doubled by the pause.
    EXPECT_TRUE(*spkBest->m_spkKeyEvents == *rkRace.Unpaused.Ride->m_spkKeyEvents);
    // The camera key toggles the view when it goes down, not again when it
    // comes up; the view is kept in the profile.
    TiXmlDocument kProfiles;
    ASSERT_TRUE(kProfiles.LoadFile((m_kScratch / "game/ProfileConfig.xml").c_str()));
    const TiXmlElement* pkSelected =
        TiXmlHandle(kProfiles.RootElement()).FirstChild("profile").FirstChild("selected").ToElement();
    ASSERT_TRUE(pkSelected && pkSelected->Attribute("cameramode"));
    EXPECT_STREQ(pkSelected->Attribute("cameramode"), "1");

    // The next race replays the best beside the player: the same ride again
    // ties with it at every checkpoint, and a tie goes to the ghost.
    const std::vector<std::string> kSecond = RunRace(m_kScratch, rkRace);
    EXPECT_EQ(LoggedCheckpoints(kSecond, "ghost"), rkRace.Script.Checkpoints);
    EXPECT_EQ(LoggedCheckpoints(kSecond, "player"), rkRace.Script.Checkpoints);
    EXPECT_TRUE(Logged(kSecond, "result: winner ghost " + std::to_string(rkRace.Script.Checkpoints.back()) +
                                     " ms, second player " + std::to_string(rkRace.Script.Checkpoints.back()) +
                                     " ms"));
}

TEST_F(LiveRace, AStoredBestThatIsNoGhostOfTheTrackGivesNoGhostAndTheNextBestReplacesIt)
{
    const ScriptedRace& rkRace = GetScriptedRace(m_kScratch);
    ASSERT_GT(rkRace.Frames, 0);
    // A ride of another track stored as this track's best.
    Wm3::Pointer<Wm3::Object> spkCopy = rkRace.Script.Ride->Copy();
    RaceData* pkForeign = Wm3::DynamicCast<RaceData>(static_cast<Wm3::Object*>(spkCopy));
    pkForeign->m_iTrackID = 2;
    Wm3::String kForeign;
    ASSERT_TRUE(RaceMode::EncodeRaceData(kForeign, pkForeign));
    struct Case
    {
        const char* name;
        std::string racedata;
        const char* logLine;
    };
    const Case cases[] = {
        {"unreadable", "garbage", "invalid training racedata, trackId=1"},
        {"another track's", static_cast<const char*>(kForeign), "incompatible ghost, trackid or racetype differs"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_kScratch.Write("game/ProfileConfig.xml",
                         "<profiles active=\"Spieler1\"><profile name=\"Spieler1\"><trainingraces>"
                         "<trainingrace id=\"1\" racedata=\"" + c.racedata + "\"/></trainingraces></profile>"
                         "<profile name=\"Zweiter\"><player nickname=\"kept\"/></profile></profiles>");
        const std::vector<std::string> kLines = RunRace(m_kScratch, rkRace);
        EXPECT_TRUE(Logged(kLines, c.logLine));
        EXPECT_TRUE(LoggedCheckpoints(kLines, "ghost").empty());
        EXPECT_EQ(LoggedCheckpoints(kLines, "player"), rkRace.Script.Checkpoints);
        const Wm3::Pointer<RaceData> spkBest = StoredBest(m_kScratch);
        ASSERT_TRUE(spkBest);
        EXPECT_EQ(spkBest->m_iTrackID, 1);
        EXPECT_EQ(CheckpointsOf(*spkBest), rkRace.Script.Checkpoints);
        // The rest of the profile file stays.
        TiXmlDocument kDocument;
        ASSERT_TRUE(kDocument.LoadFile((m_kScratch / "game/ProfileConfig.xml").c_str()));
        EXPECT_NE(std::string(kDocument.Value()).size(), 0u);
        bool bKept = false;
        for (const TiXmlElement* pkProfile = kDocument.RootElement()->FirstChildElement("profile"); pkProfile;
             pkProfile = pkProfile->NextSiblingElement("profile"))
        {
            const TiXmlElement* pkPlayer = pkProfile->FirstChildElement("player");
            bKept = bKept || (pkPlayer && pkPlayer->Attribute("nickname") &&
                              std::string(pkPlayer->Attribute("nickname")) == "kept");
        }
        EXPECT_TRUE(bKept) << "the other profile is lost";
    }
}

}  // namespace
