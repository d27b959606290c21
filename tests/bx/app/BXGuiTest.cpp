/*
 * Tests the game's dialogs end to end: posted key and text events go through the application to
 * the focused element, and the tests read the outcome from the elements, the active profile, the
 * current state, the log or rendered sound. The fixture links system, game and a recording mode,
 * and Start then builds profiles, string table and GUI in that order. Start has to run before a
 * test touches m_pkGui, and it can run again within one test to begin with fresh profiles. Dialogs
 * take their values when they are opened, so tests set profile values and strings first.
 */
#include "base/text/TextConversion.h"
#include "bx/app/BX.h"
#include "bx/app/BXGui.h"
#include "bx/app/ProfileMenu.h"
#include "bx/app/ProfileRegistrationMenu.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/event/TextEvent.h"
#include "platform/arbor/gui/GuiButton.h"
#include "platform/arbor/gui/GuiCheckBox.h"
#include "platform/arbor/gui/GuiContainer.h"
#include "platform/arbor/gui/GuiInput.h"
#include "platform/arbor/gui/GuiRadio.h"
#include "platform/arbor/gui/GuiSlider.h"
#include "platform/arbor/gui/GuiText.h"
#include "platform/arbor/mode/Mode.h"
#include "platform/arbor/mode/ModeState.h"
#include "platform/arbor/xml/XmlParser.h"
#include "platform/arbor/config/SystemConfigBase.h"
#include "platform/arbor/sound/SoundSystem.h"
#include "platform/bass/BassLoopback.h"
#include "sound/AudioHub/Tools.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SoundSignals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Wm3::GuiDialog;

// Notes the element actions the current state gets, and whether the click
// channel had been asked to play by then.
class NotingState : public Wm3::ModeState
{
public:
    NotingState(Wm3::Mode* pkMode, BX& rkGame) : ModeState(pkMode), m_rkGame(rkGame) {}
    void NotifyElementAction(Wm3::GuiElement* pkElement) override
    {
        m_kActions.push_back(static_cast<const char*>(pkElement->GetID()));
        // Without a click channel this notes false. With one, it notes true only if the play
        // request was made before the state was told of the action, which is the order the tests
        // rely on.
        m_kClicked.push_back(m_rkGame.mpClickChannel &&
                             m_rkGame.mpClickChannel->GetRequest() == Sound::Channel::RequestPlay);
        // Takes the request back, so the next action is judged by its own click and not by one
        // left over from this action.
        if (m_rkGame.mpClickChannel)
            m_rkGame.mpClickChannel->Stop();
    }
    std::vector<std::string> m_kActions;
    std::vector<bool> m_kClicked;

private:
    BX& m_rkGame;
};

class NotingMode : public Wm3::Mode
{
public:
    // The state is a member of the mode it is set on, so the pointer given to SetState stays valid
    // for as long as the mode lives.
    explicit NotingMode(BX& rkGame) : m_kState(this, rkGame) { SetState(&m_kState); }
    NotingState m_kState;
};

// The game application with profiles "P0" ... (P0 active, its list start
// given), a string table of the texts given and the game's GUI from the demo
// installation's gui/gui.xml, on a 1280 x 720 null display.
class BXGuiTest : public ::testing::Test
{
protected:
    BXGuiTest() : m_kSystem(DEMO_INSTALLED, nullptr), m_kMode(m_kGame)
    {
        m_kSystem.SetApplication(&m_kGame);
        Wm3::DisplayMode kMode;
        kMode.Width = 1280;
        kMode.Height = 720;
        m_kSystem.CreateDisplay(kMode, Wm3::BufferParams());
        m_kGame.SetMode(&m_kMode);
    }
    ~BXGuiTest() override
    {
        // The links are undone before the members die. The GUI goes first, while game and profiles
        // still exist. The mode is detached because m_kMode is declared after m_kGame and is
        // therefore destroyed before it.
        m_kSystem.SetGuiSystem(nullptr);
        m_kGame.SetMode(nullptr);
        // Nothing is saved from a test.
        m_kGame.mpProfileConfig.reset();
        m_kSystem.SetApplication(nullptr);
    }

