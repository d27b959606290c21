/*
 * Runs a table of addresses through the check, covering dots, hyphens, blanks, quotes and lengths
 * in the parts before and after the @.
 */
#include "base/text/IsValidEmail.h"

#include <gtest/gtest.h>

#include <string>

TEST(IsValidEmail, AcceptsTypedAddressesAndRefusesMalformedOnes)
{
    struct Case
    {
        std::u16string text;
        bool valid;
    };
    // Letters beyond ASCII pass on both sides of the @. The last rows sit on the length limits: 64
    // characters before the @ pass and 65 fail, and a total of 2 + 248 + 4 = 254 passes while 255
    // fails.
    const Case cases[] = {
        {u"rider@example.org", true},
        {u"first.last+bikes@mail.example.co.uk", true},
        {u"jürgen@bergstraße.de", true},
        {u"a@b.cd", true},
        {u"", false},
        {u"rider", false},
        {u"rider@", false},
        {u"@example.org", false},
        {u"rider@localhost", false},
        {u"rider@@example.org", false},
        {u"ri der@example.org", false},
        {u"rider@exam ple.org", false},
        {u".rider@example.org", false},
        {u"rider.@example.org", false},
        {u"ri..der@example.org", false},
        {u"rider@example..org", false},
        {u"rider@.example.org", false},
        {u"rider@example.org.", false},
        {u"rider@-example.org", false},
        {u"rider@example-.org", false},
        {u"rider@exa_mple.org", false},
        {u"ri,der@example.org", false},
        {u"\"rider\"@example.org", false},
        {u"rider\n@example.org", false},
        {std::u16string(64, u'a') + u"@example.org", true},
        {std::u16string(65, u'a') + u"@example.org", false},
        {u"a@" + std::u16string(248, u'b') + u".org", true},
        {u"a@" + std::u16string(249, u'b') + u".org", false},
    };
    // The text is narrowed unit by unit for the failure message only.
    for (const Case& c : cases)
        EXPECT_EQ(Wm3::IsValidEmail(c.text), c.valid) << std::string(c.text.begin(), c.text.end());
}
