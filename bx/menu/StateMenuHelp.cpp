/*
 * Pages through the help by opening the same dialog anew for each page. NotifyElementAction works
 * out the next page from mPage, closes the old dialog and calls ShowPage, which records the page
 * and puts its text behind the one key "help_message".
 */
#include "bx/menu/StateMenuHelp.h"

#include "bx/app/BXGui.h"
#include "bx/menu/MenuMode.h"
#include "bx/menu/StateMenuMain.h"
#include "platform/arbor/gui/GuiButton.h"
#include "platform/arbor/gui/GuiDialog.h"

#include <string>

const Wm3::Rtti StateMenuHelp::TYPE("Wm3.StateMenuHelp", &StateMenuMode::TYPE);

StateMenuHelp::StateMenuHelp(MenuMode* pkMode) : StateMenuMode(pkMode), mPage(0) {}

const Wm3::Rtti& StateMenuHelp::GetType() const
{
    return TYPE;
}

void StateMenuHelp::ShowPage(int iPage)
{
    mPage = iPage;
    BXGui* pkGui = GetGui();
    if (!pkGui)
        return;
    pkGui->SetTranslation("help_message", ("help_page" + std::to_string(iPage)).c_str());
    OpenPageDialog("help");
    if (!mpDialog)
        return;
    mpDialog->SetPosition(1, 1, 0.0f);
    if (Wm3::GuiButton* pkNext = mpDialog->Find<Wm3::GuiButton>("next"))
        pkNext->SetFocus();
}

void StateMenuHelp::NotifyActivation(Wm3::ModeState*)
{
    ShowPage(0);
}

void StateMenuHelp::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    const bool bBack = pkElement->HasID("back");
    if (!bBack && !pkElement->HasID("next"))
    {
        ModeState::NotifyElementAction(pkElement);
        return;
    }
    // On page 0 "back" gives -1, and on page 2 "next" gives 3. Both lie outside 0 to 2 and lead to
    // the main menu.
    const int iPage = mPage + (bBack ? -1 : 1);
    if (iPage < 0 || iPage >= PAGES)
    {
        GetMode()->SetState(GetMode()->mpMain.get());
        return;
    }
    // ShowPage overwrites mpDialog, so the old dialog has to be closed while its pointer is still
    // known.
    if (BXGui* pkGui = GetGui())
        pkGui->CloseDialog(mpDialog);
    ShowPage(iPage);
}
