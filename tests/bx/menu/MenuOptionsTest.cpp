// The profile list, the player page, the key page and the track selection
// driven as a player drives them.
#include "bx/menu/PasswordHash.h"
#include "bx/menu/StateMenuOptionsControl.h"
#include "bx/menu/StateMenuOptionsPlayer.h"
#include "bx/menu/StateMenuOptionsProfiles.h"
#include "bx/menu/StateMenuTrackSelection.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/gui/GuiButton.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiInput.h"
#include "platform/arbor/gui/GuiRadio.h"
#include "tests/bx/menu/MenuFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a profile file without an active profile, since Start activates the first one. Each
// profile has music at 0.3 and accelerate on key 26 instead of the default 82, so a test can tell
// copied or kept settings from defaults. Names go in unescaped.
std::string Profiles(const std::vector<std::string>& rkNames)
{
    std::string kXml = "<profileconfig>";
    for (const std::string& rkName : rkNames)
        kXml += "<profile name=\"" + rkName + "\"><sound music=\"0.3\"/><keyboard accel=\"26\"/></profile>";
    return kXml + "</profileconfig>";
}

// Reads the active name from the profile configuration rather than from the game's active profile,
// so a test sees whether a change made through the menu or the game arrived there. The name is
// single-byte text.
std::string Active(const MenuFixture& rkMenu)
{
    return std::string(rkMenu.m_kGame.mpProfileConfig->GetActive());
}

TEST(PasswordHash, IsBase64OfSha256OfMd5OfTheUtf8Bytes)
{
    // Values from an independent implementation.
    EXPECT_EQ(u"MtCfH3x7Myi57ATszFPJjOshnLoYKVmB/SfIE2KTeZG=", HashPassword(u""));
    // An ASCII password has the same bytes in UTF-8 as in a single-byte encoding, so this value
    // alone would not show which encoding is hashed.
    EXPECT_EQ(u"46n9VI0TbV/TVM5Gfyw31o0Z76moy7CoF3/ptUeaye0=", HashPassword(u"geheim"));
    // The umlauts take two bytes each in UTF-8 and the euro sign three, so these 9 characters are
    // hashed as 13 bytes. The 32 bytes of the SHA-256 result give 44 Base64 characters, the last
    // one padding.
    EXPECT_EQ(u"u11C/8er+YsRxMG+EC/xKbIp7s9IXRuY/s59F1tvORR=", HashPassword(u"pässwörd€"));
}

TEST(MenuProfiles, ANewProfileNeedsANameThatIsFreeAndStorable)
{
    struct Case
    {
        std::u16string m_kName;
        const char* m_acMessage;  // null: made
    };
    // A storable name fits in single bytes: "Ł" is U+0141 and does not fit, while "ü" is U+00FC
    // and does. "P1" is taken by the second profile, which is not the active one, so the check has
    // to cover the whole list.
    const Case akCases[] = {
        {u"", "message_noemptyfields"},
        {u"P1", "message_profileexists"},
        {u"Łukasz", "message_profilename_letters"},
        {u"Jürgen", nullptr},
    };
    for (const Case& rkCase : akCases)
    {
        MenuFixture kMenu;
        kMenu.Start(Profiles({"P0", "P1"}));
        // The active profile gets a nickname so that the check further down can show that it is
        // not copied into the new profile.
        kMenu.GetProfile()->SetNickname(u"Zweiter");
        kMenu.Fire("options");
        kMenu.Fire("profiles");
        kMenu.Fire("add");
        ASSERT_EQ("profilenew", kMenu.GetTopId());
        kMenu.Type("profile_name", rkCase.m_kName);
        kMenu.Fire("okay");
        if (rkCase.m_acMessage)
        {
            EXPECT_EQ("messagebox", kMenu.GetTopId());
            // The string table has no entries, so the text shown is the message's key and can be
            // compared directly.
            EXPECT_EQ(rkCase.m_acMessage, kMenu.GetSetAscii("messagebox_message"));
            EXPECT_EQ(2, kMenu.m_kGame.mpProfileConfig->GetProfiles());
            // The box closes; the new-profile dialog stays for another name.
            kMenu.Fire("okay");
            EXPECT_EQ("profilenew", kMenu.GetTopId());
            continue;
        }
        // Made from the active profile's settings, without its player data,
        // active at once; the list shows it as active.
        EXPECT_EQ(3, kMenu.m_kGame.mpProfileConfig->GetProfiles());
        // The configuration holds the name in single bytes, with "ü" as 0xFC, although it was
        // typed as UTF-16.
        EXPECT_EQ("J\xfcrgen", Active(kMenu));
        EXPECT_EQ(0.3, kMenu.GetProfile()->GetMusicVolume());
        EXPECT_EQ(26, kMenu.GetProfile()->GetKeyAccel());
        EXPECT_EQ(u"", kMenu.GetProfile()->GetNickname());
        EXPECT_EQ("profilesmenu", kMenu.GetTopId());
        // One open dialog means that the new-profile dialog was closed and not merely covered by
        // the list.
        EXPECT_EQ(1, kMenu.m_pkGui->GetOpenQuantity());
        // The list puts one character in front of the name, which is skipped here.
        EXPECT_EQ(u"Jürgen", kMenu.GetSetText("profilesmenu_active").substr(1));
    }
}

