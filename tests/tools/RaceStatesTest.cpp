// The shared race states with the demo's GUI: the checkpoint ranking popup,
// the replay's HUD, and the stop after slow frames.
#include "bx/app/BX.h"
#include "bx/physics/BikeP.h"
#include "bx/physics/rig/RigTrack.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceCheckpointRanking.h"
#include "bx/race/RaceMode.h"
#include "bx/race/RaceTimeText.h"
#include "bx/race/RegisterRaceFactories.h"
#include "bx/race/StateRaceBadPerformance.h"
#include "bx/race/StateRaceReplay.h"
#include "bx/app/BxProfile.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/config/SystemConfigBase.h"
#include "platform/arbor/sound/SoundSystem.h"
#include "platform/arbor/xml/XmlParser.h"
#include "platform/bass/BassLoopback.h"
#include "sound/AudioHub/SoundRenderer.h"
#include "tests/support/SoundSignals.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiSystem.h"
#include "platform/arbor/gui/GuiText.h"
#include "tests/tools/DemoInstallation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A ride that pedals from iStep on, recorded as finished at iTime.
Wm3::Pointer<RaceData> Pedalling(int iStep, int iTime = 600000)
{
    // The record holds a single key press and no checkpoint times. The default time of 600000 ms
    // is ten minutes, far beyond the 30 s that the tests let a race run.
    Wm3::Pointer<RaceData> spkRide = new RaceData(new PlayerData(u"Rider", 1, false), 1, RaceData::Training, 3, false);
    spkRide->m_spkKeyEvents->Push(iStep, BikeP::CONTROL_ACCELERATE, true);
    spkRide->m_iState = RaceData::Finished;
    spkRide->m_iTime = iTime;
    return spkRide;
}

std::u16string TextOf(Wm3::GuiDialog* pkDialog, const char* acId)
{
    // A missing dialog or element gives "(none)" rather than an empty string, because some tests
    // expect an empty text and must not pass when the element is absent.
    auto* pkText = pkDialog ? pkDialog->Find<Wm3::GuiText>(acId) : nullptr;
    return pkText ? pkText->GetText() : u"(none)";
}

// The game's application with the demo's GUI and a race mode on level
// ground with checkpoints at 20, 40 and 60.
class RaceStates : public testing::Test
{
protected:
    RaceStates() : m_kSystem(GetInstalledDirectory().c_str(), nullptr), m_kFlat(RigTrack::Flat(0))
    {
        RegisterRaceFactories();
        m_kSystem.SetApplication(&m_kGame);
        Wm3::DisplayMode kMode;
        kMode.Width = 1280;
        kMode.Height = 720;
        m_kSystem.CreateDisplay(kMode, Wm3::BufferParams());
        m_kSystem.SetGuiSystem(std::unique_ptr<Wm3::GuiSystem>(m_kGame.CreateGuiSystem(&m_kSystem)));
        m_pkGui = m_kSystem.GetGuiSystem();
    }
    // The game and the system hold plain pointers to what is taken down here, so each is told to
    // let go first. The mode leaves the game before it is deleted, and the system drops the game
    // because m_kGame, declared after m_kSystem, is destroyed before it.
    ~RaceStates() override
    {
        m_kGame.SetMode(nullptr);
        m_pkMode.reset();
        m_kSystem.SetGuiSystem(nullptr);
        m_kSystem.SetApplication(nullptr);
    }

    // A new race mode (the application's developer switch as given), made
    // current and laid out; no state runs until a test enters one.
    RaceMode& MakeMode()
    {
        // The game must not keep the previous mode, which the next line deletes. References from
        // an earlier MakeMode are invalid from then on.
        m_kGame.SetMode(nullptr);
        m_pkMode = std::make_unique<RaceMode>();
        m_kGame.SetMode(m_pkMode.get());
        Wm3::TArray<int> kCheckpoints;
        for (int iLength : {20, 40, 60})
            kCheckpoints.Append(iLength);
        // The mode gets pointers into m_kFlat, so the track has to outlive it; the member order
        // below sees to that.
        m_pkMode->SetTrackLayout(1, RaceData::Training, &m_kFlat.GetWorld(), &m_kFlat.GetCurve(), kCheckpoints, 5,
                                 nullptr);
        m_pkMode->SetState(nullptr);
        return *m_pkMode;
    }

    // Frames of 1/60 s until the race time passes dUntil.
    void RunUntil(double dUntil)
    {
        // Only the race clock ends this loop. It has to be running already, and a paused race
        // would never get there.
        while (m_pkMode->GetRaceTime() < dUntil)
            m_pkMode->Update(1.0 / 60.0);
    }