    // The profiles are named P0 to P(n-1), so at least one is needed for P0 to become active. A
    // failed ASSERT in here returns from Start only, not from the test that called it.
    void Start(int iProfiles, int iListStart = 0, const std::string& rkStrings = "")
    {
        std::string kProfiles = "<profileconfig active=\"P0\">";
        for (int i = 0; i < iProfiles; ++i)
            kProfiles += "<profile name=\"P" + std::to_string(i) + "\"/>";
        kProfiles += "</profileconfig>";
        m_kGame.mpProfileConfig = std::make_unique<BxProfileConfig>();
        ASSERT_TRUE(m_kGame.mpProfileConfig->Init(
            Wm3::ParseXmlDocument(kProfiles.data(), kProfiles.size(), "ProfileConfig.xml")));
        m_kGame.mpProfileConfig->SetActive("P0");
        ASSERT_NE(nullptr, m_kGame.GetActiveProfile());
        m_kGame.GetActiveProfile()->SetListStart(iListStart);

        const std::string kStrings = "<strings fallback=\"en\">" + rkStrings + "</strings>";
        // Kept in a member because the string table is built on this document's root element; the
        // document has to outlast this call along with the table.
        m_kStrings = Wm3::ParseXmlDocument(kStrings.data(), kStrings.size(), "strings.xml");
        auto pkTable = std::make_unique<Wm3::StringTable>(m_kStrings->RootElement());
        pkTable->SetDefaultLanguage("en");
        m_kSystem.SetStringTable(std::move(pkTable));
        // The GUI is made last, when the active profile and the string table are already in place.
        // The system owns it, and m_pkGui only points to it.
        m_kSystem.SetGuiSystem(std::unique_ptr<Wm3::GuiSystem>(m_kGame.CreateGuiSystem(&m_kSystem)));
        m_pkGui = static_cast<BXGui*>(m_kSystem.GetGuiSystem());
        ASSERT_NE(nullptr, m_pkGui);
    }
    // Goes through the system like real input, so the key reaches whatever element has the focus
    // at that moment.
    void Press(int iKeyCode) { m_kSystem.PostEvent(Wm3::KeyEvent(0, iKeyCode, 0, false)); }
    void Fire(GuiDialog* pkDialog, const char* acId)
    {
        Wm3::GuiElement* pkElement = pkDialog->GetElementByID(acId);
        ASSERT_NE(nullptr, pkElement) << acId;
        // The return key carries no target of its own; the focus decides which element fires.
        pkElement->SetFocus();
        Press(Wm3::KEY_RETURN);
    }
    std::vector<std::string> ListedNames(GuiDialog* pkDialog)
    {
        std::vector<std::string> kNames;
        // Each row of the list has a name button with the same ID. Find would give just one of
        // them, so the whole list is walked and the names are collected in the order of the rows.
        pkDialog->Find<Wm3::GuiContainer>("list")->Walk([&kNames](Wm3::GuiElement* pkElement) {
            if (pkElement->HasID("profile_id"))
            {
                Wm3::String kName;
                Wm3::Utf16ToAscii(kName, static_cast<Wm3::GuiButton*>(pkElement)->GetText().c_str());
                kNames.emplace_back(kName);
            }
        });
        return kNames;
    }

    Wm3::ArkSystem m_kSystem;
    BX m_kGame;
    NotingMode m_kMode;
    std::unique_ptr<TiXmlDocument> m_kStrings;
    BXGui* m_pkGui = nullptr;
};