TEST(MenuProfiles, DeletingRemovesTheActiveProfileButNeverTheLast)
{
    struct Case
    {
        std::vector<std::string> m_kProfiles;
        int m_iActive;
        std::vector<std::string> m_kLeft;
        const char* m_acActive;
    };
    // After a deletion the first remaining profile becomes active: with P2 active out of P0, P1
    // and P2, P0 follows and not its neighbour P1. With a single profile the deletion is confirmed
    // in the same way but changes nothing.
    const Case akCases[] = {
        {{"P0", "P1"}, 0, {"P1"}, "P1"},
        {{"P0", "P1", "P2"}, 2, {"P0", "P1"}, "P0"},
        {{"P0"}, 0, {"P0"}, "P0"},
    };
    for (const Case& rkCase : akCases)
    {
        MenuFixture kMenu;
        kMenu.Start(Profiles(rkCase.m_kProfiles));
        // Start made the first profile active; this moves to the one the case deletes. The index
        // must lie within m_kProfiles.
        kMenu.m_kGame.SetActiveProfile(rkCase.m_kProfiles[rkCase.m_iActive].c_str());
        kMenu.Fire("options");
        kMenu.Fire("profiles");
        kMenu.Fire("delete");
        ASSERT_EQ("profiledelete", kMenu.GetTopId());
        // This "delete" is the button of the confirmation dialog; the one before it belongs to the
        // list and only opened that dialog.
        kMenu.Fire("delete");
        std::vector<std::string> kLeft;
        for (int i = 0; i < kMenu.m_kGame.mpProfileConfig->GetProfiles(); ++i)
            kLeft.emplace_back(kMenu.m_kGame.mpProfileConfig->GetProfile(i)->GetId());
        // Comparing the whole list also catches a deletion that removes the wrong profile or
        // changes the order.
        EXPECT_EQ(rkCase.m_kLeft, kLeft);
        EXPECT_EQ(rkCase.m_acActive, Active(kMenu));
        EXPECT_EQ("profilesmenu", kMenu.GetTopId());
        EXPECT_EQ(1, kMenu.m_pkGui->GetOpenQuantity());
    }
}

