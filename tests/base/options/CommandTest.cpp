/*
 * Checks how Command splits a text into elements and how its lookups use them up. The first test
 * compares the elements, including the raw element 0. The second runs tables of lookups, each
 * table row on one Command, because a lookup changes what the later ones can find. RunLookup turns
 * the different value types into text, so that one table can hold them.
 */
#include "base/options/Command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Wm3::Command;

namespace {

std::vector<std::string> Elements(const Command& command)
{
    std::vector<std::string> elements;
    for (int i = 0; i < command.GetQuantity(); ++i)
        elements.emplace_back(static_cast<const char*>(command.GetToken(i)));
    return elements;
}

enum class Kind { String, Boolean, Integer, Filename };

// One lookup and what it must give: the index (0 for a failure), the value
// as text ("true"/"false" for Boolean, decimal for Integer, null for no text)
// and, for a failure, the last error.
struct Lookup
{
    Kind kind;
    const char* name;
    int index;
    const char* value;
    const char* error = nullptr;
};

struct LookupCase
{
    const char* text;
    std::vector<Lookup> lookups;
};

// Returns the value as text and the lookup's result through index. Each value is preset to
// something a failed lookup is expected to overwrite, so a value left untouched shows up in the
// comparison.
std::string RunLookup(Command& command, const Lookup& lookup, int& index)
{
    switch (lookup.kind)
    {
    case Kind::String:
    case Kind::Filename:
    {
        // This address marks a pointer that the lookup did not set. It is not heap memory, so the
        // function must return before the delete below.
        static char stale[] = "stale";
        char* value = stale;
        index = lookup.kind == Kind::String ? command.String(lookup.name, value)
                                            : command.Filename(value);
        if (value == stale)
            return "(unchanged)";
        const std::string text = value ? value : "(null)";
        // The text belongs to the caller, as an array made with new[]. A null pointer after a
        // failure is fine here.
        delete[] value;
        return text;
    }
    case Kind::Boolean:
    {
        // A failed Boolean lookup must give false, so the preset is true.
        bool value = true;
        index = command.Boolean(lookup.name, value);
        return value ? "true" : "false";
    }
    case Kind::Integer:
    {
        // A failed Integer lookup must give 0, so the preset is -1.
        int value = -1;
        index = command.Integer(lookup.name, value);
        return std::to_string(value);
    }
    }
    return {};
}

}  // namespace

TEST(Command, ElementZeroKeepsTheRawStartOfTheText)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> elements;
    };
    // Element 0 is the start of the text as written, with leading blanks and an opening quote, and
    // the parsed tokens follow from element 1. So "prog" gives two elements, and a text of blanks
    // gives just the raw one.
    const std::vector<Case> cases = {
        {nullptr, {}},
        {"", {}},
        {"   ", {"   "}},
        {"prog", {"prog", "prog"}},
        {"  \tprog -a 1", {"  \tprog", "prog", "-a", "1"}},
        {"\"C:\\Program Files\\bx.exe\" -a 1",
         {"\"C:\\Program Files\\bx.exe", "C:\\Program Files\\bx.exe", "-a", "1"}},
        {"prog\r\n-a\t\"x y\"\n", {"prog", "prog", "-a", "x y"}},
    };
    for (const Case& c : cases)
    {
        const Command command(c.text);
        EXPECT_EQ(Elements(command), c.elements) << (c.text ? c.text : "(null)");
        EXPECT_STREQ(command.GetText(), c.text ? c.text : "");
        EXPECT_EQ(command.GetLastError(), nullptr);
        // An index past either end gives an empty string, not a null pointer.
        EXPECT_STREQ(command.GetToken(command.GetQuantity()), "");
        EXPECT_STREQ(command.GetToken(-1), "");
    }
}

