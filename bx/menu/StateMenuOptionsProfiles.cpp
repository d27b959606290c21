#include "bx/menu/StateMenuOptionsProfiles.h"

#include "base/log/Log.h"
#include "base/text/TextConversion.h"
#include "bx/app/BX.h"
#include "bx/app/BXGui.h"
#include "bx/menu/MenuMode.h"
#include "bx/menu/StateMenuOptions.h"
#include "bx/menu/StateMenuOptionsPlayer.h"
#include "platform/arbor/gui/GuiButton.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiInput.h"

const Wm3::Rtti StateMenuOptionsProfiles::TYPE("Wm3.StateMenuOptionsProfiles", &StateMenuMode::TYPE);

StateMenuOptionsProfiles::StateMenuOptionsProfiles(MenuMode* pkMode) : StateMenuMode(pkMode), mpNewDialog(nullptr) {}

const Wm3::Rtti& StateMenuOptionsProfiles::GetType() const
{
    return TYPE;
}

std::u16string StateMenuOptionsProfiles::TitleWithActiveName(const char* acKey, const char* acSection)
{
    std::u16string kText;
    if (BXGui* pkGui = GetGui())
        pkGui->GetText(acKey, acSection, kText);
    std::u16string kName;
    if (BxProfile* pkProfile = GetActiveProfile())
        Wm3::AsciiToUtf16(kName, pkProfile->GetId());
    return kText + u" " + kName;
}

void StateMenuOptionsProfiles::NotifyActivation(Wm3::ModeState*)
{
    mpNewDialog = nullptr;
    BXGui* pkGui = GetGui();
    if (!pkGui)
        return;
    pkGui->SetString("profilesmenu_active", TitleWithActiveName("active", "profilesmenu"));
    OpenPageDialog("profilesmenu");
}

void StateMenuOptionsProfiles::Refresh()
{
    NotifyDeactivation();
    NotifyActivation(this);
}

void StateMenuOptionsProfiles::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    MenuMode* pkMode = GetMode();
    BXGui* pkGui = GetGui();
    Wm3::GuiDialog* pkDialog = pkElement->GetDialog();
    if (pkElement->HasID("back"))
    {
        pkMode->SetState(pkMode->mpOptions.get());
    }
    else if (pkElement->HasID("player"))
    {
        pkMode->SetState(pkMode->mpOptionsPlayer.get());
    }
    else if (pkElement->HasID("add"))
    {
        if (pkGui)
            pkGui->SetString("profilenew_profile_name", std::u16string());
        mpNewDialog = OpenCentredBox("profilenew");
    }
    else if (pkElement->HasID("delete") && pkDialog && pkDialog->HasID("profilesmenu"))
    {
        if (pkGui)
            pkGui->SetString("profiledelete_title", TitleWithActiveName("title", "profiledelete"));
        OpenCentredBox("profiledelete");
    }
    else if (pkElement->HasID("delete"))
    {
        DeleteActiveProfile();
        if (pkGui)
            pkGui->CloseDialog(pkDialog);
        Refresh();
    }
    else if (pkElement->HasID("page_up") || pkElement->HasID("page_down"))
    {
        Refresh();
    }
    else if (pkElement->HasID("profile_id"))
    {
        // The list has made the pressed profile active.
        std::u16string kText;
        if (pkGui)
            pkGui->GetText("active", "profilesmenu", kText);
        if (pkDialog && pkElement->IsDerived(Wm3::GuiButton::TYPE))
            pkDialog->SetText("active", kText + u" " + static_cast<Wm3::GuiButton*>(pkElement)->GetText());
    }
    else if (pkElement->HasID("okay") && pkDialog && pkDialog == mpNewDialog)
    {
        AddTypedProfile();
    }
    else if (pkElement->HasID("okay") || pkElement->HasID("cancel"))
    {
        if (pkDialog == mpNewDialog)
            mpNewDialog = nullptr;
        if (pkGui)
            pkGui->CloseDialog(pkDialog);
    }
    else
    {
        ModeState::NotifyElementAction(pkElement);
    }
}

void StateMenuOptionsProfiles::AddTypedProfile()
{
    BX* pkGame = GetGame();
    Wm3::GuiInput* pkInput = mpNewDialog->Find<Wm3::GuiInput>("profile_name");
    if (!pkGame || !pkGame->mpProfileConfig || !pkInput)
        return;
    // Profile names are single-byte text: a name with letters that form
    // cannot hold would be stored changed, so it is refused.
    Wm3::String kName;
    const bool bWhole = Wm3::Utf16ToAscii(kName, pkInput->GetText().c_str());
    if (kName.GetLength() == 0)
    {
        ShowMessage("message_noemptyfields");
        return;
    }
    if (!bWhole)
    {
        ShowMessage("message_profilename_letters");
        return;
    }
    if (pkGame->mpProfileConfig->GetProfile(kName))
    {
        ShowMessage("message_profileexists");
        return;
    }
    BxProfile* pkActive = pkGame->GetActiveProfile();
    pkGame->mpProfileConfig->AddProfile(kName);
    BxProfile* pkNew = pkGame->mpProfileConfig->GetBxProfile(kName);
    if (!pkNew)
    {
        Wm3::LogError("menu: the profile %s could not be made", static_cast<const char*>(kName));
        return;
    }
    if (pkActive)
        BxProfile::CopySettings(*pkNew, *pkActive);
    pkGame->SetActiveProfile(kName);
    if (BXGui* pkGui = GetGui())
        pkGui->CloseDialog(mpNewDialog);
    mpNewDialog = nullptr;
    Refresh();
}

void StateMenuOptionsProfiles::DeleteActiveProfile()
{
    BX* pkGame = GetGame();
    BxProfile* pkActive = pkGame ? pkGame->GetActiveProfile() : nullptr;
    // The last profile is never deleted.
    if (!pkActive || pkGame->mpProfileConfig->GetProfiles() <= 1)
        return;
    const Wm3::String kName = pkActive->GetId();
    pkGame->mpProfileConfig->RemoveProfile(kName);
    if (Wm3::Profile* pkFirst = pkGame->mpProfileConfig->GetProfile(0))
        pkGame->SetActiveProfile(pkFirst->GetId());
}