TEST(MenuPlayer, NicknamePasswordAndGenderReachTheProfile)
{
    // The profile keeps the hash and never the typed text, so the cases compare hashes.
    const std::u16string kOldHash = HashPassword(u"alt");
    struct Case
    {
        const char* m_acWhat;
        std::u16string m_kNickname;  // empty: left alone
        bool m_bTouchPassword;
        std::u16string m_kPassword;
        std::u16string m_kHash;
    };
    // The password field alone cannot tell "left alone" from "emptied", and both keep the old
    // hash. A changed nickname drops the hash even though the password field was not touched.
    const Case akCases[] = {
        {"untouched", u"", false, u"", kOldHash},
        {"a new password", u"", true, u"geheim", HashPassword(u"geheim")},
        {"a password typed and deleted keeps the stored one", u"", true, u"", kOldHash},
        {"a new nickname clears the hash", u"Zoë", false, u"", u""},
    };
    for (const Case& rkCase : akCases)
    {
        MenuFixture kMenu;
        kMenu.Start(Profiles({"P0"}));
        kMenu.GetProfile()->SetPassword(kOldHash);
        kMenu.GetProfile()->SetNickname(u"Rider");
        kMenu.Fire("options");
        kMenu.Fire("player");
        ASSERT_EQ("optionsplayer", kMenu.GetTopId());
        EXPECT_EQ(u"Rider", kMenu.GetTop()->Find<Wm3::GuiInput>("nickname")->GetText());
        // The field opens empty although a password is stored, because the text cannot be
        // recovered from its hash.
        EXPECT_EQ(u"", kMenu.GetTop()->Find<Wm3::GuiInput>("password")->GetText());
        if (!rkCase.m_kNickname.empty())
            kMenu.Type("nickname", rkCase.m_kNickname);
        if (rkCase.m_bTouchPassword)
        {
            // For the emptied field one letter is typed and taken back with Backspace, so the
            // input has been edited but ends up without text.
            kMenu.Type("password", rkCase.m_kPassword.empty() ? u"x" : rkCase.m_kPassword);
            if (rkCase.m_kPassword.empty())
                kMenu.Key(0, Wm3::KEY_BACKSPACE, true);
        }
        kMenu.Fire("female");
        kMenu.Fire("back");
        EXPECT_EQ("optionsmenu", kMenu.GetTopId()) << rkCase.m_acWhat;
        // The profile is read only after "back" has closed the page.
        EXPECT_EQ(rkCase.m_kHash, kMenu.GetProfile()->GetPassword()) << rkCase.m_acWhat;
        EXPECT_EQ(1, kMenu.GetProfile()->GetGender());
        if (!rkCase.m_kNickname.empty())
        {
            // The typed text was appended to the nickname already in the field, so "Rider" and
            // "Zoë" become "RiderZoë".
            EXPECT_EQ(u"RiderZoë", kMenu.GetProfile()->GetNickname());
        }
    }
}

TEST(MenuPlayer, BackReturnsToWhereThePageWasOpenedFrom)
{
    MenuFixture kMenu;
    // Edition 2 is offline, so "play" leads straight to the track selection.
    kMenu.Start(Profiles({"P0"}), 2);
    // A gender of 1 has to show up as the selected "female" button, the reverse of the path by
    // which that button writes 1 to the profile.
    kMenu.GetProfile()->SetGender(1);
    kMenu.Fire("play");
    ASSERT_EQ("trackselection", kMenu.GetTopId());
    kMenu.Fire("player");
    EXPECT_TRUE(kMenu.GetTop()->Find<Wm3::GuiRadio>("female")->IsSelected());
    kMenu.Fire("back");
    EXPECT_EQ("trackselection", kMenu.GetTopId());
    // This leaves the track selection for the main menu. The same page is then opened from the
    // options in the same session, so a return target remembered from the first visit would be
    // noticed.
    kMenu.Fire("back");
    kMenu.Fire("options");
    kMenu.Fire("player");
    kMenu.Fire("back");
    EXPECT_EQ("optionsmenu", kMenu.GetTopId());
}