TEST_F(BXGuiTest, TheProfileListPages)
{
    struct Case
    {
        int m_iProfiles, m_iStart;
        std::vector<std::string> m_kShown;
        bool m_bUpGhosted, m_bDownGhosted;
    };
    // A page holds six rows, and a button is ghosted when there is nothing in its direction. Six
    // profiles fill one page exactly, so both are ghosted; a seventh enables page_down. Started at
    // 6, the list shows P6 alone and only page_up works. A start of 9 with five profiles lies past
    // the end, and the list shows the first page instead.
    const Case akCases[] = {
        {6, 0, {"P0", "P1", "P2", "P3", "P4", "P5"}, true, true},
        {7, 0, {"P0", "P1", "P2", "P3", "P4", "P5"}, true, false},
        {7, 6, {"P6"}, false, true},
        {5, 9, {"P0", "P1", "P2", "P3", "P4"}, true, true},
    };
    for (const Case& rkCase : akCases)
    {
        Start(rkCase.m_iProfiles, rkCase.m_iStart);
        GuiDialog* pkDialog = m_pkGui->OpenDialog("profilesmenu");
        ASSERT_NE(nullptr, pkDialog);
        EXPECT_EQ(rkCase.m_kShown, ListedNames(pkDialog)) << rkCase.m_iProfiles << " " << rkCase.m_iStart;
        EXPECT_EQ(rkCase.m_bUpGhosted, pkDialog->Find<Wm3::GuiButton>("page_up")->IsGhosted());
        EXPECT_EQ(rkCase.m_bDownGhosted, pkDialog->Find<Wm3::GuiButton>("page_down")->IsGhosted());
        m_pkGui->CloseAll();
    }
    // 7 profiles: page down stores the next page's start, and the reopened
    // list shows it; the active profile's row is selected.
    Start(7);
    GuiDialog* pkDialog = m_pkGui->OpenDialog("profilesmenu");
    auto* pkFirst = pkDialog->Find<Wm3::GuiContainer>("list")->Find<Wm3::GuiButton>("profile_id");
    EXPECT_TRUE(pkFirst->IsSelected());
    pkDialog->Find<Wm3::GuiButton>("page_down")->SetGhosted(false);
    static_cast<Wm3::GuiElement*>(pkDialog->Find<Wm3::GuiButton>("page_down"))->SetFocus();
    Press(Wm3::KEY_RETURN);
    // The start moves by a whole page, from 0 to 6. It is stored in the active profile, so it
    // survives closing the dialog.
    EXPECT_EQ(6, m_kGame.GetActiveProfile()->GetListStart());
    m_pkGui->CloseAll();
    EXPECT_EQ((std::vector<std::string>{"P6"}), ListedNames(m_pkGui->OpenDialog("profilesmenu")));
}

TEST_F(BXGuiTest, ClickingANameMakesItActive)
{
    Start(3);
    GuiDialog* pkDialog = m_pkGui->OpenDialog("profilesmenu");
    auto* pkList = pkDialog->Find<Wm3::GuiContainer>("list");
    // The row has to be picked by its index first, since the ID "profile_id" occurs in each row.
    // Child 2 is the row of P2.
    Wm3::GuiButton* pkThird = static_cast<Wm3::GuiContainer*>(pkList->GetChild(2))->Find<Wm3::GuiButton>("profile_id");
    pkThird->SetFocus();
    Press(Wm3::KEY_RETURN);
    EXPECT_EQ(Wm3::String("P2"), m_kGame.mpProfileConfig->GetActive());
    // A name that is gone changes nothing.
    pkThird->SetText(u"Gone");
    Press(Wm3::KEY_RETURN);
    EXPECT_EQ(Wm3::String("P2"), m_kGame.mpProfileConfig->GetActive());
    // The state hears of both presses, also of the one that found no profile.
    EXPECT_EQ((std::vector<std::string>{"profile_id", "profile_id"}), m_kMode.m_kState.m_kActions);
}

// A fired button's click heard through the audio library's loopback device:
// the installation's click sample on the game's click channel.
TEST_F(BXGuiTest, AFiredButtonsClickIsHeardThroughTheSoundRenderer)
{
    Start(1);
    // No state stops the click here.
    m_kGame.SetMode(nullptr);
    Wm3::SystemConfigBase kConfig;
    kConfig.SetSelectedOptionString("sound", "SpatialMixer");
    kConfig.SetSelectedOptionString("sounddevice", "2");
    Wm3::SoundSystem kSound(m_kSystem.GetFileIO(), kConfig);
    Sound::SoundRenderer* pkRenderer = m_kSystem.GetSoundRenderer();
    ASSERT_NE(nullptr, pkRenderer);
    m_kGame.mpClickSample = Sound::Tools::CreateSample(pkRenderer, "sounds/schaltclick.wav");
    m_kGame.mpClickChannel = Sound::Tools::Channel2dFromSource(pkRenderer, m_kGame.mpClickSample, false);
    ASSERT_NE(nullptr, m_kGame.mpClickChannel);
    GuiDialog* pkDialog = m_pkGui->OpenDialog("optionssound");
    ASSERT_NE(nullptr, pkDialog);

    // A tenth of a second, the same span as between the two RunFrame times; a rate of 44100 would
    // give 4410 frames. The buffers hold two samples for each frame, one per channel.
    const int iFrames = BassLoopbackGetRate() / 10;
    SoundSignals::Render kQuiet, kClick;
    kQuiet.Frames.resize(2 * static_cast<size_t>(iFrames));
    kClick.Frames.resize(2 * static_cast<size_t>(iFrames));
    kSound.RunFrame(1.0);
    // Rendered before the button fires, as the measure of silence. Without it, a loud second
    // buffer could come from something other than the click.
    ASSERT_TRUE(BassLoopbackRender(kQuiet.Frames.data(), iFrames));
    Fire(pkDialog, "back");
    // Runs between firing and rendering, so that the channel's play request is taken up before the
    // samples are drawn.
    kSound.RunFrame(1.1);
    ASSERT_TRUE(BassLoopbackRender(kClick.Frames.data(), iFrames));
    // Left and right are added, so it does not matter how the click is spread over them. The
    // limits lie a factor of 100 apart, which keeps the check free of the exact loudness.
    EXPECT_LT(kQuiet.Rms(0) + kQuiet.Rms(1), 1e-4);
    EXPECT_GT(kClick.Rms(0) + kClick.Rms(1), 0.01);
    // Sample and channel are released while kSound still exists. It is a local and is destroyed at
    // the end of this test, before the fixture's game.
    m_kGame.ReleaseSounds();
}

