// The menu's pages driven as a player drives them: buttons fired with
// Return, text typed, keys held; the dialogs shown, the states reached and
// the profile written are checked.
#include "bx/menu/StateMenuCredits.h"
#include "bx/menu/StateMenuHelp.h"
#include "bx/menu/StateMenuLoading.h"
#include "bx/menu/StateMenuMain.h"
#include "bx/menu/StateMenuOptions.h"
#include "bx/menu/StateMenuPlay.h"
#include "bx/menu/StateMenuTrackSelection.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/bass/BassLoopback.h"
#include "tests/bx/menu/MenuFixture.h"
#include "tests/support/SoundSignals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One profile without player or sound settings; tests that need a particular volume or
// registration pass their own XML or set it on the loaded profile.
const std::string kOneProfile = "<profileconfig><profile name=\"P0\"/></profileconfig>";

TEST(MenuRouting, PlayGoesToThePlayMenuOnlyInAnEditionWithOnlineModes)
{
    struct Case
    {
        int m_iEdition;
        const char* m_acDialog;
    };
    // Edition 9 is not configured: it counts as online.
    for (const Case& rkCase : {Case{1, "playmenu"}, Case{2, "trackselection"}, Case{9, "playmenu"}})
    {
        // A fresh fixture for each edition, so that no race type or open dialog carries over from
        // the previous case.
        MenuFixture kMenu;
        kMenu.Start(kOneProfile, rkCase.m_iEdition);
        // Starts from another race type, so that Training found later proves "play" itself set it:
        // edition 2 fires nothing in between.
        kMenu.m_pkMenu->mRaceType = MenuMode::Qualifying;
        kMenu.Fire("play");
        EXPECT_EQ(rkCase.m_acDialog, kMenu.GetTopId()) << rkCase.m_iEdition;
        // Edition 2 is already at the track selection here; the others reach it through one more
        // button of the play menu.
        if (rkCase.m_iEdition != 2)
            kMenu.Fire("training");
        EXPECT_EQ("trackselection", kMenu.GetTopId());
        if (rkCase.m_iEdition == 2)
        {
            EXPECT_EQ(MenuMode::Training, kMenu.m_pkMenu->mRaceType);
        }
        // Back from the track selection goes where "play" came from.
        kMenu.Fire("back");
        EXPECT_EQ(rkCase.m_iEdition == 2 ? "mainmenu" : "playmenu", kMenu.GetTopId());
    }
}

TEST(MenuRouting, QualifyAndChallengeGoThroughUpdateCheckOrLoginAsTheGameKnowsTheVersion)
{
    struct Case
    {
        bool m_bDeveloper;
        const char* m_acHash;
        bool m_bRegistered;
        const char* m_acButton;
        const char* m_acState;
        int m_iRaceType;
    };
    const char* acHash = "0123456789abcdef0123456789abcdef";
    // The rows show the order of the decision. Without a hash and without the developer flag the
    // updater comes first, whatever the registration. With either of them, registration decides:
    // unregistered goes to login, registered goes straight to the online state of the button. So
    // {false, acHash, false, "qualify"} stops at login.
    const Case akCases[] = {
        {false, "", true, "qualify", "updater", 1},
        {false, "", false, "challenge", "updater", 2},
        {true, "", false, "challenge", "login", 2},
        {false, acHash, false, "qualify", "login", 1},
        {false, acHash, true, "qualify", "qualifying", 1},
        {true, "", true, "challenge", "tournament", 2},
    };
    for (const Case& rkCase : akCases)
    {
        MenuFixture kMenu;
        kMenu.Start(kOneProfile);
        // Stand-ins for the online states, told apart by their objects.
        MenuMode& rkMode = *kMenu.m_pkMenu;
        rkMode.mpUpdater = std::make_unique<StateMenuMode>(&rkMode);
        rkMode.mpLogin = std::make_unique<StateMenuMode>(&rkMode);
        rkMode.mpStartQualifying = std::make_unique<StateMenuMode>(&rkMode);
        rkMode.mpStartTournament = std::make_unique<StateMenuMode>(&rkMode);
        // Borrowed pointers into the mode's unique_ptrs: the list has to be built after the four
        // assignments, and it holds only while those objects stay in place.
        const std::vector<std::pair<std::string, Wm3::ModeState*>> kStates = {
            {"updater", rkMode.mpUpdater.get()},
            {"login", rkMode.mpLogin.get()},
            {"qualifying", rkMode.mpStartQualifying.get()},
            {"tournament", rkMode.mpStartTournament.get()}};
        kMenu.m_kGame.mDeveloper = rkCase.m_bDeveloper;
        kMenu.m_kGame.mVersionHash = rkCase.m_acHash;
        kMenu.GetProfile()->SetRegistered(rkCase.m_bRegistered);
        kMenu.Fire("play");
        kMenu.Fire(rkCase.m_acButton);
        // Stays "none" when the menu reached none of the four states, which gives a readable
        // failure instead of two addresses.
        std::string kReached = "none";
        for (const auto& rkState : kStates)
        {
            if (kMenu.GetState() == rkState.second)
                kReached = rkState.first;
        }
        EXPECT_EQ(rkCase.m_acState, kReached) << rkCase.m_bDeveloper << rkCase.m_acHash << rkCase.m_bRegistered;
        // Checked for the updater and login rows too: the button's choice must already be stored
        // when a detour comes first, so "challenge" gives 2 even at login.
        EXPECT_EQ(rkCase.m_iRaceType, rkMode.mRaceType);
    }
}