class MenuKeys : public ::testing::Test
{
protected:
    // A fatal failure here, also one inside Start or Fire, keeps GoogleTest from running the test
    // body.
    void SetUp() override
    {
        m_kMenu.Start(Profiles({"P0"}));
        m_kMenu.Fire("options");
        m_kMenu.Fire("control");
        ASSERT_EQ("optionscontrol", m_kMenu.GetTopId());
    }
    // Asks the menu state for the key's name, which the tests compare with the text on the button
    // itself.
    std::u16string Shown(const char* acButton)
    {
        return m_kMenu.m_pkMenu->mpOptionsControl->GetKeyName(acButton);
    }
    // Presses the key button and lets the capture box open.
    void Capture(const char* acButton)
    {
        m_kMenu.Fire(acButton);
        ASSERT_EQ("monolog", m_kMenu.GetTopId());
        // Keys posted after this frame meet a box that has already run once. Without it a press
        // could coincide with the opening, which has its own test below.
        m_kMenu.Frame();
    }
    MenuFixture m_kMenu;
};

TEST_F(MenuKeys, TheFirstKeyDownBecomesTheBindingAndEscapeKeepsTheOldOne)
{
    struct Press
    {
        int m_iDevice, m_iKeyCode;
    };
    struct Case
    {
        const char* m_acButton;
        std::vector<Press> m_kDown;
        // The expected key number, or -1 if the binding must stay as it was.
        int m_iBinding;
    };
    // Keyboard key numbers are HID usages: 4 'A', 29 'Z', 26 'W'; mouse
    // buttons are device 1.
    const Case akCases[] = {
        {"key_accel", {{0, Wm3::KEY_A + 25}}, 29},
        {"key_left", {{1, Wm3::KEY_MOUSE_LEFT}}, 257},
        {"key_jump", {{1, Wm3::KEY_MOUSE_RIGHT}, {0, Wm3::KEY_A + 22}}, 26},
        {"key_accel", {{0, Wm3::KEY_A + 22}, {0, Wm3::KEY_A}}, 4},
        {"key_right", {{0, Wm3::KEY_ESCAPE}}, -1},
    };
    for (const Case& rkCase : akCases)
    {
        // The cases share one menu and one profile, so bindings carry over: "key_accel" is 29
        // after the first case and becomes 4 in the fourth.
        BxProfile* pkProfile = m_kMenu.GetProfile();
        // Turns the button's name into the index GetBinding takes. A name in the table must match
        // an entry of BUTTONS exactly, otherwise the index is -1.
        const int iButton = [&rkCase] {
            for (int i = 0; i < StateMenuOptionsControl::BINDINGS; ++i)
                if (std::string(StateMenuOptionsControl::BUTTONS[i]) == rkCase.m_acButton)
                    return i;
            return -1;
        }();
        const int iBefore = StateMenuOptionsControl::GetBinding(*pkProfile, iButton);
        const std::u16string kShownBefore = Shown(rkCase.m_acButton);
        Capture(rkCase.m_acButton);
        for (const Press& rkPress : rkCase.m_kDown)
            m_kMenu.Key(rkPress.m_iDevice, rkPress.m_iKeyCode, true);
        // The frame runs while the keys are still down. Released before it, they might never be
        // seen as held by the box.
        m_kMenu.Frame();
        for (const Press& rkPress : rkCase.m_kDown)
            m_kMenu.Key(rkPress.m_iDevice, rkPress.m_iKeyCode, false);
        // Escape too closes only the capture box; the key page beneath it stays open.
        EXPECT_EQ("optionscontrol", m_kMenu.GetTopId()) << rkCase.m_acButton;
        const int iExpected = rkCase.m_iBinding < 0 ? iBefore : rkCase.m_iBinding;
        EXPECT_EQ(iExpected, StateMenuOptionsControl::GetBinding(*pkProfile, iButton)) << rkCase.m_acButton;
        const std::u16string kShown = Shown(rkCase.m_acButton);
        // The binding may be right while the button still shows the old name, so both are
        // compared.
        EXPECT_EQ(kShown, m_kMenu.GetTop()->Find<Wm3::GuiButton>(rkCase.m_acButton)->GetText());
        if (rkCase.m_iBinding < 0)
        {
            EXPECT_EQ(kShownBefore, kShown);
        }
    }
}

