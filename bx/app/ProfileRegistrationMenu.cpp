/*
 * Holds the values of a registration form apart from the GUI elements that show them.
 * NotifyElementAction copies each edit into the members, and GetText hands them back when an
 * element asks for its text. CopyValues moves a whole set into another form and refreshes its
 * elements, and AddRequestParameters writes the values into a server request. FindValue ties input
 * ids to members for all of these, so the id table and its own array must stay in step.
 */
#include "bx/app/ProfileRegistrationMenu.h"

#include "platform/arbor/gui/GuiCheckBox.h"
#include "platform/arbor/gui/GuiInput.h"
#include "platform/arbor/gui/GuiRadio.h"
#include "platform/arbor/gui/GuiSystem.h"

#include <algorithm>
#include <string>

namespace {

// The order must match apkValues in FindValue, entry by entry; a swap would store one field's text
// in another without any error.
const char* const INPUT_IDS[] = {"registration_nickname", "registration_password", "registration_confirm",
                                 "registration_email",    "registration_name",     "registration_surname",
                                 "registration_birthyear", "registration_zip"};

}  // namespace

ProfileRegistrationMenu::ProfileRegistrationMenu(Wm3::GuiSystem* pkSystem, const char* acId, float fX, float fY,
                                                 float fWidth, float fHeight)
    : Wm3::GuiDialog(pkSystem, acId, fX, fY, fWidth, fHeight), mCountryIndex(1), mGender(0), mInfoMode(1)
{
    // Numbers without a translation are skipped, so a position in the lists is not the key number.
    // If only "country0" and "country2" exist, the keys are {0, 2} and index 1 means key 2. Both
    // vectors grow together and share their indices.
    for (int n = 0; n < COUNTRY_KEYS && pkSystem; ++n)
    {
        std::u16string kName;
        if (pkSystem->GetText(("country" + std::to_string(n)).c_str(), kName))
        {
            mCountryNames.push_back(kName);
            mCountryKeys.push_back(n);
        }
    }
}

ProfileRegistrationMenu::~ProfileRegistrationMenu() = default;

void ProfileRegistrationMenu::Created()
{
    ShowChoices();
}

void ProfileRegistrationMenu::ShowChoices()
{
    // Only the radio to be selected is touched; the other one is not cleared here.
    if (Wm3::GuiRadio* pkRadio = Find<Wm3::GuiRadio>(mGender == 1 ? "registration_female" : "registration_male"))
        pkRadio->SetSelected(true);
    if (Wm3::GuiCheckBox* pkInfo = Find<Wm3::GuiCheckBox>("registration_info"))
        pkInfo->SetChecked(mInfoMode != 0);
}

std::u16string* ProfileRegistrationMenu::FindValue(const char* acId)
{
    // The pointers lead to the members themselves, so a caller can write through the result. A
    // null id skips the loop and gives null.
    std::u16string* apkValues[] = {&mNickname, &mPassword, &mConfirm, &mEmail, &mName, &mSurname, &mBirthyear, &mZip};
    for (size_t i = 0; acId && i < std::size(INPUT_IDS); ++i)
        if (std::string(acId) == INPUT_IDS[i])
            return apkValues[i];
    return nullptr;
}

int ProfileRegistrationMenu::GetCountryKey() const
{
    if (mCountryKeys.empty())
        return -1;
    // The index is clamped on reading because it starts at 1, which is already too high when just
    // one country was found.
    return mCountryKeys[static_cast<size_t>(std::clamp(mCountryIndex, 0, GetCountryCount() - 1))];
}

const std::u16string& ProfileRegistrationMenu::GetCountryName() const
{
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::u16string kNone;
    if (mCountryNames.empty())
        return kNone;
    return mCountryNames[static_cast<size_t>(std::clamp(mCountryIndex, 0, GetCountryCount() - 1))];
}

