#pragma once

#include "bx/menu/StateMenuMode.h"

// Three help pages in the dialog "help", whose text is the translation of
// "help_page0" to "help_page2"; "back" and "next" page, and leave to the
// main menu at either end.
class StateMenuHelp : public StateMenuMode
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateMenuHelp(MenuMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    static constexpr int PAGES = 3;

    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;

    // Shows page iPage (0 to PAGES - 1) with the focus on "next".
    void ShowPage(int iPage);
    int GetPage() const { return mPage; }

private:
    int mPage;
};
