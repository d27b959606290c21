#pragma once

#include "bx/app/BX.h"
#include "platform/arbor/app/ArkSystem.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/updater/WorkingDirectory.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <memory>
#include <string>
#include <vector>

class MenuMode;

namespace Wm3 {
class Command;
class GuiDialog;
class GuiSystem;
class ModeState;
}  // namespace Wm3

// The game started in-process and headless as its program starts it, on a
// copy of the demo installation (the working directory while it lives), in
// its menus, with the game server at 127.0.0.1:iServerPort. The player acts
// on the top dialog as the keyboard does.
class OnlineGame
{
public:
    // rkOptions are the game's options after "-edition 1 -language en". A
    // failed start is a fatal failure of the test.
    OnlineGame(int iServerPort, const std::vector<std::string>& rkOptions = {});
    ~OnlineGame();

    std::string GetInstallation() const { return m_kScratch / "game"; }

    // Runs frames of 1/60 s until the predicate holds (true) or 30 s have
    // passed (false); answers of the server are waited for between frames.
    bool RunUntil(const std::function<bool()>& rkDone);
    // Runs until the menu's current state is pkState.
    bool RunUntilState(const Wm3::ModeState* pkState);
    // Runs until the top dialog has the id.
    bool RunUntilDialog(const char* acId);

    MenuMode& Menu() const;
    BX& Game() { return m_kGame; }
    BxProfile& Profile() const { return *m_kGame.GetActiveProfile(); }
    Wm3::GuiSystem& Gui() const { return *m_pkSystem->GetGuiSystem(); }
    Wm3::GuiDialog* Top() const;
    std::string TopId() const;
    // The text of the top dialog's text element with the id.
    std::u16string TopText(const char* acElement) const;

    // Registers an account through the game's network as the form would,
    // with the password "secret1"; whether the server took it.
    bool Register(const std::u16string& rkNick);

    // Focuses the top dialog's element and presses Return (a button fires,
    // a radio is chosen).
    void Press(const char* acId);
    // Presses each button and waits for the dialog it leads to; false at
    // the first dialog that does not come.
    bool Through(std::initializer_list<std::pair<const char*, const char*>> kSteps);
    // Focuses the top dialog's input, clears it and types the text.
    void Type(const char* acId, const std::u16string& rkText);

private:
    // The start-up; a failure is a fatal test failure.
    void Start(int iServerPort, const std::vector<std::string>& rkOptions);
    void Key(int iKeyCode);

    ScratchDirectory m_kScratch;
    std::unique_ptr<WorkingDirectory> m_pkInside;
    std::unique_ptr<Wm3::Command> m_pkCommand;
    std::unique_ptr<Wm3::ArkSystem> m_pkSystem;
    BX m_kGame;
    double m_dTime = 0.0;
};
