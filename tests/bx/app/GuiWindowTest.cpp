// The game's dialogs and a race HUD drawn in a real window (under Xvfb with
// Mesa's software renderer), compared with the kept references, and a dialog
// driven by SDL keyboard events alone.
#include "base/text/TextConversion.h"
#include "bx/app/BX.h"
#include "bx/app/BXGui.h"
#include "bx/app/ProfileRegistrationMenu.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/app/WindowDriver.h"
#include "platform/arbor/config/StringTable.h"
#include "platform/arbor/gui/GuiButton.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiInput.h"
#include "platform/arbor/mode/Mode.h"
#include "platform/arbor/mode/ModeState.h"
#include "platform/arbor/xml/XmlDocumentIO.h"
#include "platform/arbor/xml/XmlParser.h"
#include "platform/wm3/renderer/Renderer.h"
#include "tests/support/ReferencePicture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Wm3::GuiDialog;

// Stands in for a menu's state and only records the ID of each element that fires, in order, so a
// test can see which button was triggered without any menu reacting to it.
class NotingState : public Wm3::ModeState
{
public:
    using ModeState::ModeState;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override
    {
        m_kActions.push_back(static_cast<const char*>(pkElement->GetID()));
    }
    std::vector<std::string> m_kActions;
};

class NotingMode : public Wm3::Mode
{
public:
    // The state is a member of the mode and is set by address, so the two live equally long and
    // the mode has a current state from the start.
    NotingMode() : m_kState(this) { SetState(&m_kState); }
    NotingState m_kState;
};

// The game's application with three profiles, the demo installation's
// strings in the language given and its GUI, in a 1280 x 720 window.
class GuiWindow : public ::testing::Test
{
protected:
    GuiWindow() : m_kDriver(MakeOptions()), m_kSystem(DEMO_INSTALLED, nullptr) {}
    ~GuiWindow() override
    {
        // The members are destroyed in reverse order, the mode and the game before the system.
        // These calls therefore first take down the GUI and then clear the pointers to the mode
        // and the application, so that none is left pointing at a destroyed object.
        m_kSystem.SetGuiSystem(nullptr);
        m_kGame.SetMode(nullptr);
        m_kGame.mpProfileConfig.reset();
        m_kSystem.SetApplication(nullptr);
    }
    static Wm3::WindowDriver::Options MakeOptions()
    {
        Wm3::WindowDriver::Options kOptions;
        kOptions.FrameTime = 0.05;
        return kOptions;
    }

    // Brings everything up in order: driver, application, profiles, display, strings, GUI and
    // finally the mode. It is not part of the constructor because fatal assertions need a function
    // returning void. Callers wrap it in ASSERT_NO_FATAL_FAILURE, since a failure here would
    // otherwise not stop the test itself.
    void Start(const char* acLanguage)
    {
        std::filesystem::create_directories(GUI_SCREENSHOTS);
        ASSERT_TRUE(m_kDriver.Initialise());
        m_kSystem.SetWindowDriver(&m_kDriver);
        m_kSystem.SetApplication(&m_kGame);
        const std::string kProfiles = "<profileconfig><profile name=\"Anna\"/><profile name=\"Ben\"/>"
                                      "<profile name=\"Chiara\"/></profileconfig>";
        m_kGame.mpProfileConfig = std::make_unique<BxProfileConfig>();
        ASSERT_TRUE(m_kGame.mpProfileConfig->Init(
            Wm3::ParseXmlDocument(kProfiles.data(), kProfiles.size(), "ProfileConfig.xml")));
        m_kGame.mpProfileConfig->SetActive("Ben");
        // The nickname goes to whichever profile is active, so Ben has to be made active first.
        m_kGame.GetActiveProfile()->SetNickname(u"Ben");
        Wm3::DisplayMode kMode;
        kMode.Width = 1280;
        kMode.Height = 720;
        ASSERT_TRUE(m_kSystem.CreateDisplay(kMode, Wm3::BufferParams()));
        m_pkStrings = Wm3::LoadXmlDocument("strings.xml", m_kSystem.GetFileIO());
        ASSERT_TRUE(m_pkStrings);
        auto pkTable = std::make_unique<Wm3::StringTable>(m_pkStrings->RootElement());
        // The language decides which texts the dialogs show, and so which reference picture can
        // match.
        pkTable->SetDefaultLanguage(acLanguage);
        m_kSystem.SetStringTable(std::move(pkTable));
        // The new GUI is handed over to the system, which owns it from here on; m_pkGui is only a
        // typed view of it.
        m_kSystem.SetGuiSystem(std::unique_ptr<Wm3::GuiSystem>(m_kGame.CreateGuiSystem(&m_kSystem)));
        m_pkGui = static_cast<BXGui*>(m_kSystem.GetGuiSystem());
        ASSERT_NE(nullptr, m_pkGui);
        // From here on, actions of GUI elements reach the noting state.
        m_kGame.SetMode(&m_kMode);
    }

