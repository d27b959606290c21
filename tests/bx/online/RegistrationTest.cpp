// The account registration in the game's menus (started in-process,
// headless) against the local game server.
#include "bx/app/BxProfile.h"
#include "bx/app/ProfileRegistrationMenu.h"
#include "bx/menu/MenuMode.h"
#include "bx/menu/PasswordHash.h"
#include "bx/menu/StateMenuOptionsPlayer.h"
#include "bx/menu/StateMenuRegistration.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiInput.h"
#include "platform/arbor/gui/GuiButton.h"
#include "platform/arbor/gui/GuiSystem.h"
#include "platform/arbor/gui/GuiText.h"
#include "tests/bx/online/OnlineGame.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/RiderAccount.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <string>

namespace {

using Fields = std::map<std::string, std::u16string>;

// The keys are the ids of the form's inputs, so one map serves both to fill the form and to
// compare what it shows. The gender is not among them, being a radio that Fill presses.
Fields ValidFields(const std::u16string& rkNick)
{
    return {{"registration_nickname", rkNick},          {"registration_password", u"geheim7"},
            {"registration_confirm", u"geheim7"},       {"registration_email", RiderAccount::EmailOf(rkNick)},
            {"registration_name", u"Dora"},             {"registration_surname", u"Dünn"},
            {"registration_birthyear", u"1991"},        {"registration_zip", u"8010"}};
}

// From the main menu through the player options and the terms to the form.
void OpenForm(OnlineGame& rkGame)
{
    ASSERT_TRUE(rkGame.Through(
        {{"options", "optionsmenu"}, {"player", "optionsplayer"}, {"register", "agb"}, {"accept", "registration"}}));
}

// Types in the map's key order, not the form's. OnlineGame::Type clears an input before typing, so
// this also works on a form that already holds text. The form has to be the top dialog.
void Fill(OnlineGame& rkGame, const Fields& rkFields)
{
    for (const auto& [rkId, rkText] : rkFields)
        rkGame.Type(rkId.c_str(), rkText);
    rkGame.Press("registration_female");
}

// What the form shows in its inputs.
Fields Shown(OnlineGame& rkGame)
{
    // ValidFields is called for its keys alone. The result has the same keys as a filled map, so
    // the tests compare the two with one EXPECT_EQ, which expects the password inputs to give back
    // the typed text too.
    Fields kShown;
    for (const auto& rkEntry : ValidFields(u""))
        kShown[rkEntry.first] = rkGame.TopText(rkEntry.first.c_str());
    return kShown;
}

}  // namespace

TEST(Registration, AValidFormCreatesTheAccountAndOkayReturnsToThePlayerOptions)
{
    LocalGameServer kServer;
    ASSERT_TRUE(kServer.Ready());
    OnlineGame kGame(kServer.GetPort());
    // An ASSERT inside the constructor's start-up returns only from the function it stands in, so
    // the test has to ask for the failure and stop here itself.
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    OpenForm(kGame);
    const Fields kFields = ValidFields(u"Dora");

    // A local check first: nothing is sent, the form keeps what was typed.
    Fields kShort = kFields;
    kShort["registration_nickname"] = u"Do";
    Fill(kGame, kShort);
    kGame.Press("send");
    ASSERT_TRUE(kGame.RunUntilDialog("messagebox"));
    EXPECT_EQ(u"Please choose a nickname.", kGame.TopText("message"));
    kGame.Press("okay");
    ASSERT_TRUE(kGame.RunUntilDialog("registration"));
    EXPECT_EQ(kShort, Shown(kGame));
    EXPECT_EQ(0, kServer.Count("users"));

    // Only the nickname is typed again. The rest, including the gender that Shown does not read,
    // has to survive the message box, or the second "send" would fail a local check.
    kGame.Type("registration_nickname", u"Dora");
    kGame.Press("send");
    ASSERT_TRUE(kGame.RunUntil([&] { return kGame.TopId() == "messagebox"; }));
    EXPECT_EQ(u"You are registered. Welcome, Dora!", kGame.TopText("message"));
    EXPECT_EQ(1, kServer.Count("users"));
    BxProfile& rkProfile = kGame.Profile();
    EXPECT_EQ(u"Dora", rkProfile.GetNickname());
    // The profile holds the hash of the password, not its text. The gender 1 below comes from the
    // "registration_female" radio that Fill pressed.
    EXPECT_EQ(HashPassword(u"geheim7"), rkProfile.GetPassword());
    EXPECT_EQ(1, rkProfile.GetGender());
    EXPECT_TRUE(rkProfile.IsRegistered());
    kGame.Press("okay");
    EXPECT_TRUE(kGame.RunUntilState(kGame.Menu().mpOptionsPlayer.get()));
}