TEST_F(BXGuiTest, ButtonsClickBeforeTheStateHearsOfThemAndSlidersDoNot)
{
    Start(1);
    // No sound system is needed here, because the noting state reads just the channel's request.
    // The game takes the channel over, and ReleaseSounds at the end lets go of it.
    m_kGame.mpClickChannel = new Sound::Channel2d();
    GuiDialog* pkDialog = m_pkGui->OpenDialog("optionssound");
    ASSERT_NE(nullptr, pkDialog);
    // "global" has the focus.
    Press(Wm3::KEY_LEFT);
    Fire(pkDialog, "back");
    // Moving a slider is an action for the state too, so both IDs arrive. The flags below tell
    // them apart: false for the slider, true for the button.
    EXPECT_EQ((std::vector<std::string>{"global", "back"}), m_kMode.m_kState.m_kActions);
    EXPECT_EQ((std::vector<bool>{false, true}), m_kMode.m_kState.m_kClicked);
    m_kGame.ReleaseSounds();
    EXPECT_FALSE(m_kGame.mpClickChannel);
}

TEST_F(BXGuiTest, SoundSlidersStoreTheProfilesVolumes)
{
    Start(1);
    BxProfile* pkProfile = m_kGame.GetActiveProfile();
    // Set before the dialog opens, because the sliders take their positions from the profile at
    // that point. The value differs from the 0.8 that "reset" gives, so each step below is
    // visible.
    pkProfile->SetEngineVolume(0.5);
    pkProfile->SetGlobalVolume(0.5);
    GuiDialog* pkDialog = m_pkGui->OpenDialog("optionssound");
    auto* pkEngine = pkDialog->Find<Wm3::GuiSlider>("engine");
    EXPECT_FLOAT_EQ(0.5f, pkEngine->GetValue());
    EXPECT_EQ(pkDialog->Find<Wm3::GuiSlider>("global"), pkDialog->GetFocus());
    // The dialog opens with the focus on "global"; without this line the key would move the wrong
    // slider.
    pkEngine->SetFocus();
    Press(Wm3::KEY_RIGHT);
    // One key press moves a slider by 0.05, from 0.5 to 0.55, and the profile has the new value at
    // once. The other volume has to stay at 0.5.
    EXPECT_NEAR(0.55, pkProfile->GetEngineVolume(), 1e-6);
    EXPECT_NEAR(0.5, pkProfile->GetGlobalVolume(), 1e-6);
    // Reset works in both directions: the stored volume returns to 0.8 and the slider that is
    // already on screen follows it.
    Fire(pkDialog, "reset");
    EXPECT_NEAR(0.8, pkProfile->GetEngineVolume(), 1e-6);
    EXPECT_NEAR(0.8f, pkEngine->GetValue(), 1e-6);
}

TEST_F(BXGuiTest, TheMessageBoxClosesOnOkayAndTheStateHearsIt)
{
    Start(1);
    // The text is stored under a name before the box opens, and the box's "message" element then
    // shows it.
    m_pkGui->SetString("messagebox_message", u"Bitte fülle alle Felder aus.");
    GuiDialog* pkBox = m_pkGui->OpenDialog("messagebox");
    ASSERT_NE(nullptr, pkBox);
    EXPECT_EQ(u"Bitte fülle alle Felder aus.", pkBox->Find<Wm3::GuiText>("message")->GetText());
    // No time passes in this test, so the box is still in its opening animation when the key
    // arrives. It has to react to "okay" all the same.
    EXPECT_TRUE(pkBox->IsAnimating());
    Fire(pkBox, "okay");
    EXPECT_FALSE(m_pkGui->IsOpen(pkBox));
    EXPECT_EQ((std::vector<std::string>{"okay"}), m_kMode.m_kState.m_kActions);
    // Closing it again does nothing.
    EXPECT_FALSE(m_pkGui->CloseDialog(pkBox));
}