TEST(MenuRouting, AnOnlineStateThisBuildLacksKeepsThePlayMenu)
{
    MenuFixture kMenu;
    kMenu.Start(kOneProfile);
    kMenu.Fire("play");
    // Nothing was put into the mode's online states here, unlike in the routing test above, so the
    // button has no state to enter and must leave both state and dialog as they were.
    kMenu.Fire("qualify");
    EXPECT_EQ(kMenu.m_pkMenu->mpPlay.get(), kMenu.GetState());
    EXPECT_EQ("playmenu", kMenu.GetTopId());
}

TEST(MenuHelp, PagesTurnWithNextAndBackAndLeaveAtEitherEnd)
{
    struct Case
    {
        std::vector<const char*> m_kButtons;
        int m_iPage;  // -1: back in the main menu
    };
    // Pages run from 0 to 2, and a step beyond either end leaves the help. The last row walks 0,
    // 1, 2, 1, 0 and then out, which shows that "back" retraces the pages before it leaves.
    const Case akCases[] = {
        {{}, 0},
        {{"back"}, -1},
        {{"next"}, 1},
        {{"next", "next"}, 2},
        {{"next", "next", "next"}, -1},
        {{"next", "back"}, 0},
        {{"next", "next", "back", "back", "back"}, -1},
    };
    for (const Case& rkCase : akCases)
    {
        MenuFixture kMenu;
        kMenu.Start(kOneProfile);
        kMenu.Fire("help");
        for (const char* acButton : rkCase.m_kButtons)
            kMenu.Fire(acButton);
        kMenu.Frame();
        if (rkCase.m_iPage < 0)
        {
            EXPECT_EQ(kMenu.m_pkMenu->mpMain.get(), kMenu.GetState());
            EXPECT_EQ("mainmenu", kMenu.GetTopId());
            continue;
        }
        EXPECT_EQ(rkCase.m_iPage, kMenu.m_pkMenu->mpHelp->GetPage());
        // The message is set by a name made from the page number, so page 2 must have asked for
        // "help_page2"; a page count that moved without its text would fail here.
        EXPECT_EQ("help_page" + std::to_string(rkCase.m_iPage), kMenu.GetSetAscii("help_message"));
        // One help dialog open, with the focus on "next".
        EXPECT_EQ(1, kMenu.m_pkGui->GetOpenQuantity());
        EXPECT_TRUE(kMenu.GetTop()->GetElementByID("next")->HasFocus());
    }
}

TEST(MenuCredits, EndWithAKeyPressOrWhenTheyHaveScrolledBy)
{
    MenuFixture kMenu;
    kMenu.Start(kOneProfile);
    kMenu.Fire("credits");
    ASSERT_EQ("credits", kMenu.GetTopId());
    // A release or a repeat does not end them; a press does.
    kMenu.m_kSystem.PostEvent(Wm3::KeyEvent(0, Wm3::KEY_A, u'a', true));
    kMenu.m_kSystem.PostEvent(Wm3::KeyEvent(0, Wm3::KEY_A, u'a', false, Wm3::KeyEvent::KIND_REPEAT));
    kMenu.Frame();
    EXPECT_EQ(kMenu.m_pkMenu->mpCredits.get(), kMenu.GetState());
    // The flag of Key means pressed, the reverse of KeyEvent's fourth argument above, where true
    // is a release.
    kMenu.Key(0, Wm3::KEY_A, true);
    EXPECT_EQ(kMenu.m_pkMenu->mpMain.get(), kMenu.GetState());

    // Lets go of the key in the main menu, so that the second run of the credits does not begin
    // with it held.
    kMenu.Key(0, Wm3::KEY_A, false);
    kMenu.Fire("credits");
    // The dialog scrolls for its 20 s.
    for (int i = 0; i < 390; ++i)
        kMenu.Frame();
    // The end has to fall between 390 and 410 frames. For 20 s that is about 0.05 s a frame, with
    // some ten frames of slack on either side.
    EXPECT_EQ(kMenu.m_pkMenu->mpCredits.get(), kMenu.GetState());
    for (int i = 0; i < 20; ++i)
        kMenu.Frame();
    EXPECT_EQ(kMenu.m_pkMenu->mpMain.get(), kMenu.GetState());
}

