#pragma once

#include <string>

// The registration form's own checks before anything is sent, and the form
// fields that the game server's registration error codes name.
class RegistrationCheck
{
public:
    // What the form holds: the values typed so far.
    struct Entries
    {
        std::u16string Nickname, Password, Confirm, Name, Surname, Email, Birthyear, Zip;
        bool GenderChosen = false;  // "registration_male" or "registration_female" is checked
        bool AllFilled = false;     // every input holds text
    };

    // The message key of the first check the entries fail, or null when the
    // form may be sent. In order: every input filled ("message_noemptyfields"),
    // nickname of 3 characters or more, password of 6 or more, name and
    // surname of 2 or more, an e-mail address's form (IsValidEmail), birth
    // year and zip code of 4 or more, confirm equal to the password, a
    // gender chosen. Lengths count UTF-16 code units.
    static const char* FirstFailure(const Entries& rkEntries);

    // A server code that names a form field: the message shown, the label
    // text element coloured and the input focused (null: the field is no
    // input).
    struct FieldError
    {
        int Code;
        const char* MessageKey;
        const char* Label;
        const char* Input;
    };
    // The field the code names, or null.
    static const FieldError* FindFieldError(int iCode);

    // Server codes up to this one rebuild the form with the values typed.
    static constexpr int LAST_FORM_CODE = 23;
};
