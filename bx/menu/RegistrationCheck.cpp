/*
 * Two lookups serve the registration form on either side of the request: FirstFailure judges the
 * typed entries before sending, and FindFieldError turns a server code into the field to point at.
 * Both work from tables and keep no state.
 */
#include "bx/menu/RegistrationCheck.h"

#include "base/text/IsValidEmail.h"

#include <iterator>

namespace {

// There are no rows for 24 to 26, so FindFieldError gives null for them, while 27 names a field
// although it lies above LAST_FORM_CODE.
const RegistrationCheck::FieldError FIELD_ERRORS[] = {
    {17, "message_register_nickname", "nickname", "registration_nickname"},
    {18, "message_register_password", "password", "registration_password"},
    {19, "message_register_email", "email", "registration_email"},
    {20, "message_register_name", "name", "registration_name"},
    {21, "message_register_surname", "surname", "registration_surname"},
    {22, "message_register_birthyear", "dayofbirth", "registration_birthyear"},
    {23, "message_register_country", "country", nullptr},
    {27, "message_register_zip", "city", "registration_zip"},
};

}  // namespace

const char* RegistrationCheck::FirstFailure(const Entries& rkEntries)
{
    if (!rkEntries.AllFilled)
        return "message_noemptyfields";
    // The row order is the reporting order. Each row is evaluated, but only the first failure is
    // returned: a nickname of 2 characters with a password of 4 gives "message_bad_nickname" and
    // says nothing of the password.
    const struct
    {
        bool Passed;
        const char* MessageKey;
    } akChecks[] = {
        {rkEntries.Nickname.size() >= 3, "message_bad_nickname"},
        {rkEntries.Password.size() >= 6, "message_bad_password"},
        {rkEntries.Name.size() >= 2, "message_bad_name"},
        {rkEntries.Surname.size() >= 2, "message_bad_surname"},
        {Wm3::IsValidEmail(rkEntries.Email), "message_bad_email"},
        {rkEntries.Birthyear.size() >= 4, "message_bad_birthyear"},
        {rkEntries.Zip.size() >= 4, "message_bad_zip"},
        {rkEntries.Confirm == rkEntries.Password, "message_password_confirm_missmatch"},
        {rkEntries.GenderChosen, "message_bad_sex"},
    };
    for (const auto& rkCheck : akChecks)
        if (!rkCheck.Passed)
            return rkCheck.MessageKey;
    return nullptr;
}

const RegistrationCheck::FieldError* RegistrationCheck::FindFieldError(int iCode)
{
    for (const FieldError& rkError : FIELD_ERRORS)
        if (rkError.Code == iCode)
            return &rkError;
    return nullptr;
}