bool ProfileRegistrationMenu::GetText(const char* acId, const char* acKey, std::u16string& rkText)
{
    if (const std::u16string* pkValue = FindValue(acId))
    {
        rkText = *pkValue;
        return true;
    }
    if (acId && std::string(acId) == "registration_country")
    {
        rkText = GetCountryName();
        return true;
    }
    return Wm3::GuiDialog::GetText(acId, acKey, rkText);
}

void ProfileRegistrationMenu::ShowCountry()
{
    SetText("registration_country", GetCountryName());
}

void ProfileRegistrationMenu::CopyValues(const ProfileRegistrationMenu& rkOther)
{
    mNickname = rkOther.mNickname;
    mPassword = rkOther.mPassword;
    mConfirm = rkOther.mConfirm;
    mName = rkOther.mName;
    mSurname = rkOther.mSurname;
    mBirthyear = rkOther.mBirthyear;
    mEmail = rkOther.mEmail;
    mZip = rkOther.mZip;
    mCountryIndex = rkOther.mCountryIndex;
    mGender = rkOther.mGender;
    mInfoMode = rkOther.mInfoMode;
    // The members are already assigned here, so FindValue reads the new values. It cannot return
    // null, since the ids come from the table it searches.
    for (const char* acId : INPUT_IDS)
        SetText(acId, *FindValue(acId));
    ShowCountry();
    ShowChoices();
}

bool ProfileRegistrationMenu::AllFieldsFilled() const
{
    return !mNickname.empty() && !mPassword.empty() && !mConfirm.empty() && !mEmail.empty() && !mName.empty() &&
           !mSurname.empty() && !mBirthyear.empty() && !mZip.empty();
}

bool ProfileRegistrationMenu::AddRequestParameters(Wm3::ClientRequest* pkRequest) const
{
    if (!pkRequest)
        return false;
    // The password and its confirmation are not added here.
    pkRequest->AddParameter("nick", mNickname);
    pkRequest->AddParameter("email", mEmail);
    pkRequest->AddParameter("firstname", mName);
    pkRequest->AddParameter("lastname", mSurname);
    pkRequest->AddParameter("birthyear", mBirthyear);
    // This sends the key number, not the list index, and -1 when no country was found.
    pkRequest->AddParameter("fk_country", GetCountryKey());
    pkRequest->AddParameter("zipcode", mZip);
    pkRequest->AddParameter("male", mGender == 0 ? 1 : 0);
    pkRequest->AddParameter("infomode", static_cast<int>(mInfoMode));
    return true;
}

void ProfileRegistrationMenu::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    if (!pkElement)
        return Wm3::GuiDialog::NotifyElementAction(pkElement);
    if (std::u16string* pkValue = FindValue(pkElement->GetID()))
    {
        // An element with an input's id that is no GuiInput changes nothing. In both cases the
        // action ends here without reaching the base dialog.
        if (pkElement->IsDerived(Wm3::GuiInput::TYPE))
            *pkValue = static_cast<Wm3::GuiInput*>(pkElement)->GetText();
        return;
    }
    const int iCount = GetCountryCount();
    if (pkElement->HasID("registration_male"))
        mGender = 0;
    else if (pkElement->HasID("registration_female"))
        mGender = 1;
    else if (pkElement->HasID("more") || pkElement->HasID("less"))
    {
        if (iCount > 0)
        {
            // Stepping back is written as a step of iCount - 1, which keeps the sum from going
            // negative before the remainder: with 5 countries, "less" at index 0 gives (0 + 4) % 5
            // = 4. Clamping first brings an index that is too high back into the list.
            const int iStep = pkElement->HasID("more") ? 1 : iCount - 1;
            mCountryIndex = (std::clamp(mCountryIndex, 0, iCount - 1) + iStep) % iCount;
            ShowCountry();
        }
    }
    else if (pkElement->HasID("registration_info"))
    {
        if (pkElement->IsDerived(Wm3::GuiCheckBox::TYPE))
            mInfoMode = static_cast<Wm3::GuiCheckBox*>(pkElement)->IsChecked() ? 1 : 0;
    }
    else
    {
        Wm3::GuiDialog::NotifyElementAction(pkElement);
    }
}
