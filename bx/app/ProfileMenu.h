#pragma once

#include "base/core/String.h"
#include "platform/arbor/gui/GuiDialog.h"

// The profile list: one page of at most six profiles (a "profile_listitem"
// row each, whose button "profile_id" shows the name) in the container
// "list", with "page_up" and "page_down". Clicking a name makes that profile
// active; the page's first row is kept in the active profile.
class ProfileMenu : public Wm3::GuiDialog
{
public:
    static constexpr int ROWS_PER_PAGE = 6;

    ProfileMenu(Wm3::GuiSystem* pkSystem, const char* acId, float fX, float fY, float fWidth, float fHeight);
    ~ProfileMenu() override;

    // Builds the rows of the page the active profile stores.
    void Created() override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
    // "profile_id" while a row is built: the row's profile name.
    bool GetText(const char* acId, const char* acKey, std::u16string& rkText) override;

    int GetFirstRow() const { return mFirstRow; }

private:
    Wm3::String mRowName;
    bool mBuildingRow;
    int mFirstRow;
    int mRowsPerPage;
};
