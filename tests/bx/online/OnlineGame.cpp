/*
 * Runs the whole game against a server on this machine and plays its menu from a test. Start
 * copies an installation, makes it the working directory and brings up command line, system,
 * network and GUI in the order the game needs, until the main menu shows. Press, Type and Key then
 * post input events, while RunUntil and its variants run frames until a condition holds. A helper
 * that posts input runs no frame itself, so a caller waits for the effect with one of the RunUntil
 * calls.
 */
#include "tests/bx/online/OnlineGame.h"

#include "base/options/Command.h"
#include "base/options/ProcessOptions.h"
#include "bx/RegisterGameFactories.h"
#include "bx/menu/MenuMode.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/event/TextEvent.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiInput.h"
#include "platform/arbor/gui/GuiSystem.h"
#include "platform/arbor/gui/GuiText.h"
#include "platform/arbor/network/Network.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/wm3/object/Pointer.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/RiderAccount.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>

OnlineGame::OnlineGame(int iServerPort, const std::vector<std::string>& rkOptions)
{
    // The work is in a separate void method because ASSERT macros return from the function, which
    // a constructor does not permit.
    Start(iServerPort, rkOptions);
}

void OnlineGame::Start(int iServerPort, const std::vector<std::string>& rkOptions)
{
    // A static initialiser runs once per process, so further games in the same test program do not
    // register the factories again.
    static const bool s_bRegistered = (RegisterGameFactories(), true);
    (void)s_bRegistered;
    std::filesystem::copy(DEMO_INSTALLED, GetInstallation(), std::filesystem::copy_options::recursive);
    m_pkInside = std::make_unique<WorkingDirectory>(GetInstallation());
    std::string kText = "game.exe -edition 1 -language en -initialmode menumode";
    for (const std::string& rkOption : rkOptions)
        kText += " " + rkOption;
    m_pkCommand = std::make_unique<Wm3::Command>(kText.c_str());
    // A global that points into this object's command; the destructor clears it before the command
    // is destroyed.
    ProcessOptions = m_pkCommand.get();
    m_pkSystem = std::make_unique<Wm3::ArkSystem>(GetInstallation().c_str(), nullptr);
    m_pkSystem->SetApplication(&m_kGame);
    m_kGame.SetMenuModeMaker([] { return std::make_unique<MenuMode>(); });
    ASSERT_TRUE(m_kGame.PreStartup(m_pkSystem->GetFileIO(), *m_pkCommand));
    m_pkSystem->SetStringTable(m_kGame.CreateStringTable(m_pkSystem->GetFileIO()));
    ASSERT_TRUE(m_kGame.Startup(m_pkSystem.get()));
    // The server is set once Startup has run and before PostStartup, ahead of any frame.
    m_pkSystem->GetNetwork()->SetServer("127.0.0.1", iServerPort, LocalGameServer::PATH);
    m_pkSystem->SetGuiSystem(std::unique_ptr<Wm3::GuiSystem>(m_kGame.CreateGuiSystem(m_pkSystem.get())));
    ASSERT_TRUE(m_kGame.PostStartup(*m_pkCommand));
    ASSERT_TRUE(RunUntilDialog("mainmenu"));
}

OnlineGame::~OnlineGame()
{
    m_kGame.NotifyShutdown(0);
    // The menu is left while its dialogs still exist.
    m_kGame.SetMode(nullptr);
    m_pkSystem->SetGuiSystem(nullptr);
    m_kGame.ReleaseSounds();
    m_pkSystem->SetApplication(nullptr);
    ProcessOptions = nullptr;
}

bool OnlineGame::RunUntil(const std::function<bool()>& rkDone)
{
    // The limit is real time, while the game's clock below advances 1/60 s a pass however long the
    // pass took: 600 passes are 10 s to the game.
    const auto kEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!rkDone())
    {
        if (std::chrono::steady_clock::now() > kEnd)
            return false;
        Wm3::Network* pkNetwork = m_pkSystem->GetNetwork();
        // Waits for the network only while a request is open; otherwise the frames run without
        // pause.
        if (pkNetwork->GetPendingQuantity() > 0)
            pkNetwork->WaitForAnswer(20);
        m_dTime += 1.0 / 60.0;
        m_pkSystem->RunFrame(m_dTime);
    }
    return true;
}