TEST(Registration, EachFieldTheServerRefusesIsMarkedOnAFormThatKeepsWhatWasTyped)
{
    struct Case
    {
        const char* Field;  // the input changed, or null for none
        std::u16string Value;
        std::vector<std::string> Server;
        std::u16string Message;
        const char* Label;
        const char* Focus;  // null: no input takes the focus
    };
    // The e-mail address of "Taken" in capitals.
    std::u16string kTakenEmail = RiderAccount::EmailOf(u"Taken");
    // Shifts only the letters a to z, so "e" becomes "E" while "@" and "." stay. The form is sent
    // with the nickname "Eva", which leaves the address as the only clash with "Taken": the server
    // has to match it regardless of case.
    for (char16_t& c : kTakenEmail)
        c = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
    // A row either changes one input, which the server then judges itself, or starts the server
    // with "--fail" so that it refuses valid fields with the given code. A changed value has to
    // pass the form's local checks to get that far: "12ab" is no year, but it has four characters
    // as "1991" has.
    const Case akCases[] = {
        // The nickname "Taken" exists already.
        {"registration_nickname", u"Taken", {}, u"The game server refused the nickname.", "nickname",
         "registration_nickname"},
        {"registration_nickname", u"A,b,c", {}, u"The game server refused the nickname.", "nickname",
         "registration_nickname"},
        {"registration_email", kTakenEmail, {}, u"The game server refused the e-mail address.", "email",
         "registration_email"},
        {"registration_birthyear", u"12ab", {}, u"The game server refused the year of birth.", "dayofbirth",
         "registration_birthyear"},
        // Refusals the form's own limits keep this server from giving, and
        // a server may give all the same.
        {nullptr, u"", {"--fail", "register_bx:18"}, u"The game server refused the password.", "password",
         "registration_password"},
        {nullptr, u"", {"--fail", "register_bx:20"}, u"The game server refused the first name.", "name",
         "registration_name"},
        {nullptr, u"", {"--fail", "register_bx:21"}, u"The game server refused the surname.", "surname",
         "registration_surname"},
        {nullptr, u"", {"--fail", "register_bx:27"}, u"The game server refused the post code.", "city",
         "registration_zip"},
        {nullptr, u"", {"--fail", "register_bx:23"}, u"The game server refused the country.", "country", nullptr},
    };
    for (const Case& rkCase : akCases)
    {
        // A new server and game for each row, so no account, profile or typed text carries over.
        // The server is declared first and therefore outlives the game at the end of the row.
        LocalGameServer kServer(rkCase.Server);
        ASSERT_TRUE(kServer.Ready());
        OnlineGame kGame(kServer.GetPort());
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        // The server that fails every registration holds no "Taken".
        if (rkCase.Server.empty())
        {
            ASSERT_TRUE(kGame.Register(u"Taken"));
        }
        // One account where "Taken" was registered, none where the server fails every
        // registration; the check at the end compares with this count instead of a fixed number.
        const int iUsers = kServer.Count("users");
        OpenForm(kGame);
        Fields kFields = ValidFields(u"Eva");
        if (rkCase.Field)
            kFields[rkCase.Field] = rkCase.Value;
        Fill(kGame, kFields);
        kGame.Press("send");
        ASSERT_TRUE(kGame.RunUntilDialog("messagebox")) << rkCase.Label;
        EXPECT_EQ(rkCase.Message, kGame.TopText("message")) << rkCase.Label;
        kGame.Press("okay");
        ASSERT_TRUE(kGame.RunUntilDialog("registration")) << rkCase.Label;
        // Fetched only now, because the message box was the top dialog until "okay" closed it.
        Wm3::GuiDialog* pkForm = kGame.Top();
        EXPECT_EQ(kFields, Shown(kGame)) << rkCase.Label;
        const Wm3::GuiText* pkLabel = pkForm->Find<Wm3::GuiText>(rkCase.Label);
        ASSERT_NE(nullptr, pkLabel) << rkCase.Label;
        EXPECT_EQ(StateMenuRegistration::REJECTED_COLOR.Packed(), pkLabel->GetColor().Packed()) << rkCase.Label;
        const Wm3::GuiElement* pkFocus = pkForm->GetFocus();
        // The focused element can only be asked whether it has an id, so the answer is turned into
        // text: the expected id if it matches, otherwise "(other)". A row with a null Focus gives
        // "(other)" on both sides.
        EXPECT_EQ(std::string(rkCase.Focus ? rkCase.Focus : "(other)"),
                  std::string(pkFocus && rkCase.Focus && pkFocus->HasID(rkCase.Focus) ? rkCase.Focus : "(other)"))
            << rkCase.Label;
        EXPECT_EQ(iUsers, kServer.Count("users")) << rkCase.Label;
        EXPECT_FALSE(kGame.Profile().IsRegistered()) << rkCase.Label;
    }
}