TEST(MenuMode, EveryActivationStartsLoadingAndEndsInTheMainMenu)
{
    MenuFixture kMenu;
    kMenu.Start(kOneProfile);
    // Leaves the mode from a page other than the main menu, so that coming back to "mainmenu"
    // cannot be the old page simply resumed.
    kMenu.Fire("options");
    kMenu.m_kGame.SetMode(nullptr);
    EXPECT_EQ(0, kMenu.m_pkGui->GetOpenQuantity());
    kMenu.m_kGame.SetMode(kMenu.m_pkMenu);
    // Loading must be the state as soon as the mode is set, before any frame has run.
    EXPECT_EQ(static_cast<Wm3::ModeState*>(kMenu.m_pkMenu->mpLoading.get()), kMenu.GetState());
    for (int i = 0; i < 5; ++i)
        kMenu.Frame();
    EXPECT_EQ("mainmenu", kMenu.GetTopId());
    EXPECT_NE(nullptr, kMenu.m_pkMenu->mpBackground);
}

// The music through the audio library's loopback device: one looped channel
// for the mode's life, at the profile's music volume, which the sound page's
// slider changes at once; stopped while the mode is left.
TEST(MenuMode, TheMusicLoopsOnOneChannelAtTheProfilesVolume)
{
    MenuFixture kMenu;
    // Sound is set up before the menu starts, since the music channel is expected to exist right
    // after Start.
    kMenu.StartSound();
    kMenu.Start("<profileconfig><profile name=\"P0\"><sound music=\"0.6\"/></profile></profileconfig>");
    // A counted reference of the test's own: it keeps the channel alive while the mode is left,
    // and the comparison at the end can then tell the same channel from a new one.
    const Wm3::Pointer<Sound::Channel2d> spkMusic = kMenu.m_pkMenu->mpMusicChannel;
    ASSERT_NE(nullptr, spkMusic);
    EXPECT_TRUE(spkMusic->IsLooped());
    EXPECT_FLOAT_EQ(0.6f, spkMusic->GetVolume());
    // Runs one menu frame, renders 0.2 s of stereo and returns the RMS of both sides added up. At
    // a rate of 44100 that is 8820 frames, or 17640 samples. The check inside is an EXPECT because
    // an ASSERT cannot return from a lambda that yields a value.
    const auto Heard = [&kMenu] {
        SoundSignals::Render kRender;
        kRender.Rate = BassLoopbackGetRate();
        kRender.Frames.resize(2 * static_cast<size_t>(kRender.Rate / 5));
        kMenu.Frame();
        EXPECT_TRUE(BassLoopbackRender(kRender.Frames.data(), kRender.GetFrameQuantity()));
        return kRender.Rms(0) + kRender.Rms(1);
    };
    const double dPlaying = Heard();
    EXPECT_GT(dPlaying, 0.01);

    kMenu.Fire("options");
    kMenu.Fire("sound");
    // The arrow keys act on the focused element, so the slider needs the focus first.
    kMenu.GetTop()->GetElementByID("music")->SetFocus();
    for (int i = 0; i < 20; ++i)
        kMenu.Key(0, Wm3::KEY_LEFT, true);
    // The renderer applies volumes at its ticks, 0.2 s apart.
    const auto Tick = [&kMenu] {
        // Five frames of about 0.05 s make 0.25 s, enough to pass one tick.
        for (int i = 0; i < 5; ++i)
            kMenu.Frame();
    };
    Tick();
    EXPECT_FLOAT_EQ(0.0f, spkMusic->GetVolume());
    // The first render after the change still fades out what was mixed.
    Heard();
    // Silence is measured against the level heard earlier, not against zero: a level of 0.05
    // before would allow less than 0.001 now.
    EXPECT_LT(Heard(), dPlaying / 50.0);
    kMenu.Fire("reset");
    Tick();
    // Reset goes to the built-in default, not back to the 0.6 the profile was loaded with.
    EXPECT_FLOAT_EQ(static_cast<float>(BxProfile::DEFAULT_VOLUME), spkMusic->GetVolume());

    // Left and entered again: the same channel plays again.
    kMenu.m_kGame.SetMode(nullptr);
    // The request changes at once, so no tick or render is needed before it is checked.
    EXPECT_EQ(Sound::Channel::RequestStop, spkMusic->GetRequest());
    kMenu.m_kGame.SetMode(kMenu.m_pkMenu);
    EXPECT_EQ(spkMusic, kMenu.m_pkMenu->mpMusicChannel);
    EXPECT_EQ(Sound::Channel::RequestPlay, spkMusic->GetRequest());
}

TEST(MenuMode, TheStatesNameTheirTypes)
{
    MenuFixture kMenu;
    kMenu.Start(kOneProfile);
    MenuMode& rkMode = *kMenu.m_pkMenu;
    // GetType is called through the objects, so the names checked are those the live states
    // report.
    const std::vector<std::pair<const Wm3::Rtti*, const char*>> kTypes = {
        {&rkMode.mpLoading->GetType(), "Wm3.StateMenuLoading"},
        {&rkMode.mpMain->GetType(), "Wm3.StateMenuMain"},
        {&rkMode.mpHelp->GetType(), "Wm3.StateMenuHelp"},
        {&rkMode.mpTrackSelection->GetType(), "Wm3.StateMenuTrackSelection"}};
    for (const auto& rkType : kTypes)
    {
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(rkType.second, rkType.first->GetName());
        EXPECT_TRUE(rkType.first->IsDerived(StateMenuMode::TYPE)) << rkType.second;
    }
}

}  // namespace
