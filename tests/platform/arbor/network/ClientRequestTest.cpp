/*
 * Checks the text format in which a ClientRequest is written and its answer is read. Commands are
 * added first, and a parameter belongs to the command added last. Encode turns them into lines,
 * while ReadAnswer hands the columns of an answer to the same commands, where they are read by
 * index. Spaces separate fields and line breaks separate lines, so both are escaped inside values.
 */
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/network/WireText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Wm3::ClientRequest;

bool Read(ClientRequest& rkRequest, const std::string& rkBody)
{
    return rkRequest.ReadAnswer(rkBody.data(), rkBody.size());
}

TEST(ClientRequestTest, EveryValueIsEscapedSoNoneCanAddLinesOrFields)
{
    ClientRequest kRequest;
    kRequest.AddCommand("getghost");
    // Unescaped, the line break would begin a second command line. The percent sign is escaped
    // too, as %25, so that decoding stays unambiguous. The type of the argument picks the first
    // word of the line: wide, int or text.
    kRequest.AddParameter("parameter", std::u16string(u"a b\ncommand x%"));
    kRequest.AddParameter("mode", 4);
    kRequest.AddParameter("data", "r\r\n");
    // Session lines go between the header and the first command. They are passed in as finished
    // lines, so JoinLine has to do the escaping, here "s 1" to s%201.
    const std::string kBody = kRequest.Encode({Wm3::JoinLine({"session", "sessionid", "s 1"})});
    EXPECT_EQ(kBody,
              "BX-REQUEST 1\n"
              "session sessionid s%201\n"
              "command getghost\n"
              "wide parameter a%20b%0Acommand%20x%25\n"
              "int mode 4\n"
              "text data r%0D%0A\n");
}

TEST(ClientRequestTest, AnswersAreMatchedToCommandsByName)
{
    ClientRequest kRequest;
    // getghost is asked for twice, as commands 1 and 3. Its first block goes to 1 and its second
    // to 3.
    for (const char* acName : {"newgame", "getghost", "stats_player", "getghost"})
        kRequest.AddCommand(acName);
    // Blocks out of order, one nobody asked for, the second getghost's block
    // after the first's.
    ASSERT_TRUE(Read(kRequest, "BX-ANSWER 1\nerror 0\n"
                               "command getghost\ncolumn 1\ncolumn first%20ride\n"
                               "command unknown\ncolumn x\n"
                               "command newgame\ncolumn 12345\ncolumn 900000\ncolumn 3\n"
                               "command getghost\ncolumn 2\n"));
    EXPECT_EQ(kRequest.GetError(), 0);
    EXPECT_EQ(kRequest.GetCommand(0)->GetResponseColumnInt(0), 12345);
    EXPECT_EQ(kRequest.GetCommand(0)->GetResponseColumnQuantity(), 3);
    EXPECT_EQ(std::string(kRequest.GetCommand(1)->GetResponseColumn(1)), "first ride");
    // No block came for stats_player. It stays without columns, and the answer still counts as
    // read.
    EXPECT_EQ(kRequest.GetCommand(2)->GetResponseColumnQuantity(), 0);
    EXPECT_EQ(kRequest.GetCommand(3)->GetResponseColumnInt(0), 2);
}

TEST(ClientRequestTest, ColumnReadsAreBoundsCheckedAndTyped)
{
    ClientRequest kRequest;
    kRequest.AddCommand("sendgame");
    ASSERT_TRUE(Read(kRequest, "BX-ANSWER 1\nerror 0\ncommand sendgame\n"
                               "column -12\ncolumn 99999999999\ncolumn 12abc\ncolumn Gr%C3%BC%C3%9Fe\ncolumn \n"));
    const Wm3::ClientCommand* pkCommand = kRequest.GetCommand(0);
    EXPECT_EQ(pkCommand->GetResponseColumnInt(0), -12);
    // A number too large for an int, or one with letters after it, gives 0 and not a shortened
    // value such as 12.
    EXPECT_EQ(pkCommand->GetResponseColumnInt(1), 0);
    EXPECT_EQ(pkCommand->GetResponseColumnInt(2), 0);
    // The escapes are UTF-8 bytes: %C3%BC and %C3%9F each become one UTF-16 character.
    EXPECT_EQ(pkCommand->GetResponseColumnW(3), u"Gr\u00fc\u00dfe");
    EXPECT_EQ(std::string(pkCommand->GetResponseColumn(4)), "");
    // The five columns have the indexes 0 to 4. Any other index gives 0 or an empty text, which a
    // caller cannot tell from a column with that content.
    EXPECT_EQ(pkCommand->GetResponseColumnInt(-1), 0);
    EXPECT_EQ(pkCommand->GetResponseColumnW(5), u"");
    EXPECT_EQ(std::string(pkCommand->GetResponseColumn(1 << 30)), "");
    EXPECT_EQ(kRequest.GetCommand(1), nullptr);
    EXPECT_EQ(kRequest.GetCommand(-1), nullptr);
}

TEST(ClientRequestTest, FailuresCarryTheCommandCodeAndMessage)
{
    ClientRequest kRequest;
    kRequest.AddCommand("sendgame");
    // The failed line holds the command's index, the code and the message. ReadAnswer returns
    // true, because a reported failure is still a well-formed answer.
    ASSERT_TRUE(Read(kRequest, "BX-ANSWER 1\nerror 2\nfailed 0 13 bad%20credit\nsession sessionid abc\n"));
    EXPECT_EQ(kRequest.GetError(), 2);
    EXPECT_EQ(kRequest.GetErrorCommandCode(), 13);
    EXPECT_EQ(kRequest.GetErrorCommandIndex(), 0);
    EXPECT_EQ(kRequest.GetErrorCommandMessage(), u"bad credit");
    EXPECT_EQ(kRequest.GetAnswerSessionValues().at("sessionid"), "abc");
}

TEST(ClientRequestTest, BodiesThatAreNoAnswerLeaveANetworkError)
{
    // The bodies without a remark hold a value that is no number, a raw space that makes a third
    // field, an incomplete escape and an unknown first word.
    const char* const BODIES[] = {
        "",
        "<html>error</html>\n",
        "BX-ANSWER 1\n",                               // no outcome
        "BX-ANSWER 1\nerror 0\ncolumn 1\n",            // a column outside a command
        "BX-ANSWER 1\nerror 0\ncommand newgame\ncolumn 1",  // cut in the middle of a line
        "BX-ANSWER 1\nerror x\n",
        "BX-ANSWER 1\nerror 0\ncommand newgame\ncolumn a b\n",
        "BX-ANSWER 1\nerror 0\ncommand newgame\ncolumn %4\n",
        "BX-ANSWER 1\nerror 0\nsurprise\n",
    };
    for (const char* acBody : BODIES)
    {
        ClientRequest kRequest;
        kRequest.AddCommand("newgame");
        EXPECT_FALSE(Read(kRequest, acBody)) << acBody;
        EXPECT_EQ(kRequest.GetError(), ClientRequest::ERROR_NETWORK) << acBody;
        // An answer counts as a whole or not at all: even columns read before the bad line must
        // not stay in the command.
        EXPECT_EQ(kRequest.GetCommand(0)->GetResponseColumnQuantity(), 0) << acBody;
    }
}

TEST(ClientRequestTest, ParametersBeforeTheFirstCommandAreIgnored)
{
    ClientRequest kRequest;
    // There is no command it could belong to, so only the header is written.
    kRequest.AddParameter("track", 1);
    EXPECT_EQ(kRequest.Encode({}), "BX-REQUEST 1\n");
}

}  // namespace
