/*
 * Ties the loading state to the menu through its hooks: OnLoaded makes the background and
 * OnFinished switches to the main menu, both reaching the mode through GetMenuMode.
 */
#include "bx/menu/StateMenuLoading.h"

#include "bx/menu/MenuMode.h"
#include "bx/menu/StateMenuMain.h"
#include "bx/menu/StateMenuMode.h"

// The menu states' common type, though the class derives from the loading
// state's.
const Wm3::Rtti StateMenuLoading::TYPE("Wm3.StateMenuLoading", &StateMenuMode::TYPE);

StateMenuLoading::StateMenuLoading(MenuMode* pkMode) : StateLoading(pkMode) {}

const Wm3::Rtti& StateMenuLoading::GetType() const
{
    return TYPE;
}

MenuMode* StateMenuLoading::GetMenuMode() const
{
    // The cast holds because the constructor accepts nothing but a MenuMode.
    return static_cast<MenuMode*>(GetMode());
}

bool StateMenuLoading::AddLoaders()
{
    return true;
}

bool StateMenuLoading::OnLoaded()
{
    GetMenuMode()->CreateBackground();
    return true;
}

void StateMenuLoading::OnFinished()
{
    GetMenuMode()->SetState(GetMenuMode()->mpMain.get());
}
