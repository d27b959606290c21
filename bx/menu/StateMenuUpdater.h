#pragma once

#include "bx/menu/StateMenuMode.h"

#include <memory>

namespace Wm3 {
class UpdateQuery;
}  // namespace Wm3

// The update check before an online race: the box "networkbox" with
// "message_updater" while the engine's update query runs ("updater.exe
// -check 1 "). An installation found current gives the game its version
// hash and goes on to the login (or, for a registered profile, the start
// state of the race type); a failed check or one that wants an update shows
// "updater_error", whose "update" ends the game and starts the Updater and
// whose "cancel" returns to the play menu.
class StateMenuUpdater : public StateMenuMode
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateMenuUpdater(MenuMode* pkMode);
    // Cancels a running check and waits for it.
    ~StateMenuUpdater() override;

    const Wm3::Rtti& GetType() const override;
    // Polls the check: while it runs, the frame ends after a 100 ms pause.
    void Update(double dFrameTime) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
    // Opens the box; a check that did not end as current is started anew (a
    // running one is cancelled first).
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;

    // A version hash the check may hand over: 32 hexadecimal digits.
    static bool IsVersionHash(const std::string& rkHash);

    // The program started by "update", from the installation directory.
    static constexpr const char* UPDATER_PROGRAM = "updater.exe";
    static constexpr int POLL_PAUSE = 100;

private:
    // Ends the game for the Updater; false (logged, the game goes on) when
    // the program cannot be started.
    static bool StartUpdater();

    std::unique_ptr<Wm3::UpdateQuery> mpQuery;
    bool mFinished;
    int mLastStatus;
};
