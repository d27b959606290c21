/*
 * Checks the rule set of the registration form without a game or server: FirstFailure gets the
 * entries as plain values and returns the name of the first failing check's message, or null when
 * all pass. One valid set of entries is the baseline, and each table row changes a copy of it and
 * names the expected message.
 */
#include "bx/menu/RegistrationCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(RegistrationCheck, TheFirstFailingCheckNamesItsMessage)
{
    RegistrationCheck::Entries kValid;
    kValid.Nickname = u"Rad";
    kValid.Password = u"sechs6";
    kValid.Confirm = u"sechs6";
    kValid.Name = u"Jo";
    kValid.Surname = u"Öz";
    kValid.Email = u"jo@example.org";
    kValid.Birthyear = u"1990";
    kValid.Zip = u"8010";
    kValid.GenderChosen = true;
    kValid.AllFilled = true;
    EXPECT_EQ(nullptr, RegistrationCheck::FirstFailure(kValid));

    using Entries = RegistrationCheck::Entries;
    struct Case
    {
        const char* Expected;
        std::function<void(Entries&)> Change;
    };
    // Most rows break two checks at once, so the expected name also fixes which of them comes
    // first. "fünf5" has five code units where "sechs6" has six; counted as UTF-8 bytes it would
    // have six as well.
    const Case akCases[] = {
        {"message_noemptyfields", [](Entries& e) { e.AllFilled = false; e.Nickname = u"x"; }},
        // The order of the checks: the nickname comes before a short password.
        {"message_bad_nickname", [](Entries& e) { e.Nickname = u"Ra"; e.Password = e.Confirm = u"kurz"; }},
        {"message_bad_password", [](Entries& e) { e.Password = e.Confirm = u"fünf5"; e.Email = u"bad"; }},
        {"message_bad_name", [](Entries& e) { e.Name = u"J"; e.Surname = u"Ö"; }},
        {"message_bad_surname", [](Entries& e) { e.Surname = u"Ö"; e.Zip = u"1"; }},
        {"message_bad_email", [](Entries& e) { e.Email = u"jo@localhost"; e.Birthyear = u"90"; }},
        {"message_bad_birthyear", [](Entries& e) { e.Birthyear = u"199"; e.Zip = u"80"; }},
        {"message_bad_zip", [](Entries& e) { e.Zip = u"801"; e.Confirm = u"other6"; }},
        // Exactly equal: a difference in case is a mismatch.
        {"message_password_confirm_missmatch", [](Entries& e) { e.Confirm = u"Sechs6"; e.GenderChosen = false; }},
        {"message_bad_sex", [](Entries& e) { e.GenderChosen = false; }},
        // Lengths are UTF-16 code units: three letters outside ASCII pass.
        {nullptr, [](Entries& e) { e.Nickname = u"Ŝöß"; }},
    };
    for (const Case& rkCase : akCases)
    {
        Entries kEntries = kValid;
        rkCase.Change(kEntries);
        const char* acFailure = RegistrationCheck::FirstFailure(kEntries);
        // Compared as strings, since EXPECT_EQ on two char pointers compares addresses; null has
        // to be replaced first because std::string cannot be built from it.
        EXPECT_EQ(std::string(rkCase.Expected ? rkCase.Expected : "(none)"),
                  std::string(acFailure ? acFailure : "(none)"));
    }
}