    // A few frames (the open animation ends), then the picture compared.
    std::string Shoot(const std::string& rkName)
    {
        Wm3::Renderer* pkRenderer = m_kSystem.GetRenderer();
        for (int i = 0; i < 3; ++i)
        {
            // Drain what SDL has queued so input reaches the GUI as in the game.
            SDL_Event kEvent;
            while (SDL_PollEvent(&kEvent))
                Wm3::WindowDriver::Dispatch(kEvent, m_kSystem);
            // The time is set by the test and not by a clock: three frames move it on by 0.6 s. It
            // keeps growing from one picture to the next, so the GUI never sees time run
            // backwards.
            m_dTime += 0.2;
            pkRenderer->ClearBuffers();
            m_kSystem.RunFrame(m_dTime);
            // The picture is taken before Present, because the contents of the back buffer are no
            // longer defined after a swap.
            if (i == 2)
                pkRenderer->SaveScreenshot(Path(rkName).c_str());
            m_kDriver.Present();
        }
        SDL_Surface* pkShot = IMG_Load(Path(rkName).c_str());
        // The result is empty when the picture matches its reference and otherwise says what went
        // wrong, so callers compare it with an empty string and get the reason printed.
        const std::string kResult =
            CompareWithReferencePicture(pkShot, rkName, GUI_REFERENCES, GUI_SCREENSHOTS, "GUI_UPDATE_REFERENCES");
        SDL_FreeSurface(pkShot);
        return kResult;
    }
    static std::string Path(const std::string& rkName) { return std::string(GUI_SCREENSHOTS) + "/raw_" + rkName + ".png"; }

    void PushKey(SDL_Scancode eCode)
    {
        // A full key stroke is a press followed by a release. Both events only wait in the queue
        // until Drain or Shoot passes them on.
        for (Uint32 uiType : {SDL_KEYDOWN, SDL_KEYUP})
        {
            SDL_Event kEvent = {};
            kEvent.type = uiType;
            kEvent.key.keysym.scancode = eCode;
            kEvent.key.keysym.sym = SDL_GetKeyFromScancode(eCode);
            kEvent.key.state = uiType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&kEvent);
        }
    }
    void PushText(const char* acUtf8)
    {
        SDL_Event kEvent = {};
        kEvent.type = SDL_TEXTINPUT;
        // The event was zeroed and one byte is left free, so the text stays terminated. Longer
        // text would be cut, so a test has to send it in several pieces.
        std::strncpy(kEvent.text.text, acUtf8, sizeof(kEvent.text.text) - 1);
        SDL_PushEvent(&kEvent);
    }
    // Passes the waiting events on without running a frame. Their effect on the GUI can be checked
    // directly afterwards.
    void Drain()
    {
        SDL_Event kEvent;
        while (SDL_PollEvent(&kEvent))
            Wm3::WindowDriver::Dispatch(kEvent, m_kSystem);
    }

    // The window outlives the system and its renderer.
    Wm3::WindowDriver m_kDriver;
    Wm3::ArkSystem m_kSystem;
    BX m_kGame;
    NotingMode m_kMode;
    std::unique_ptr<TiXmlDocument> m_pkStrings;
    BXGui* m_pkGui = nullptr;
    double m_dTime = 0.0;
};