bool OnlineGame::RunUntilState(const Wm3::ModeState* pkState)
{
    return RunUntil([&] { return Menu().GetState() == pkState; });
}

bool OnlineGame::RunUntilDialog(const char* acId)
{
    return RunUntil([&] { return TopId() == acId; });
}

MenuMode& OnlineGame::Menu() const
{
    return static_cast<MenuMode&>(*m_kGame.mpMenuMode);
}

Wm3::GuiDialog* OnlineGame::Top() const
{
    Wm3::GuiSystem* pkGui = m_pkSystem->GetGuiSystem();
    return pkGui ? pkGui->GetTopDialog() : nullptr;
}

std::string OnlineGame::TopId() const
{
    Wm3::GuiDialog* pkTop = Top();
    return pkTop ? std::string(static_cast<const char*>(pkTop->GetID())) : std::string();
}

std::u16string OnlineGame::TopText(const char* acElement) const
{
    Wm3::GuiDialog* pkTop = Top();
    Wm3::GuiText* pkText = pkTop ? pkTop->Find<Wm3::GuiText>(acElement) : nullptr;
    // A missing dialog or element gives a text such as "(no message)", so a failed comparison
    // names what was absent. Widening char by char suits ASCII ids only.
    return pkText ? pkText->GetText() : u"(no " + std::u16string(acElement, acElement + std::strlen(acElement)) + u")";
}

void OnlineGame::Key(int iKeyCode)
{
    m_pkSystem->PostEvent(Wm3::KeyEvent(0, iKeyCode, 0, false));
    m_pkSystem->PostEvent(Wm3::KeyEvent(0, iKeyCode, 0, true));
}

void OnlineGame::Press(const char* acId)
{
    Wm3::GuiDialog* pkTop = Top();
    ASSERT_NE(nullptr, pkTop) << acId;
    Wm3::GuiElement* pkElement = pkTop->GetElementByID(acId);
    ASSERT_NE(nullptr, pkElement) << acId << " in " << TopId();
    // Return acts on the focused element, so the focus is moved before the key is posted.
    pkTop->SetFocus(pkElement);
    Key(Wm3::KEY_RETURN);
}

void OnlineGame::Type(const char* acId, const std::u16string& rkText)
{
    Wm3::GuiDialog* pkTop = Top();
    ASSERT_NE(nullptr, pkTop) << acId;
    auto* pkInput = pkTop->Find<Wm3::GuiInput>(acId);
    ASSERT_NE(nullptr, pkInput) << acId << " in " << TopId();
    pkTop->SetFocus(pkInput);
    // With the cursor at the end, one Backspace for each UTF-16 unit empties the field. The length
    // is read once, before the first deletion: "abc" gets three.
    Key(Wm3::KEY_END);
    for (size_t i = pkInput->GetText().size(); i > 0; --i)
        Key(Wm3::KEY_BACKSPACE);
    m_pkSystem->PostEvent(Wm3::TextEvent(rkText));
}

bool OnlineGame::Register(const std::u16string& rkNick)
{
    Wm3::Pointer<Wm3::ClientRequest> pkRequest = RiderAccount::NewRegistration(rkNick);
    Wm3::Network* pkNetwork = m_pkSystem->GetNetwork();
    // Succeeds only if the request was sent, nothing is pending within the time limit and the
    // answer carries no error. The counted pointer keeps the request readable after the network
    // has finished with it.
    return pkNetwork->Send(pkRequest, nullptr, nullptr) &&
           RunUntil([pkNetwork] { return pkNetwork->GetPendingQuantity() == 0; }) && pkRequest->GetError() == 0;
}

bool OnlineGame::Through(std::initializer_list<std::pair<const char*, const char*>> kSteps)
{
    for (const auto& [acButton, acDialog] : kSteps)
    {
        Press(acButton);
        if (!RunUntilDialog(acDialog))
        {
            // Names the dialog actually on top, then stops, since later buttons belong to dialogs
            // that were not reached.
            ADD_FAILURE() << acButton << " did not lead to " << acDialog << " but to " << TopId();
            return false;
        }
    }
    return true;
}