    // Declaration order matters, as members are destroyed from the last to the first: the mode
    // goes before the track and the game it uses, and the system goes last. m_pkGui is only
    // borrowed from the system.
    Wm3::ArkSystem m_kSystem;
    BX m_kGame;
    Wm3::GuiSystem* m_pkGui;
    RigTrack m_kFlat;
    std::unique_ptr<RaceMode> m_pkMode;
};

TEST_F(RaceStates, TheRankingPopupNamesTheLeaderAtEachCheckpointAndShowsTheFinalDifference)
{
    RaceMode& rkMode = MakeMode();
    RaceBike* pkPlayer = rkMode.CreateBike(Pedalling(0));
    RaceBike* pkGhost = rkMode.CreateBike(Pedalling(0));
    struct Case
    {
        const char* m_acName;
        int m_iPlayer;  // the player's checkpoint time, -1 for not passed
        int m_iGhost;
        const char* m_acPopup;
        std::u16string m_kFinal;  // after the second event, empty: none
    };
    // The difference is the player's time minus the ghost's: 900 - 1000 = -100 ms shows as "-
    // 0.100", 1250 - 1000 = 250 ms as "+ 0.250". With a time missing on either side there is
    // nothing to subtract.
    const Case akCases[] = {
        {"player ahead", 900, 1000, "Ranking_First", u"- 0.100"},
        {"ghost ahead", 1250, 1000, "Ranking_Second", u"+ 0.250"},
        {"a tie goes to the ghost", 1000, 1000, "Ranking_Second", u"+ 0.000"},
        {"only the player passed", 900, -1, "Ranking_First", u""},
        {"only the ghost passed", -1, 1000, "Ranking_Second", u""},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_acName);
        // A new ranking for each case, since it remembers the highest checkpoint it has seen.
        RaceCheckpointRanking kRanking(RaceCheckpointRanking::REPLAY);
        for (auto [pkBike, iTime] : {std::pair{pkPlayer, rkCase.m_iPlayer}, std::pair{pkGhost, rkCase.m_iGhost}})
        {
            // The times are written straight into the bikes' own records, with no ride behind
            // them, and those of the previous case are cleared first.
            Wm3::TArray<int>& rkTimes = pkBike->GetOwnRecord()->m_kCheckpointTimes;
            rkTimes.RemoveAll();
            if (iTime >= 0)
                rkTimes.Append(iTime);
        }
        // The first event at a checkpoint only names the leader. The time stays empty even in the
        // cases where both times are already there.
        kRanking.OnCheckpoint(m_pkGui, 0, pkPlayer, pkGhost, 1000);
        ASSERT_NE(kRanking.GetPopup(), nullptr);
        EXPECT_EQ(kRanking.GetPopup()->GetID(), rkCase.m_acPopup);
        EXPECT_EQ(TextOf(kRanking.GetPopup(), "time"), u"");
        if (!rkCase.m_kFinal.empty())
        {
            // A second event at the same checkpoint stands for the other bike passing: it fills in
            // the difference and ends the contest, so there is no leader afterwards.
            kRanking.OnCheckpoint(m_pkGui, 0, pkPlayer, pkGhost, 1300);
            EXPECT_EQ(TextOf(kRanking.GetPopup(), "time"), rkCase.m_kFinal);
            EXPECT_EQ(kRanking.GetLeader(), nullptr);
        }
        kRanking.ClosePopup(m_pkGui);
    }

    // Without a ghost no popup opens; an earlier checkpoint than one seen
    // is ignored.
    RaceCheckpointRanking kRanking(RaceCheckpointRanking::LIVE);
    kRanking.OnCheckpoint(m_pkGui, 0, pkPlayer, nullptr, 1000);
    EXPECT_EQ(kRanking.GetPopup(), nullptr);
    kRanking.OnCheckpoint(m_pkGui, 1, pkPlayer, pkGhost, 2000);
    kRanking.OnCheckpoint(m_pkGui, 0, pkPlayer, pkGhost, 2100);
    EXPECT_EQ(kRanking.GetMaxCheckpoint(), 1);
    EXPECT_EQ(kRanking.GetLastCheckpointTime(), 2000);
    // The popup stays 10 s after the latest checkpoint, not a moment more.
    ASSERT_NE(kRanking.GetPopup(), nullptr);
    // The ignored event at 2100 must not extend the popup: it counts from 2000, so 2000 + 10000 =
    // 12000 is the last moment it is open. Counted from 2100 it would still be open at 12001.
    kRanking.Update(m_pkGui, pkPlayer, 12000);
    EXPECT_NE(kRanking.GetPopup(), nullptr);
    kRanking.Update(m_pkGui, pkPlayer, 12001);
    EXPECT_EQ(kRanking.GetPopup(), nullptr);
}