TEST(Command, LookupsConsumeTokensInOrder)
{
    const char* const notFound = "option not found";
    const char* const needsArgument = "option requires an argument";
    const char* const noFilename = "filename not found";
    const char* const outOfRange = "argument out of range";
    using enum Kind;
    // An option's index is that of its name, not of its value: "prog -check 1" has "prog" at 1,
    // "-check" at 2 and "1" at 3. As element 0 is never matched, 0 is free to mean failure. A
    // lookup that succeeds uses up the option, so a second "-language" is found at 4 and a third
    // search fails. String and Integer also use up the value, while Boolean leaves it for Filename
    // to return. For Boolean, "0" gives false, and other values such as "false" or "v" give true.
    const std::vector<LookupCase> cases = {
        {"   ",
         {{String, "a", 0, "(null)", notFound},
          {Filename, nullptr, 0, "(null)", noFilename},
          {Boolean, "a", 0, "false", notFound},
          {Integer, "a", 0, "0", notFound}}},
        {"prog -check 1",
         {{Boolean, "check", 2, "true"},
          {Filename, nullptr, 1, "prog"},
          {Filename, nullptr, 3, "1"},
          {Filename, nullptr, 0, "(null)", noFilename}}},
        {"prog -check 0", {{Boolean, "check", 2, "false"}}},
        {"prog -check false", {{Boolean, "check", 2, "true"}}},
        {"prog -check", {{Boolean, "check", 0, "false", needsArgument}}},
        {"prog -check -x 1",
         {{Boolean, "check", 0, "false", needsArgument}, {Boolean, "x", 3, "true"}}},
        // A failure does not move on to a later occurrence.
        {"prog -a -b -a 2",
         {{String, "a", 0, "(null)", needsArgument}, {String, "a", 0, "(null)", needsArgument}}},
        {"prog -language en -language de",
         {{String, "language", 2, "en"},
          {String, "language", 4, "de"},
          {String, "language", 0, "(null)", notFound},
          {Filename, nullptr, 1, "prog"},
          {Filename, nullptr, 0, "(null)", noFilename}}},
        // A value token taken by Filename is no longer a value.
        {"prog -a 1",
         {{Filename, nullptr, 1, "prog"},
          {Filename, nullptr, 3, "1"},
          {String, "a", 0, "(null)", needsArgument}}},
        // Names match whole and case-sensitively.
        {"prog -Check 1 -checking 1 -check",
         {{Boolean, "check", 0, "false", needsArgument}, {Boolean, "Check", 2, "true"}}},
        // Element 0 is never looked at, element 1 is.
        {"-a 1", {{Boolean, "a", 1, "true"}, {Filename, nullptr, 2, "1"}}},
        {"prog -a v", {{Boolean, "a", 2, "true"}, {String, "a", 0, "(null)", notFound}}},
        // An empty quoted token is a value and a plain token.
        {"prog \"\" -a \"\"",
         {{String, "a", 3, ""},
          {Filename, nullptr, 1, "prog"},
          {Filename, nullptr, 2, ""},
          {Filename, nullptr, 0, "(null)", noFilename}}},
        // Integer takes the value token too; a bad value consumes nothing.
        {"prog -edition 3",
         {{Integer, "edition", 2, "3"},
          {Filename, nullptr, 1, "prog"},
          {Filename, nullptr, 0, "(null)", noFilename}}},
        {"prog -edition +0012 -n 2147483647",
         {{Integer, "edition", 2, "12"}, {Integer, "n", 4, "2147483647"}}},
        {"prog -n 2147483648",
         {{Integer, "n", 0, "0", outOfRange}, {String, "n", 2, "2147483648"}}},
        {"prog -n 99999999999999999999", {{Integer, "n", 0, "0", outOfRange}}},
        {"prog -n 3x", {{Integer, "n", 0, "0", outOfRange}}},
        {"prog -n 1e3", {{Integer, "n", 0, "0", outOfRange}}},
        {"prog -n 0x10", {{Integer, "n", 0, "0", outOfRange}}},
        {"prog -n +", {{Integer, "n", 0, "0", outOfRange}}},
        {"prog -n +-5", {{Integer, "n", 0, "0", outOfRange}}},
        {"prog -n \"\"", {{Integer, "n", 0, "0", outOfRange}}},
        // A negative number looks like an option, so it is no value.
        {"prog -n \"-5\"", {{Integer, "n", 0, "0", needsArgument}}},
    };
    for (const LookupCase& c : cases)
    {
        // One Command serves the whole row, because the later lookups depend on what the earlier
        // ones used up.
        Command command(c.text);
        for (size_t i = 0; i < c.lookups.size(); ++i)
        {
            const Lookup& lookup = c.lookups[i];
            int index = -1;
            const std::string value = RunLookup(command, lookup, index);
            // Names the text and the lookup's position in a failure message, since the rows share
            // these checks.
            SCOPED_TRACE(std::string(c.text) + ", lookup " + std::to_string(i));
            EXPECT_EQ(index, lookup.index);
            EXPECT_EQ(value, lookup.value);
            // The error is compared only after a failure. The table says nothing about its value
            // after a success.
            if (lookup.index == 0)
            {
                EXPECT_STREQ(command.GetLastError(), lookup.error);
            }
        }
    }
}
