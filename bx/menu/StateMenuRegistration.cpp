#include "bx/menu/StateMenuRegistration.h"

#include "base/log/Log.h"
#include "bx/app/BX.h"
#include "bx/app/BXGui.h"
#include "bx/app/BxProfile.h"
#include "bx/app/ProfileRegistrationMenu.h"
#include "bx/menu/MenuMode.h"
#include "bx/menu/OnlineStart.h"
#include "bx/menu/PasswordHash.h"
#include "bx/menu/RegistrationCheck.h"
#include "bx/menu/StateMenuLogin.h"
#include "bx/menu/StateMenuOptionsPlayer.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/event/NetworkEvent.h"
#include "platform/arbor/gui/GuiButton.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiInput.h"
#include "platform/arbor/gui/GuiRadio.h"
#include "platform/arbor/gui/GuiText.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/network/Network.h"
#include "platform/wm3/object/Pointer.h"

const Wm3::Rtti StateMenuRegistration::TYPE("Wm3.StateMenuRegistration", &StateMenuMode::TYPE);
const Wm3::GuiColor StateMenuRegistration::REJECTED_COLOR = Wm3::MakeGuiColor(255, 102, 102);

StateMenuRegistration::StateMenuRegistration(MenuMode* pkMode)
    : StateMenuMode(pkMode), mRegistered(false), mFromLogin(false)
{
}

const Wm3::Rtti& StateMenuRegistration::GetType() const
{
    return TYPE;
}

ProfileRegistrationMenu* StateMenuRegistration::GetForm() const
{
    return dynamic_cast<ProfileRegistrationMenu*>(mpDialog);
}

void StateMenuRegistration::NotifyActivation(Wm3::ModeState* pkPrevious)
{
    mRegistered = false;
    mFromLogin = pkPrevious && pkPrevious->IsDerived(StateMenuLogin::TYPE);
    BXGui* pkGui = GetGui();
    mpDialog = pkGui ? pkGui->OpenDialog("agb") : nullptr;
    if (!mpDialog)
        return;
    ShowTermsPage(0);
    if (Wm3::GuiButton* pkNext = mpDialog->Find<Wm3::GuiButton>("next"))
        mpDialog->SetFocus(pkNext);
}

void StateMenuRegistration::ShowTermsPage(int iPages)
{
    Wm3::GuiText* pkTerms = mpDialog ? mpDialog->Find<Wm3::GuiText>("agb") : nullptr;
    if (!pkTerms)
        return;
    const int iPerPage = pkTerms->GetLinesPerPage();
    pkTerms->SetFirstLine(pkTerms->GetFirstLine() + iPages * iPerPage);
    if (iPages == 0)
        pkTerms->SetFirstLine(0);
    if (Wm3::GuiButton* pkUp = mpDialog->Find<Wm3::GuiButton>("page_up"))
        pkUp->SetGhosted(pkTerms->GetFirstLine() == 0);
    if (Wm3::GuiButton* pkDown = mpDialog->Find<Wm3::GuiButton>("page_down"))
        pkDown->SetGhosted(pkTerms->GetFirstLine() + iPerPage >= pkTerms->GetLineCount());
}

void StateMenuRegistration::CloseBox()
{
    BXGui* pkGui = GetGui();
    if (pkGui && pkGui->GetTopDialog() != mpDialog)
        pkGui->CloseDialog();
}

void StateMenuRegistration::Send()
{
    ProfileRegistrationMenu* pkForm = GetForm();
    RegistrationCheck::Entries kEntries;
    kEntries.Nickname = pkForm->GetNickname();
    kEntries.Password = pkForm->GetPassword();
    kEntries.Confirm = pkForm->GetConfirm();
    kEntries.Name = pkForm->GetName();
    kEntries.Surname = pkForm->GetSurname();
    kEntries.Email = pkForm->GetEmail();
    kEntries.Birthyear = pkForm->GetBirthyear();
    kEntries.Zip = pkForm->GetZip();
    const Wm3::GuiRadio* pkMale = pkForm->Find<Wm3::GuiRadio>("registration_male");
    const Wm3::GuiRadio* pkFemale = pkForm->Find<Wm3::GuiRadio>("registration_female");
    kEntries.GenderChosen = (pkMale && pkMale->IsSelected()) || (pkFemale && pkFemale->IsSelected());
    kEntries.AllFilled = pkForm->AllFieldsFilled();
    if (const char* acFailure = RegistrationCheck::FirstFailure(kEntries))
    {
        ShowMessage(acFailure);
        return;
    }
    CloseBox();

    const std::u16string kHash = HashPassword(kEntries.Password);
    BX* pkGame = GetGame();
    if (BxProfile* pkProfile = GetActiveProfile())
    {
        pkProfile->SetNickname(kEntries.Nickname);
        pkProfile->SetGender(pkMale && pkMale->IsSelected() ? 0 : 1);
        pkProfile->SetPassword(kHash);
    }
    Wm3::Pointer<Wm3::ClientRequest> pkRequest = new Wm3::ClientRequest;
    pkRequest->AddCommand("register_bx");
    pkForm->AddRequestParameters(pkRequest);
    pkRequest->AddParameter("pass", kHash);
    pkRequest->AddParameter("clientedition", pkGame && pkGame->GetBxAppConfig()
                                                 ? pkGame->GetBxAppConfig()->GetEditionNumber()
                                                 : 0);
    if (Wm3::ArkSystem::mpSystem)
        Wm3::ArkSystem::mpSystem->GetNetwork()->Send(pkRequest, GetMode(), this);
    if (BXGui* pkGui = GetGui())
    {
        pkGui->SetTranslation("networkbox_message", "message_register");
        pkGui->OpenDialog("networkbox", true);
    }
}

