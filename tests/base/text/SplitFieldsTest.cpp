/*
 * Checks the splitting of a text at semicolons into an array that the function appends to. Fields
 * turns the result into standard strings so that whole lists can be compared.
 */
#include "base/text/SplitFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Fields(const Wm3::TArray<Wm3::String>& fields)
{
    std::vector<std::string> texts;
    for (int i = 0; i < fields.GetQuantity(); ++i)
        texts.emplace_back(static_cast<const char*>(fields[i]));
    return texts;
}

}  // namespace

TEST(SplitFields, SplitsAtEverySemicolonKeepingEmptyFields)
{
    struct Case { const char* text; std::vector<std::string> fields; };
    // A text with n semicolons gives n + 1 fields, so empty and null texts still give one empty
    // field. Sequences such as \59 come through undecoded.
    const std::vector<Case> cases = {
        {"a;;b;", {"a", "", "b", ""}},
        {"", {""}},
        {nullptr, {""}},
        {"Execute", {"Execute"}},
        {";", {"", ""}},
        {"<OK;a\\59b;\\92", {"<OK", "a\\59b", "\\92"}},
    };
    for (const Case& c : cases)
    {
        // The array must be new for each case, because SplitFields keeps what is already there.
        Wm3::TArray<Wm3::String> fields;
        SplitFields(fields, c.text);
        EXPECT_EQ(Fields(fields), c.fields) << (c.text ? c.text : "(null)");
    }
}

TEST(SplitFields, AppendsBehindFieldsAlreadyThere)
{
    Wm3::TArray<Wm3::String> fields;
    fields.Append(Wm3::String("kept"));
    SplitFields(fields, "x;y");
    EXPECT_EQ(Fields(fields), (std::vector<std::string>{"kept", "x", "y"}));
}