TEST_F(BXGuiTest, AnAnswerBoxOpensModalWithItsTranslationOrItsTextAsItStands)
{
    Start(1, 0, "<string key=\"message_network_error\" en=\"The server cannot be reached.\"/>");
    AnswerBox kTranslated;
    kTranslated.Dialog = "networkbox";
    kTranslated.TextElement = "networkbox_message";
    kTranslated.TranslationKey = "message_network_error";
    // Copied so that both boxes use the same dialog and text element and differ only in where the
    // text comes from.
    AnswerBox kServerText = kTranslated;
    // With an empty key the box falls back to Text. That text is chosen to expose any further
    // processing: taken as a key it would turn into the English sentence, and [nickname] is a
    // placeholder the GUI replaces in translated texts.
    kServerText.TranslationKey.clear();
    // A server text is never read as a key or a format.
    kServerText.Text = u"message_network_error %s [nickname]";
    const std::pair<AnswerBox, std::u16string> akCases[] = {
        {kTranslated, u"The server cannot be reached."},
        {kServerText, u"message_network_error %s [nickname]"},
    };
    for (const auto& [rkBox, rkShown] : akCases)
    {
        // Called without a game object although the game belongs to the fixture: ShowAnswerBox is
        // static and finds the running game by itself.
        GuiDialog* pkBox = BX::ShowAnswerBox(rkBox);
        ASSERT_NE(nullptr, pkBox);
        EXPECT_EQ(pkBox, m_pkGui->GetTopDialog());
        EXPECT_TRUE(pkBox->IsModal());
        EXPECT_EQ(rkShown, pkBox->Find<Wm3::GuiText>("message")->GetText());
        m_pkGui->CloseAll();
    }
    // Each box shown is also noted in the game, and closing the dialogs does not remove the notes.
    EXPECT_EQ(2u, m_kGame.mShownBoxes.size());
    // A dialog gui.xml does not have: logged and kept, nothing opens.
    AnswerBox kMissing;
    kMissing.Dialog = "nosuchbox";
    EXPECT_EQ(nullptr, BX::ShowAnswerBox(kMissing));
    EXPECT_EQ(0, m_pkGui->GetOpenQuantity());
}