TEST_F(RaceStates, AReplayRanksItsTwoRidesAndItsClockStopsAtTheRecordedFinish)
{
    // A ride to the finish, replayed beside a ghost that sets off later.
    RaceMode& rkFirst = MakeMode();
    RaceBike* pkRecorded = rkFirst.CreateBike(Pedalling(0));
    rkFirst.StartClock();
    RunUntil(30.0);
    ASSERT_EQ(pkRecorded->GetOwnRecord()->m_iState, RaceData::Finished);
    // The ride's keys with the times they gave.
    const Wm3::Pointer<RaceData> spkRecord = Pedalling(0, pkRecorded->GetOwnRecord()->m_iTime);
    // Taken over before the next MakeMode deletes the first mode; rkFirst and the bike that came
    // from it are not used after that.
    spkRecord->m_kCheckpointTimes = pkRecorded->GetOwnRecord()->m_kCheckpointTimes;
    const int iFinish = spkRecord->m_iTime;

    RaceMode& rkMode = MakeMode();
    StateRaceReplay kReplay(&rkMode);
    // The records have to be set before the state is entered, because entering it creates the two
    // bikes. The ghost presses its key at step 40 instead of 0, which puts it behind at the first
    // checkpoint.
    kReplay.SetRecords(spkRecord, Pedalling(40));
    rkMode.SetState(&kReplay);
    ASSERT_NE(kReplay.GetBike(), nullptr);
    ASSERT_NE(kReplay.GetGhostBike(), nullptr);
    EXPECT_EQ(rkMode.GetCameraBike(), kReplay.GetBike());
    EXPECT_EQ(rkMode.GetCameraIndex(), RaceMode::CAMERA_REPLAY);
    Wm3::GuiDialog* pkHud = rkMode.GetPlayerHud();
    ASSERT_NE(pkHud, nullptr);
    ASSERT_NE(rkMode.GetMapHud(), nullptr);
    EXPECT_EQ(TextOf(pkHud, "name"), u"Rider");

    // The first checkpoint: the replayed ride leads, then the ghost passes.
    while (kReplay.GetGhostBike()->GetOwnRecord()->m_kCheckpointTimes.GetQuantity() == 0 &&
           rkMode.GetRaceTime() < 30.0)
        rkMode.Update(1.0 / 60.0);
    // The loop ends in the frame that gives the ghost its first time, so both bikes have passed by
    // now. Its limit of 30 s keeps a ghost that never arrives from hanging the test.
    Wm3::GuiDialog* pkPopup = kReplay.GetRanking().GetPopup();
    ASSERT_NE(pkPopup, nullptr);
    EXPECT_EQ(pkPopup->GetID(), "Ranking_First");
    // Negative when the replayed ride was earlier, matching the sign used in the popup.
    const int iDifference = kReplay.GetBike()->GetCheckpointTime(0) - kReplay.GetGhostBike()->GetCheckpointTime(0);
    EXPECT_LT(iDifference, 0);
    EXPECT_EQ(TextOf(pkPopup, "time"), FormatTimeDifference(iDifference));
    EXPECT_EQ(TextOf(pkHud, "position"), u"1");

    // Past the finish the bike rolls on (for a second, then it stops); the
    // clock shows the recorded time.
    RunUntil(iFinish / 1000.0 + 0.8);
    // The ride time goes on while the shown time stands still. Running to 0.8 s past the finish
    // leaves room above the 500 ms asked for and stays within the second in which the bike still
    // rolls.
    EXPECT_GT(kReplay.GetBike()->GetRideTime(), iFinish + 500);
    EXPECT_EQ(TextOf(pkHud, "time"), FormatRaceTime(iFinish, 3));
    EXPECT_EQ(kReplay.GetShownTime(), iFinish);

    // kReplay is a local and is destroyed before the fixture's mode, so the mode has to leave the
    // state here.
    rkMode.SetState(nullptr);
    EXPECT_EQ(rkMode.GetPlayerHud(), nullptr);
    EXPECT_EQ(rkMode.GetMapHud(), nullptr);
}

