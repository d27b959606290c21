#pragma once

#include "platform/arbor/mode/StateLoading.h"

class MenuMode;

// The first state of every activation of the menu: loads what the menus
// show (the bike and riders of the preview), makes the background and goes
// to the main menu. The loading screen shows meanwhile.
class StateMenuLoading : public Wm3::StateLoading
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateMenuLoading(MenuMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    bool AddLoaders() override;
    bool OnLoaded() override;
    void OnFinished() override;

    MenuMode* GetMenuMode() const;
};