TEST_F(BXGuiTest, TheRegistrationFormKeepsAndCopiesItsValues)
{
    // The country keys 0, 2 and 5 have gaps, so a key is not a position in the list. Position 1,
    // for example, is Austria with key 2.
    Start(1, 0,
          "<string key=\"country0\" en=\"None\"/><string key=\"country2\" en=\"Austria\"/>"
          "<string key=\"country5\" en=\"Sweden\"/>");
    auto* pkForm = static_cast<ProfileRegistrationMenu*>(m_pkGui->OpenDialog("registration"));
    ASSERT_NE(nullptr, pkForm);
    ASSERT_EQ(3, pkForm->GetCountryCount());
    EXPECT_EQ(2, pkForm->GetCountryKey());
    EXPECT_EQ(u"Austria", pkForm->Find<Wm3::GuiText>("registration_country")->GetText());
    // The choice starts at Austria, position 1. The first "less" goes to None, and the second
    // wraps around to the last country, Sweden. "more" then wraps from the end back to key 0.
    Fire(pkForm, "less");
    Fire(pkForm, "less");
    EXPECT_EQ(u"Sweden", pkForm->Find<Wm3::GuiText>("registration_country")->GetText());
    EXPECT_EQ(5, pkForm->GetCountryKey());
    Fire(pkForm, "more");
    EXPECT_EQ(0, pkForm->GetCountryKey());
    EXPECT_TRUE(pkForm->Find<Wm3::GuiCheckBox>("registration_info")->IsChecked());
    EXPECT_TRUE(pkForm->Find<Wm3::GuiRadio>("registration_male")->IsSelected());

    const char* const apcInputs[] = {"registration_nickname", "registration_password", "registration_confirm",
                                     "registration_email",    "registration_name",     "registration_surname",
                                     "registration_birthyear", "registration_zip"};
    // The check before each entry sees 0 to 7 of the eight inputs filled, so a single empty one is
    // enough to make the form incomplete. The text goes to the focused input, and any text counts
    // as filled, even in the birth year.
    for (const char* acId : apcInputs)
    {
        EXPECT_FALSE(pkForm->AllFieldsFilled());
        pkForm->GetElementByID(acId)->SetFocus();
        m_kSystem.PostEvent(Wm3::TextEvent(u"Åsa"));
    }
    EXPECT_TRUE(pkForm->AllFieldsFilled());
    Fire(pkForm, "registration_female");
    Fire(pkForm, "registration_info");
    EXPECT_EQ(0, pkForm->GetInfoMode());
    // Only "send" reached the state; the form's own elements did not.
    Fire(pkForm, "send");
    EXPECT_EQ(std::vector<std::string>{"send"},
              std::vector<std::string>(m_kMode.m_kState.m_kActions.end() - 1, m_kMode.m_kState.m_kActions.end()));

    // A new form takes every value; the old one, closing, still lives.
    EXPECT_TRUE(m_pkGui->CloseDialog(pkForm));
    auto* pkNew = static_cast<ProfileRegistrationMenu*>(m_pkGui->OpenDialog("registration"));
    pkNew->CopyValues(*pkForm);
    EXPECT_TRUE(pkNew->AllFieldsFilled());
    EXPECT_EQ(u"Åsa", pkNew->Find<Wm3::GuiInput>("registration_zip")->GetText());
    // None, female and the cleared box all differ from what a new form starts with (Austria, male,
    // checked), so these values can only come from the copy.
    EXPECT_EQ(u"None", pkNew->Find<Wm3::GuiText>("registration_country")->GetText());
    EXPECT_TRUE(pkNew->Find<Wm3::GuiRadio>("registration_female")->IsSelected());
    EXPECT_FALSE(pkNew->Find<Wm3::GuiCheckBox>("registration_info")->IsChecked());

    // The request gets the values in the server's order; none without one.
    EXPECT_FALSE(pkNew->AddRequestParameters(nullptr));
    Wm3::ClientRequest kRequest;
    // The parameters belong to a command, not to the request itself, so one has to be added first;
    // they are read back from command 0.
    kRequest.AddCommand("register_bx");
    ASSERT_TRUE(pkNew->AddRequestParameters(&kRequest));
    using Kind = Wm3::ClientCommand::ParameterKind;
    // Wide parameters are kept as UTF-8. The first letter takes two bytes there, so the expected
    // value has four bytes for three characters.
    Wm3::String kAsaUtf8;
    ASSERT_TRUE(Wm3::Utf16ToUtf8(kAsaUtf8, u"Åsa"));
    const std::string kAsa(static_cast<const char*>(kAsaUtf8));
    // The password and its confirmation are not among the nine parameters. The country is sent as
    // its key, and both choices as numbers: "male" is 0 because female was selected, and
    // "infomode" is 0 because the box is cleared.
    const std::vector<Wm3::ClientCommand::Parameter> kExpected = {
        {"nick", Kind::PARAMETER_WIDE, kAsa},       {"email", Kind::PARAMETER_WIDE, kAsa},
        {"firstname", Kind::PARAMETER_WIDE, kAsa},  {"lastname", Kind::PARAMETER_WIDE, kAsa},
        {"birthyear", Kind::PARAMETER_WIDE, kAsa},  {"fk_country", Kind::PARAMETER_INT, std::to_string(pkNew->GetCountryKey())},
        {"zipcode", Kind::PARAMETER_WIDE, kAsa},    {"male", Kind::PARAMETER_INT, "0"},
        {"infomode", Kind::PARAMETER_INT, "0"}};
    const std::vector<Wm3::ClientCommand::Parameter>& rkSent = kRequest.GetCommand(0)->GetParameters();
    // An ASSERT, because the loop below indexes both lists with the same i and must not run past
    // the shorter one.
    ASSERT_EQ(kExpected.size(), rkSent.size());
    for (size_t i = 0; i < kExpected.size(); ++i)
    {
        EXPECT_EQ(kExpected[i].Name, rkSent[i].Name) << i;
        EXPECT_EQ(kExpected[i].Kind, rkSent[i].Kind) << i;
        EXPECT_EQ(kExpected[i].Value, rkSent[i].Value) << i;
    }
}