TEST(Registration, FromTheLoginASuccessGoesOnToTheStartOfTheRaceType)
{
    LocalGameServer kServer;
    ASSERT_TRUE(kServer.Ready());
    OnlineGame kGame(kServer.GetPort());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // Has to be set before "qualify" is pressed: with the version hash known, the button leads to
    // the login without an update check.
    kGame.Game().mVersionHash = RiderAccount::CLIENT_HASH;
    ASSERT_TRUE(kGame.Through(
        {{"play", "playmenu"}, {"qualify", "login"}, {"register", "agb"}, {"accept", "registration"}}));
    Fill(kGame, ValidFields(u"Finn"));
    ASSERT_TRUE(kGame.Through({{"send", "messagebox"}}));
    // The welcome of the sign-in comes in a "messagebox" as well, so waiting for the dialog's id
    // could be satisfied by the box being closed here. The wait is for the text instead.
    kGame.Press("okay");
    // The qualifying start signs the new account in.
    ASSERT_TRUE(kGame.RunUntil([&] { return kGame.TopText("message") == u"Welcome, Finn! Good luck on the tracks."; }))
        << kGame.TopId();
}

TEST(Registration, AnUnreachableServerGivesTheNetworkBoxAndTheFormStays)
{
    LocalGameServer kServer;
    ASSERT_TRUE(kServer.Ready());
    OnlineGame kGame(kServer.GetPort());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    OpenForm(kGame);
    const Fields kFields = ValidFields(u"Gina");
    Fill(kGame, kFields);
    // Stopped only after the form is filled, so that "send" is the first step to meet the missing
    // server.
    kServer.Stop();
    kGame.Press("send");
    ASSERT_TRUE(kGame.RunUntil([&] { return kGame.TopText("message") == u"The game server cannot be reached."; }))
        << kGame.TopId();
    kGame.Press("cancel");
    ASSERT_TRUE(kGame.RunUntilDialog("registration"));
    EXPECT_EQ(kFields, Shown(kGame));
    kGame.Press("back");
    EXPECT_TRUE(kGame.RunUntilDialog("optionsplayer"));
}

TEST(Registration, TheTermsTurnPageByPageAndGhostTheButtonsAtTheEnds)
{
    LocalGameServer kServer;
    ASSERT_TRUE(kServer.Ready());
    OnlineGame kGame(kServer.GetPort());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    std::u16string kTerms = u"1";
    for (int i = 2; i <= 40; ++i)
        kTerms += u"\n" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
    // Set before the terms dialog opens, so the page arithmetic below does not depend on the
    // length of the installed text.
    kGame.Gui().SetString("agb_text", kTerms);
    ASSERT_TRUE(kGame.Through({{"options", "optionsmenu"}, {"player", "optionsplayer"}, {"register", "agb"}}));
    const Wm3::GuiText* pkText = kGame.Top()->Find<Wm3::GuiText>("agb");
    ASSERT_NE(nullptr, pkText);
    const int iPage = pkText->GetLinesPerPage();
    ASSERT_GT(iPage, 1);
    ASSERT_LT(2 * iPage, 40);
    // First visible line, then whether "page_up" and "page_down" are ghosted. At the top only
    // "page_up" is.
    auto Shown = [&] {
        return std::make_tuple(pkText->GetFirstLine(), kGame.Top()->Find<Wm3::GuiButton>("page_up")->IsGhosted(),
                               kGame.Top()->Find<Wm3::GuiButton>("page_down")->IsGhosted());
    };
    EXPECT_EQ(std::make_tuple(0, true, false), Shown());
    // "next" has the focus and turns the page as "page_down" does.
    EXPECT_TRUE(kGame.Top()->GetFocus()->HasID("next"));
    kGame.Press("next");
    EXPECT_EQ(std::make_tuple(iPage, false, false), Shown());
    kGame.Press("page_down");
    // The view moves by whole pages and is not pulled back to fill the last one. With 15 lines per
    // page it starts at 30, not 25, and "page_down" is ghosted as 45 >= 40; with 10 it starts at
    // 20 and the button stays active, as 30 < 40.
    const int iLast = 2 * iPage;
    EXPECT_EQ(std::make_tuple(iLast, false, iLast + iPage >= 40), Shown());
    kGame.Press("page_up");
    EXPECT_EQ(std::make_tuple(iPage, false, false), Shown());
    // The view is back on the second page here, so "accept" has to work without the end of the
    // terms in sight.
    ASSERT_TRUE(kGame.Through({{"accept", "registration"}}));
}