TEST_F(RaceStates, ThreeSlowFramesPauseTheRaceWithItsDialogAndMenuLeavesForTheMenuMode)
{
    // The game only keeps a plain pointer to this mode, which is why the end of the test clears
    // both the current mode and mpMenuMode before it is destroyed.
    const auto pkMenu = std::make_unique<Wm3::Mode>();
    m_kGame.mpMenuMode = pkMenu.get();
    for (const bool bDeveloper : {false, true})
    {
        SCOPED_TRACE(bDeveloper ? "developer" : "no developer");
        m_kGame.mDeveloper = bDeveloper;
        RaceMode& rkMode = MakeMode();
        rkMode.CreateBike(Pedalling(0));
        rkMode.StartClock();
        rkMode.CreateHuds(false);
        rkMode.Update(1.5);
        rkMode.Update(1.0);  // not slow: the count starts again
        rkMode.Update(1.5);
        rkMode.Update(1.5);
        EXPECT_EQ(rkMode.GetState(), nullptr);
        rkMode.Update(1.5);
        if (bDeveloper)
        {
            EXPECT_EQ(rkMode.GetState(), nullptr);
            EXPECT_FALSE(rkMode.IsPaused());
            // The five frames last 7.0 s together but move the race clock by 2.5 s, which is 0.5 s
            // a frame: a long frame does not count in full.
            EXPECT_DOUBLE_EQ(rkMode.GetRaceTime(), 2.5);
            continue;
        }
        StateRaceBadPerformance* pkStop = rkMode.GetBadPerformanceState();
        ASSERT_EQ(rkMode.GetState(), pkStop);
        EXPECT_TRUE(rkMode.IsPaused());
        EXPECT_EQ(rkMode.GetPlayerHud(), nullptr);
        Wm3::GuiDialog* pkDialog = pkStop->GetDialog();
        ASSERT_NE(pkDialog, nullptr);
        EXPECT_EQ(pkDialog->GetID(), "race_badperformance");
        const double dStopped = rkMode.GetRaceTime();
        rkMode.Update(0.1);
        // Compared exactly, because a paused race adds nothing at all to its clock.
        EXPECT_EQ(rkMode.GetRaceTime(), dStopped);

        Wm3::GuiElement* pkMenuButton = pkDialog->GetElementByID("menu");
        ASSERT_NE(pkMenuButton, nullptr);
        // Acts as a press of the button. The change of mode happens within this call, so no
        // further frame is needed before the checks.
        m_pkGui->NotifyElementAction(pkMenuButton);
        EXPECT_EQ(m_kGame.GetCurrentMode(), pkMenu.get());
        EXPECT_FALSE(m_pkGui->IsOpen(pkDialog));
    }
    m_kGame.SetMode(nullptr);
    m_kGame.mpMenuMode = nullptr;
}

TEST_F(RaceStates, ARaceModePlaysItsMusicAtTheProfilesVolumeAndListensWhileCurrent)
{
    const std::string kProfiles = "<profileconfig active=\"P\"><profile name=\"P\"/></profileconfig>";
    m_kGame.mpProfileConfig = std::make_unique<BxProfileConfig>();
    ASSERT_TRUE(m_kGame.mpProfileConfig->Init(
        Wm3::ParseXmlDocument(kProfiles.data(), kProfiles.size(), "ProfileConfig.xml")));
    m_kGame.mpProfileConfig->SetActive("P");
    ASSERT_NE(m_kGame.GetActiveProfile(), nullptr);
    // Set before MakeMode so that the volume is in place when the race mode starts its music.
    m_kGame.GetActiveProfile()->SetMusicVolume(0.5);
    Wm3::SystemConfigBase kConfig;
    kConfig.SetSelectedOptionString("sound", "SpatialMixer");
    kConfig.SetSelectedOptionString("sounddevice", "2");
    Wm3::SoundSystem kSound(m_kSystem.GetFileIO(), kConfig);
    Sound::SoundRenderer* pkRenderer = m_kSystem.GetSoundRenderer();
    ASSERT_NE(pkRenderer, nullptr);

    RaceMode& rkMode = MakeMode();
    Sound::Channel2d* pkMusic = rkMode.GetMusic();
    ASSERT_NE(pkMusic, nullptr);
    // Playback and listener are looked at after a sound frame has run with the mode current.
    kSound.RunFrame(0.1);
    EXPECT_TRUE(pkMusic->IsPlaying());
    EXPECT_TRUE(pkMusic->IsLooped());
    EXPECT_FLOAT_EQ(pkMusic->GetVolume(), 0.5f);
    EXPECT_EQ(pkRenderer->GetListener(), rkMode.GetListener());
    SoundSignals::Render kRender;
    kRender.Rate = BassLoopbackGetRate();
    // Two values for each of the 4410 frames, one per channel.
    kRender.Frames.resize(2 * 4410);
    ASSERT_TRUE(BassLoopbackRender(kRender.Frames.data(), 4410));
    // The flags above could be right while nothing is heard; a level above 0.001 shows that the
    // mix is not silent.
    EXPECT_GT(kRender.Rms(0), 0.001);

    m_kGame.SetMode(nullptr);
    kSound.RunFrame(0.2);
    EXPECT_FALSE(pkMusic->IsPlaying());
    EXPECT_EQ(pkRenderer->GetListener(), nullptr);
    // The mode and the game's sounds are released while kSound is still alive. Being a local, it
    // is destroyed before the fixture would get to them.
    m_pkMode.reset();
    m_kGame.ReleaseSounds();
    m_kGame.mpProfileConfig.reset();
}

}  // namespace