TEST_F(BXGuiTest, EveryDemoDialogAndHudOpensWithoutComplaint)
{
    // Created before Start, so that complaints made while the GUI is being built are caught as
    // well as those from opening a dialog.
    LogCapture kLog;
    Start(2);
    const char* const apcDialogs[] = {
        "mainmenu", "playmenu", "optionsmenu", "help", "credits", "profilesmenu", "profilenew", "profiledelete",
        "messagebox", "optionsplayer", "optionssound", "optionscontrol", "monolog", "trackselection", "networkbox",
        "networkbox_retry", "updater_error", "login", "agb", "registration", "race_game", "race_paused",
        "race_disqualified", "replay", "race_result", "race_result_train", "race_ghost", "race_ghost_training",
        "race_ghost_delete", "tvmenu", "race_badperformance"};
    for (const char* acName : apcDialogs)
    {
        EXPECT_NE(nullptr, m_pkGui->OpenDialog(acName)) << acName;
        // Closing after each one means every dialog opens onto an empty screen and cannot depend
        // on the one before it.
        m_pkGui->CloseAll();
    }
    for (const char* acName : {"onlinetime", "Player", "Map", "Ranking_First", "Ranking_Second", "trackpos",
                               "ResultPlayer", "ResultGhost", "monolog"})
    {
        EXPECT_NE(nullptr, m_pkGui->OpenHUD(acName, 0, 1, 0, 0.02f)) << acName;
        m_pkGui->CloseAll();
    }
    EXPECT_FALSE(kLog.Contains("gui.xml:"));
    EXPECT_FALSE(kLog.Contains("could not"));
}

TEST_F(BXGuiTest, KeyPlaceholdersNameTheProfilesKeys)
{
    Start(1, 0, "<string key=\"hint\" en=\"[left] and [right], [nickname]\"/>");
    // The profile stores keys as numbers, and the placeholders show their names: 80 appears as
    // "Left" and 4 as "A". The nickname is put in as it is, with its umlaut.
    m_kGame.GetActiveProfile()->SetKeyLeft(80);
    m_kGame.GetActiveProfile()->SetKeyRight(4);
    m_kGame.GetActiveProfile()->SetNickname(u"Jörg");
    std::u16string kText;
    ASSERT_TRUE(m_pkGui->GetText("hint", kText));
    EXPECT_EQ(u"Left and A, Jörg", kText);
}

}  // namespace

namespace {

TEST_F(BXGuiTest, DeveloperKeysReloadAndHideTheGui)
{
    Start(1);
    // Both events are handed straight to the game's HandleEvent and do not pass through the
    // system. The game decides by the key code, 8 for reloading and 1 for hiding.
    const Wm3::KeyEvent kReload(0, 8, 0, false);
    const Wm3::KeyEvent kHide(0, 1, 0, false);
    {
        // Not a developer: the keys do nothing to the GUI.
        LogCapture kLog;
        m_kGame.HandleEvent(kReload);
        m_kGame.HandleEvent(kHide);
        EXPECT_FALSE(kLog.Contains("gui.xml holds"));
        EXPECT_FALSE(m_pkGui->IsHidden());
    }
    m_kGame.mDeveloper = true;
    // Used for its address only. The reload replaces the document, so this pointer must not be
    // followed afterwards.
    TiXmlDocument* pkOld = m_kGame.mpGuiDocument.get();
    // A capture of its own for the developer case; the one above ended with its block, so the
    // message has to come from this reload.
    LogCapture kLog;
    m_kGame.HandleEvent(kReload);
    EXPECT_TRUE(kLog.Contains("gui.xml holds"));
    EXPECT_NE(pkOld, m_kGame.mpGuiDocument.get());
    // Opened from the new XML.
    EXPECT_NE(nullptr, m_pkGui->OpenDialog("mainmenu"));
    m_kGame.HandleEvent(kHide);
    EXPECT_TRUE(m_pkGui->IsHidden());
    // The same key with the last argument set to true must not toggle. Otherwise one keystroke,
    // which gives an event of each kind, would hide the GUI and show it again at once.
    m_kGame.HandleEvent(Wm3::KeyEvent(0, 1, 0, true));
    EXPECT_TRUE(m_pkGui->IsHidden());
    m_kGame.HandleEvent(kHide);
    EXPECT_FALSE(m_pkGui->IsHidden());
}

}  // namespace