TEST_F(GuiWindow, TheGamesDialogsMatchTheirReferences)
{
    ASSERT_NO_FATAL_FAILURE(Start("en"));
    // The text is set before the dialog opens, so that it is there in the first frame drawn.
    m_pkGui->SetString("profilesmenu_active", u"Active profile: Ben");
    m_pkGui->OpenDialog("profilesmenu");
    EXPECT_EQ("", Shoot("gui_profilesmenu"));
    // Without closing it, this dialog would still be in the next picture.
    m_pkGui->CloseAll();

    m_pkGui->OpenDialog("optionssound");
    EXPECT_EQ("", Shoot("gui_optionssound"));
    m_pkGui->CloseAll();

    m_pkGui->SetTranslation("messagebox_message", "message_noemptyfields");
    m_pkGui->OpenDialog("messagebox", true);
    EXPECT_EQ("", Shoot("gui_messagebox"));
    m_pkGui->CloseAll();

    m_pkGui->OpenDialog("registration");
    EXPECT_EQ("", Shoot("gui_registration"));
    m_pkGui->CloseAll();

    // A race HUD: the rider's times and speed, the map and the result.
    GuiDialog* pkPlayer = m_pkGui->OpenHUD("Player", 0, 1, 0, 0.02f);
    pkPlayer->SetText("time", u"01:23.45");
    pkPlayer->SetText("kmh", 37, " km/h");
    pkPlayer->SetText("position", u"CP 3/5");
    pkPlayer->SetText("name", u"Ben");
    pkPlayer->SetText("name2", u"Ghost: Chiara");
    // The second HUD is opened while the first is still up, so one picture covers both. The
    // umlauts in the team name also test glyphs outside ASCII.
    GuiDialog* pkResult = m_pkGui->OpenHUD("ResultPlayer", 0, 1, 1, 0.0f);
    pkResult->SetText("name", u"Ben");
    pkResult->SetText("time", u"02:01.07");
    pkResult->SetText("distance", 1250, " m");
    pkResult->SetText("speed", 48, " km/h");
    pkResult->SetText("team", u"Müller Räder");
    EXPECT_EQ("", Shoot("gui_race_hud"));
}

TEST_F(GuiWindow, GermanTextsAreDrawn)
{
    ASSERT_NO_FATAL_FAILURE(Start("de"));
    m_pkGui->OpenDialog("registration");
    // The same dialog as in the English test, but with a reference of its own, so a text left
    // untranslated shows up as a difference.
    EXPECT_EQ("", Shoot("gui_registration_de"));
}

TEST_F(GuiWindow, ADialogDrivenByTheKeyboardAlone)
{
    ASSERT_NO_FATAL_FAILURE(Start("en"));
    GuiDialog* pkDialog = m_pkGui->OpenDialog("profilenew");
    ASSERT_NE(nullptr, pkDialog);
    // The name field has the focus: typed text, any script, arrives as UTF-16.
    PushText("Jörg ");
    PushText("Ωμέγα");
    PushText("\xF0\x9F\x9A\xB2");  // a bicycle, outside the 16-bit plane
    // The bicycle takes two UTF-16 units. One Backspace must remove both, or half a character
    // would remain before the exclamation mark.
    PushKey(SDL_SCANCODE_BACKSPACE);
    PushText("!");
    Drain();
    EXPECT_EQ(u"Jörg Ωμέγα!", pkDialog->Find<Wm3::GuiInput>("profile_name")->GetText());
    EXPECT_EQ("", Shoot("gui_profilenew_typed"));
    // Tab to "okay", Return fires it.
    PushKey(SDL_SCANCODE_TAB);
    Drain();
    EXPECT_EQ(pkDialog->Find<Wm3::GuiButton>("okay"), pkDialog->GetFocus());
    // Tab leaves "okay" and Up has to lead back to it before Return, so the arrow keys are tested
    // as well.
    PushKey(SDL_SCANCODE_TAB);
    PushKey(SDL_SCANCODE_UP);
    PushKey(SDL_SCANCODE_RETURN);
    Drain();
    // This has to stop the test when it fails, because back() on an empty vector is undefined.
    ASSERT_FALSE(m_kMode.m_kState.m_kActions.empty());
    EXPECT_EQ("okay", m_kMode.m_kState.m_kActions.back());
}

}  // namespace