void StateMenuRegistration::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    MenuMode* pkMode = GetMode();
    BXGui* pkGui = GetGui();
    if (pkElement->HasID("back"))
    {
        if (mFromLogin)
            EnterState(pkMode->mpLogin.get(), "the login");
        else
            EnterState(pkMode->mpOptionsPlayer.get(), "the player options");
    }
    else if (pkElement->HasID("accept"))
    {
        if (pkGui && !GetForm())
        {
            pkGui->CloseDialog(mpDialog);
            mpDialog = pkGui->OpenDialog("registration");
        }
        return;
    }
    else if (pkElement->HasID("next") || pkElement->HasID("send") || pkElement->HasID("retry"))
    {
        if (GetForm())
            Send();
        else if (pkElement->HasID("next"))
        {
            // On the terms, "next" turns the page.
            ShowTermsPage(1);
        }
    }
    else if (pkElement->HasID("cancel"))
    {
        CloseBox();
        if (Wm3::ArkSystem::mpSystem)
            Wm3::ArkSystem::mpSystem->GetNetwork()->Cancel();
    }
    else if (pkElement->HasID("okay"))
    {
        CloseBox();
        const ProfileRegistrationMenu* pkForm = GetForm();
        if (pkForm && pkForm->AllFieldsFilled() && mRegistered)
        {
            if (mFromLogin)
                EnterState(OnlineStart::GetStartState(*pkMode), "the online start");
            else
                EnterState(pkMode->mpOptionsPlayer.get(), "the player options");
        }
    }
    else if (pkElement->HasID("page_up") || pkElement->HasID("page_down"))
    {
        ShowTermsPage(pkElement->HasID("page_up") ? -1 : 1);
    }
    ModeState::NotifyElementAction(pkElement);
}

void StateMenuRegistration::HandleEvent(const Wm3::Event& rkEvent)
{
    if (!rkEvent.IsDerived(Wm3::NetworkEvent::TYPE))
        return ModeState::HandleEvent(rkEvent);
    const Wm3::ClientRequest* pkRequest = static_cast<const Wm3::AnswerEvent&>(rkEvent).GetRequest();
    const int iError = pkRequest ? pkRequest->GetError() : Wm3::ClientRequest::ERROR_NETWORK;
    if (iError == Wm3::ClientRequest::ERROR_NOTHING)
        return;
    CloseBox();
    mRegistered = false;
    AnswerBox kBox;
    kBox.TextElement = "messagebox_message";
    switch (iError)
    {
    case Wm3::ClientRequest::ERROR_NONE:
        mRegistered = true;
        kBox.TranslationKey = "message_register_ok";
        break;
    case Wm3::ClientRequest::ERROR_RETRY:
        kBox.Dialog = "networkbox_retry";
        kBox.TextElement = "networkbox_retry_message";
        kBox.TranslationKey = "message_network_retry";
        break;
    case Wm3::ClientRequest::ERROR_COMMAND:
    {
        const int iCode = pkRequest->GetErrorCommandCode();
        const RegistrationCheck::FieldError* pkField = RegistrationCheck::FindFieldError(iCode);
        ProfileRegistrationMenu* pkForm = GetForm();
        BXGui* pkGui = GetGui();
        if (pkForm && pkGui && iCode <= RegistrationCheck::LAST_FORM_CODE)
        {
            // A fresh form with what was typed; the old one goes after the
            // copy.
            if (auto* pkNew = dynamic_cast<ProfileRegistrationMenu*>(pkGui->OpenDialog("registration")))
            {
                pkNew->CopyValues(*pkForm);
                pkGui->CloseDialog(pkForm);
                mpDialog = pkNew;
                pkForm = pkNew;
            }
        }
        if (pkField)
        {
            kBox.TranslationKey = pkField->MessageKey;
            if (Wm3::GuiText* pkLabel = pkForm ? pkForm->Find<Wm3::GuiText>(pkField->Label) : nullptr)
                pkLabel->SetColor(REJECTED_COLOR);
            if (Wm3::GuiInput* pkInput =
                    pkForm && pkField->Input ? pkForm->Find<Wm3::GuiInput>(pkField->Input) : nullptr)
                pkForm->SetFocus(pkInput);
        }
        else
        {
            BX::ShowNetworkError(kBox, pkRequest->GetErrorCommandMessage(), iCode);
        }
        break;
    }
    case Wm3::ClientRequest::ERROR_NETWORK:
        kBox.Dialog = "networkbox";
        kBox.TextElement = "networkbox_message";
        kBox.TranslationKey = "message_network_error";
        break;
    default:
        BX::ShowNetworkError(kBox, std::u16string(), iError);
        break;
    }
    if (BxProfile* pkProfile = GetActiveProfile())
    {
        pkProfile->SetRegistered(mRegistered);
        if (BX* pkGame = GetGame(); pkGame->mpProfileConfig)
            pkGame->mpProfileConfig->Save();
    }
    if (Wm3::GuiDialog* pkBox = BX::ShowAnswerBox(kBox))
        pkBox->SetPosition(1, 1, 0.0f);
}
