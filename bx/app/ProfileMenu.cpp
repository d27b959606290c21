/*
 * Shows one page of the profile list and handles paging and selection. Created takes the first row
 * from the active profile, loads one row element per profile from an XML template and places it in
 * the list. While a row loads, GetText supplies its name through mRowName and mBuildingRow.
 * NotifyElementAction moves the stored first row or switches the active profile, but does not
 * rebuild the rows itself; Created does that from the stored start.
 */
#include "bx/app/ProfileMenu.h"

#include "base/log/Log.h"
#include "base/text/TextConversion.h"
#include "bx/app/BX.h"
#include "platform/arbor/gui/GuiButton.h"
#include "platform/arbor/gui/GuiContainer.h"
#include "platform/arbor/gui/GuiSystem.h"

#include <algorithm>
#include <memory>

ProfileMenu::ProfileMenu(Wm3::GuiSystem* pkSystem, const char* acId, float fX, float fY, float fWidth,
                         float fHeight)
    : Wm3::GuiDialog(pkSystem, acId, fX, fY, fWidth, fHeight),
      mBuildingRow(false),
      mFirstRow(0),
      mRowsPerPage(ROWS_PER_PAGE)
{
}

ProfileMenu::~ProfileMenu() = default;

void ProfileMenu::Created()
{
    BX* pkApplication = BX::Get();
    BxProfileConfig* pkProfiles = pkApplication ? pkApplication->mpProfileConfig.get() : nullptr;
    const BxProfile* pkActive = pkApplication ? pkApplication->GetActiveProfile() : nullptr;
    const int iCount = pkProfiles ? pkProfiles->GetProfiles() : 0;
    mFirstRow = pkActive ? pkActive->GetListStart() : 0;
    mRowsPerPage = ROWS_PER_PAGE;
    // A stored start that no longer fits, for example 6 when only 5 profiles are left, falls back
    // to the first page.
    if (mFirstRow >= iCount || mFirstRow < 0)
        mFirstRow = 0;

    Wm3::GuiContainer* pkList = Find<Wm3::GuiContainer>("list");
    const TiXmlElement* pkTemplate = GetSystem()->FindXML("profile_listitem", "");
    if (!pkList || !pkTemplate)
        Wm3::LogError("the profile list needs the container \"list\" and the template \"profile_listitem\"");
    for (int i = mFirstRow; pkList && pkTemplate && i < iCount && i < mFirstRow + mRowsPerPage; ++i)
    {
        const Wm3::Profile* pkProfile = pkProfiles->GetProfile(i);
        if (!pkProfile)
            continue;
        // The name and the flag must be set before Load, because GetText answers with them while
        // the row's elements are created. The flag is cleared right after, so later requests for
        // "profile_id" go to the base dialog.
        mRowName = pkProfile->GetId();
        mBuildingRow = true;
        std::unique_ptr<Wm3::GuiElement> pkRow(GetSystem()->Load(pkTemplate));
        mBuildingRow = false;
        if (!pkRow)
            continue;
        // The rows stack down the list.
        const float fRowHeight = pkRow->GetHeight();
        // The offset comes from the profile's index: on a page starting at 6, profile 8 sits two
        // row heights below the template's position. A profile that is skipped leaves its place
        // empty.
        pkRow->SetRectangle(pkRow->GetX(), pkRow->GetY() + fRowHeight * static_cast<float>(i - mFirstRow),
                            pkRow->GetWidth(), fRowHeight);
        if (pkActive && pkProfile == pkActive)
        {
            // The template may be a container with the button inside or the button itself, and
            // both forms are handled.
            Wm3::GuiButton* pkButton = nullptr;
            if (pkRow->IsDerived(Wm3::GuiContainer::TYPE))
                pkButton = static_cast<Wm3::GuiContainer*>(pkRow.get())->Find<Wm3::GuiButton>("profile_id");
            else if (pkRow->HasID("profile_id") && pkRow->IsDerived(Wm3::GuiButton::TYPE))
                pkButton = static_cast<Wm3::GuiButton*>(pkRow.get());
            if (pkButton)
                pkButton->Select();
        }
        // The list takes ownership here and pkRow is empty afterwards, so all work on the row has
        // to come before this.
        pkList->AddChild(std::move(pkRow));
    }
    mRowName = Wm3::String();

    if (Wm3::GuiElement* pkUp = Find<Wm3::GuiButton>("page_up"))
        pkUp->SetGhosted(mFirstRow <= 0);
    // With 14 profiles, the page starting at 6 can go down (12 < 14), while the one starting at 12
    // cannot (18 >= 14).
    if (Wm3::GuiElement* pkDown = Find<Wm3::GuiButton>("page_down"))
        pkDown->SetGhosted(mFirstRow + mRowsPerPage >= iCount);
    // The focus may have been on a button that is ghosted now.
    if (GetFocus() && !GetFocus()->CanFocus())
        MoveFocus(1);
}

bool ProfileMenu::GetText(const char* acId, const char* acKey, std::u16string& rkText)
{
    if (mBuildingRow && acId && std::string(acId) == "profile_id")
    {
        Wm3::AsciiToUtf16(rkText, mRowName);
        return true;
    }
    return Wm3::GuiDialog::GetText(acId, acKey, rkText);
}

void ProfileMenu::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    BX* pkApplication = BX::Get();
    BxProfileConfig* pkProfiles = pkApplication ? pkApplication->mpProfileConfig.get() : nullptr;
    BxProfile* pkActive = pkApplication ? pkApplication->GetActiveProfile() : nullptr;
    const int iCount = pkProfiles ? pkProfiles->GetProfiles() : 0;
    if (pkElement && pkElement->HasID("page_up"))
    {
        // At either end of the list the action stops here, and the base dialog is not told of it.
        if (mFirstRow <= 0)
            return;
        // A start that is not a multiple of the page size is cut off at 0: from row 4 with 6 rows
        // per page, 4 - 6 gives 0.
        mFirstRow = std::max(0, mFirstRow - mRowsPerPage);
        if (pkActive)
            pkActive->SetListStart(mFirstRow);
    }
    else if (pkElement && pkElement->HasID("page_down"))
    {
        if (mFirstRow + mRowsPerPage >= iCount)
            return;
        mFirstRow += mRowsPerPage;
        if (pkActive)
            pkActive->SetListStart(mFirstRow);
    }
    else if (pkElement && pkElement->HasID("profile_id") && pkElement->IsDerived(Wm3::GuiText::TYPE))
    {
        // The name is read back from the element's text, so it reverses the conversion made in
        // GetText. Only a name the configuration finds becomes active.
        Wm3::String kName;
        Wm3::Utf16ToAscii(kName, static_cast<Wm3::GuiText*>(pkElement)->GetText().c_str());
        if (pkProfiles && pkProfiles->GetProfile(kName))
            pkProfiles->SetActive(kName);
    }
    Wm3::GuiDialog::NotifyElementAction(pkElement);
}
