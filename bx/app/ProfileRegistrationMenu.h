#pragma once

#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/network/ClientRequest.h"

#include <string>
#include <vector>

// The account registration form: eight inputs, a country chosen with "more"
// and "less" from the translations "country0" to "country299", gender radios
// and the newsletter check box "registration_info". The form keeps what was
// typed, so a rebuilt form (CopyValues) shows it again.
class ProfileRegistrationMenu : public Wm3::GuiDialog
{
public:
    // Countries are looked up for keys "country0" up to this one less.
    static constexpr int COUNTRY_KEYS = 300;

    ProfileRegistrationMenu(Wm3::GuiSystem* pkSystem, const char* acId, float fX, float fY, float fWidth,
                            float fHeight);
    ~ProfileRegistrationMenu() override;

    // Shows the gender and the newsletter choice the form holds.
    void Created() override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
    // The inputs and "registration_country" answer the form's values.
    bool GetText(const char* acId, const char* acKey, std::u16string& rkText) override;

    // Takes every value of the other form and shows it in this one.
    void CopyValues(const ProfileRegistrationMenu& rkOther);
    // True when every input holds text.
    bool AllFieldsFilled() const;
    // The form's values as parameters of the request's last command, in
    // the order the server reads them: "nick", "email", "firstname",
    // "lastname", "birthyear", "fk_country" (the chosen country's key
    // number), "zipcode", "male" (1 for gender 0), "infomode". False for a
    // null request.
    bool AddRequestParameters(Wm3::ClientRequest* pkRequest) const;

    // The values the registration request sends.
    const std::u16string& GetNickname() const { return mNickname; }
    const std::u16string& GetPassword() const { return mPassword; }
    const std::u16string& GetConfirm() const { return mConfirm; }
    const std::u16string& GetName() const { return mName; }
    const std::u16string& GetSurname() const { return mSurname; }
    const std::u16string& GetBirthyear() const { return mBirthyear; }
    const std::u16string& GetEmail() const { return mEmail; }
    const std::u16string& GetZip() const { return mZip; }
    // The key number of the chosen country ("country<n>"), -1 without any.
    int GetCountryKey() const;
    const std::u16string& GetCountryName() const;
    int GetCountryCount() const { return static_cast<int>(mCountryNames.size()); }
    // 0 male, 1 female.
    unsigned char GetGender() const { return mGender; }
    unsigned char GetInfoMode() const { return mInfoMode; }

private:
    // The stored value an input id names, or null.
    std::u16string* FindValue(const char* acId);
    void ShowCountry();
    void ShowChoices();

    int mCountryIndex;
    std::vector<int> mCountryKeys;
    std::vector<std::u16string> mCountryNames;
    std::u16string mNickname, mPassword, mConfirm, mName, mSurname, mBirthyear, mEmail, mZip;
    unsigned char mGender;
    unsigned char mInfoMode;
};
