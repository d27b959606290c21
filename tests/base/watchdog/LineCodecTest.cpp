/*
 * Pins the line codec down from both sides: single fields through EncodeField and DecodeField,
 * whole lines through EncodeLine and DecodeLine. Fixed byte strings fix the wire form, and round
 * trips show that decoding undoes encoding. The two helpers turn std::string vectors into the
 * library's arrays and back, so whole lines compare by value.
 */
#include "base/watchdog/LineCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Wm3::TArray<Wm3::String> Fields(const std::vector<std::string>& texts)
{
    Wm3::TArray<Wm3::String> fields;
    for (const std::string& text : texts)
        fields.Append(Wm3::String(text.c_str()));
    return fields;
}

std::vector<std::string> Texts(const Wm3::TArray<Wm3::String>& fields)
{
    std::vector<std::string> texts;
    for (int i = 0; i < fields.GetQuantity(); ++i)
        texts.emplace_back(fields[i]);
    return texts;
}

TEST(LineCodec, EscapesTheFiveCharactersWithTheirDecimalCodes)
{
    EXPECT_STREQ(EncodeField("a;b=c\\d\n"), "a\\59b\\61c\\92d\\10");
    EXPECT_STREQ(EncodeField("x&y"), "x\\38y");
    EXPECT_STREQ(EncodeField("plain <text> \r\t\xE9"), "plain <text> \r\t\xE9");
}

TEST(LineCodec, FieldsComeBackUnchanged)
{
    // The text "\\59" already looks like an escape. Its backslash has to become "\\92", so it
    // travels as "\\9259" and does not come back as a semicolon.
    for (const char* text : {"", "a;b=c\\d\n", "&&;;==\\\\\n\n", "\\59", "<OK;x>", "\x01\x7F\xFF"})
    {
        Wm3::String decoded("junk");
        ASSERT_TRUE(DecodeField(EncodeField(text), decoded)) << text;
        EXPECT_STREQ(decoded, text);
    }
}

TEST(LineCodec, BadEscapesMakeTheFieldUndecodable)
{
    // An escape is a backslash and two digits that name one of 59, 61, 92, 10 or 38. So "\\60"
    // fails although it is well formed, and one bad escape at the end spoils the good one before
    // it.
    for (const char* text : {"\\", "a\\", "\\5", "x\\9", "\\99", "\\00", "\\11", "\\60", "\\a1", "\\1a", "\\-1",
                             "ok\\59\\5"})
    {
        Wm3::String decoded("junk");
        EXPECT_FALSE(DecodeField(text, decoded)) << text;
        EXPECT_STREQ(decoded, "") << text;
    }
}

TEST(LineCodec, LinesSplitAtEverySemicolonAndKeepEmptyFields)
{
    Wm3::TArray<Wm3::String> fields;
    ASSERT_TRUE(DecodeLine("a;;b\\59c;", fields));
    EXPECT_EQ(Texts(fields), (std::vector<std::string>{"a", "", "b;c", ""}));

    ASSERT_TRUE(DecodeLine("", fields));
    EXPECT_EQ(Texts(fields), (std::vector<std::string>{""}));

    // The array still holds a field from the call before, so a count of 0 shows that a failed
    // decode empties it.
    EXPECT_FALSE(DecodeLine("GetParameter;\\99;x", fields));
    EXPECT_EQ(fields.GetQuantity(), 0);
}

TEST(LineCodec, EncodedLinesDecodeToTheSameFields)
{
    EXPECT_STREQ(EncodeLine(Fields({})), "");
    EXPECT_STREQ(EncodeLine(Fields({"a;b", "", "c=d"})), "a\\59b;;c\\61d");

    const std::vector<std::string> original{"SetParameter", "commandline", "-a 1 -b \"x;y\"\n", ""};
    Wm3::TArray<Wm3::String> decoded;
    ASSERT_TRUE(DecodeLine(EncodeLine(Fields(original)), decoded));
    EXPECT_EQ(Texts(decoded), original);
}

}  // namespace