TEST_F(MenuKeys, AKeyHeldAsTheBoxOpensCountsOnlyWhenPressedAgain)
{
    // Return pressed on the button and still held.
    m_kMenu.GetTop()->GetElementByID("key_camera")->SetFocus();
    // Fire would release Return at once, so the press is posted by hand and the key stays down.
    m_kMenu.Key(0, Wm3::KEY_RETURN, true);
    m_kMenu.Frame();
    // A second frame with the key still held shows that the box does not take it after a delay
    // either.
    m_kMenu.Frame();
    EXPECT_EQ("monolog", m_kMenu.GetTopId());
    m_kMenu.Key(0, Wm3::KEY_RETURN, false);
    // A frame with the key up lets the box see the release; only then does the next Return count
    // as a new press.
    m_kMenu.Frame();
    m_kMenu.Key(0, Wm3::KEY_RETURN, true);
    m_kMenu.Frame();
    EXPECT_EQ("optionscontrol", m_kMenu.GetTopId());
    // 40 is the HID usage of Return, so the key that opened the box can itself be bound.
    EXPECT_EQ(40, m_kMenu.GetProfile()->GetKeyCamera());
}

TEST_F(MenuKeys, TwoActionsMayShareAKeyAndResetRestoresTheDefaults)
{
    Capture("key_left");
    m_kMenu.Key(0, Wm3::KEY_SPACE, true);
    m_kMenu.Frame();
    m_kMenu.Key(0, Wm3::KEY_SPACE, false);
    // Space is the default for jumping, and binding it to "left" neither moves nor clears that
    // binding.
    EXPECT_EQ(m_kMenu.GetProfile()->GetKeyJump(), m_kMenu.GetProfile()->GetKeyLeft());
    m_kMenu.Fire("reset");
    // 80 and 82 are the HID usages of the left and up arrows. Before the reset "left" was Space
    // and "accelerate" 26 from the profile file, so both values really change.
    EXPECT_EQ(80, m_kMenu.GetProfile()->GetKeyLeft());
    EXPECT_EQ(82, m_kMenu.GetProfile()->GetKeyAccel());
    EXPECT_EQ(u"Up", m_kMenu.GetTop()->Find<Wm3::GuiButton>("key_accel")->GetText());
    EXPECT_EQ(1, m_kMenu.m_pkGui->GetOpenQuantity());
}

TEST(MenuKeysFile, AnUnreadableBindingShowsItsDefaultAndTheRestIsKept)
{
    MenuFixture kMenu;
    // Each attribute is judged by itself. "4" is readable and gives A, "fast" is no number, and
    // "1e99" is a number far too large for a key; the last two fall back to Up and Space. In the
    // same way the unreadable music volume gets its default while the global volume of 0.5 is
    // kept.
    kMenu.Start("<profileconfig><profile name=\"P0\"><keyboard left=\"4\" accel=\"fast\" jump=\"1e99\"/>"
                "<sound music=\"loud\" global=\"0.5\"/></profile></profileconfig>");
    kMenu.Fire("options");
    kMenu.Fire("control");
    Wm3::GuiDialog* pkPage = kMenu.GetTop();
    EXPECT_EQ(u"A", pkPage->Find<Wm3::GuiButton>("key_left")->GetText());
    EXPECT_EQ(u"Up", pkPage->Find<Wm3::GuiButton>("key_accel")->GetText());
    EXPECT_EQ(u"Space", pkPage->Find<Wm3::GuiButton>("key_jump")->GetText());
    EXPECT_EQ(BxProfile::DEFAULT_VOLUME, kMenu.GetProfile()->GetMusicVolume());
    EXPECT_EQ(0.5, kMenu.GetProfile()->GetGlobalVolume());
}

TEST(MenuTracks, OnlyConfiguredTracksWithASceneCanBeChosen)
{
    // Tracks: 1 forest, 2 nowhere (no scene), 3 quarry, then 4 valley, which
    // is beyond the three buttons.
    const std::string kOnlyForest = MenuFixture::AppConfig({{1, "forest"}, {2, "nowhere"}, {3, "nowhere2"}});
    // Only two tracks are configured, so the third button has no track at all and must be ghosted
    // as well.
    const std::string kNone = MenuFixture::AppConfig({{7, "nowhere"}, {8, "nowhere2"}});
    const std::string kThree = MenuFixture::AppConfig({{1, "forest"}, {2, "quarry"}, {3, "valley"}});
    struct Case
    {
        std::string m_kConfig;
        // The selection is a position counted from 0, not a track id: 2 means the button "track2",
        // which is "valley" with id 3 in kThree.
        int m_iStored;
        std::vector<bool> m_kGhosted;
        int m_iSelected;  // the stored and shown selection, -1 none shown
    };
    // A stored choice that cannot be used falls back to the first usable track: 1 points at
    // "nowhere" and 5 lies past the end, and both become 0. A usable 2 is kept.
    const Case akCases[] = {
        {kOnlyForest, 1, {false, true, true}, 0},
        {kNone, 1, {true, true, true}, -1},
        {kThree, 5, {false, false, false}, 0},
        {kThree, 2, {false, false, false}, 2},
        {MenuFixture::AppConfig(MenuFixture::DEMO_TRACKS), 1, {false, true, false}, 0},
    };
    for (const Case& rkCase : akCases)
    {
        MenuFixture kMenu;
        kMenu.Start(Profiles({"P0"}), 2, rkCase.m_kConfig);
        // Set before "play", because the page checks the stored choice when it opens.
        kMenu.GetProfile()->SetSelectedTrack(rkCase.m_iStored);
        kMenu.Fire("play");
        ASSERT_EQ("trackselection", kMenu.GetTopId());
        for (int k = 0; k < 3; ++k)
        {
            auto* pkButton = kMenu.GetTop()->Find<Wm3::GuiButton>(("track" + std::to_string(k)).c_str());
            EXPECT_EQ(rkCase.m_kGhosted[k], pkButton->IsGhosted()) << k;
            EXPECT_EQ(k == rkCase.m_iSelected, pkButton->IsSelected()) << k;
        }
        // With no usable track there is nothing to fall back to, so the stored value must remain
        // untouched.
        EXPECT_EQ(rkCase.m_iSelected < 0 ? rkCase.m_iStored : rkCase.m_iSelected,
                  kMenu.GetProfile()->GetSelectedTrack());
        EXPECT_TRUE(kMenu.GetTop()->GetElementByID("race")->HasFocus());
    }
}

TEST(MenuTracks, AnUnavailableTrackIsRefusedWithAMessage)
{
    MenuFixture kMenu;
    kMenu.Start(Profiles({"P0"}), 2);
    kMenu.Fire("play");
    // The third button stands for "quarry", which has a scene; the refused choice below must leave
    // this one in place.
    kMenu.Fire("track2");
    EXPECT_EQ(2, kMenu.GetProfile()->GetSelectedTrack());
    // A ghosted button cannot take the focus: the player's click reaches it
    // only through the GUI's action, as here.
    kMenu.GetTop()->Find<Wm3::GuiButton>("track1")->SetGhosted(false);
    // With the button no longer ghosted, Fire can focus it, and the refusal has to come from the
    // menu state itself.
    kMenu.Fire("track1");
    EXPECT_EQ("messagebox", kMenu.GetTopId());
    EXPECT_EQ(2, kMenu.GetProfile()->GetSelectedTrack());
    kMenu.Fire("okay");
    EXPECT_EQ("trackselection", kMenu.GetTopId());
    // The refused press must not leave its mark on the buttons: the display still agrees with the
    // stored 2.
    EXPECT_TRUE(kMenu.GetTop()->Find<Wm3::GuiButton>("track2")->IsSelected());
    EXPECT_FALSE(kMenu.GetTop()->Find<Wm3::GuiButton>("track1")->IsSelected());
    // A stored choice that lost its scene is refused at "race" too.
    kMenu.GetProfile()->SetSelectedTrack(1);
    kMenu.Fire("race");
    EXPECT_EQ("messagebox", kMenu.GetTopId());
}

}  // namespace
