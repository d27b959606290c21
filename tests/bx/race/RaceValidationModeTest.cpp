/*
 * Checks how unchecked rides are parsed, asked for and judged, without a network. Single columns
 * go straight to ReadRide; the other tests start a mode, let its requests fail at once and, for
 * judging, hand it a ready-made answer through HandleEvent. Much of the outcome is read from
 * captured log text, so rewording one of those messages breaks a test here.
 */
#include "bx/race/RaceValidationMode.h"
#include "bx/race/StateRaceGetGames.h"
#include "platform/arbor/event/SessionEvent.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/network/Session.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(RaceValidationMode, AnUncheckedRideColumnIsReadOnlyWithItsFourFields)
{
    struct Case
    {
        const char16_t* Column;
        bool Read;
        int Time, Credit;
        const char* RideText;
    };
    // An empty ride text is accepted, but an empty credit is not. The time 99999999999 is all
    // digits yet lies above the int maximum of 2147483647, so it is skipped like a malformed
    // number.
    const Case akCases[] = {
        {u"Ann,61234,77,QlpoOTFB", true, 61234, 77, "QlpoOTFB"},
        // Fields beyond the four are the server's own.
        {u"Ann,61234,77,QlpoOTFB,extra", true, 61234, 77, "QlpoOTFB"},
        {u"Ann,61234,-5,", true, 61234, -5, ""},
        // Too few fields, or a time or credit that is no number: skipped.
        {u"Ann,61234,77", false, 0, 0, ""},
        {u"", false, 0, 0, ""},
        {u"Ann,61x34,77,QlpoOTFB", false, 0, 0, ""},
        {u"Ann,61234,,QlpoOTFB", false, 0, 0, ""},
        {u"Ann,99999999999,77,QlpoOTFB", false, 0, 0, ""},
    };
    for (const Case& rkCase : akCases)
    {
        // The trace needs narrow text. Each char16_t is cut down to a char, which loses nothing
        // because these columns are plain ASCII.
        SCOPED_TRACE(std::string(rkCase.Column, rkCase.Column + std::char_traits<char16_t>::length(rkCase.Column)));
        LogCapture kLog;
        const std::optional<StateRaceGetGames::Ride> kRide = StateRaceGetGames::ReadRide(rkCase.Column);
        ASSERT_EQ(kRide.has_value(), rkCase.Read);
        // The message must appear exactly when no ride is returned, so a column is neither dropped
        // silently nor reported although it was read.
        EXPECT_EQ(kLog.Contains("unchecked ride skipped"), !rkCase.Read);
        if (!kRide)
            continue;
        EXPECT_EQ(kRide->m_kNick, u"Ann");
        EXPECT_EQ(kRide->m_iTime, rkCase.Time);
        EXPECT_EQ(kRide->m_iCredit, rkCase.Credit);
        EXPECT_EQ(std::string(kRide->m_kRideText), rkCase.RideText);
    }
}

TEST(RaceValidationMode, WhileAskingForRidesTheRaceStandsStillAndAFailedRequestIsAskedAgainAfterItsBackOff)
{
    // A session without a network: every request fails at once.
    Wm3::Session kSession;
    RaceValidationMode kMode(kSession, -1);
    kMode.SetDeveloper(true);
    EXPECT_EQ(kMode.GetValidationRaceType(), RaceData::Qualifying);
    EXPECT_EQ(RaceValidationMode(kSession, 4).GetValidationRaceType(), RaceData::Tournament);

    // The capture has to exist before StartRace, because the first request is sent and fails
    // inside that call.
    LogCapture kLog;
    kMode.StartRace({1, "de", u"Checker", "hash", "0123456789abcdef0123456789abcdef"});
    EXPECT_EQ(kLog.Count("getgames failed"), 1u);
    ASSERT_TRUE(kMode.GetGamesState()->IsWaiting());
    // 1.9 s of frames: the back-off still runs and the race time stays 0.
    for (int i = 0; i < 19; ++i)
        kMode.Update(0.1);
    EXPECT_EQ(kMode.GetRaceTime(), 0.0);
    EXPECT_EQ(kLog.Count("getgames failed"), 1u);
    // This frame brings the total to 2.1 s, so the test pins the end of the back-off between 1.9
    // and 2.1 s.
    kMode.Update(0.2);
    EXPECT_EQ(kLog.Count("getgames failed"), 2u);
    EXPECT_EQ(kMode.GetRaceTime(), 0.0);
    EXPECT_EQ(kMode.GetJobQuantity(), 0);
}

TEST(RaceValidationMode, EveryColumnButTheLastIsARideJudgedInItsTurn)
{
    struct Case
    {
        const char* Columns;
        size_t Judged;
    };
    // The last column is not taken as a ride, so a lone ride column gives 0 verdicts. In the third
    // case Ann has too few fields and is skipped, which leaves Bob as the 1 judged.
    const Case akCases[] = {
        {"column Ann,61234,77,notaride\ncolumn Bob,62000,78,alsonone\ncolumn 2\n", 2},
        {"column Ann,61234,77,notaride\n", 0},
        {"column Ann,61234\ncolumn Bob,62000,78,alsonone\ncolumn 2\n", 1},
        // Server text cannot forge a log field.
        {"column A|b,62000,78,alsonone\ncolumn 1\n", 1},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.Columns);
        Wm3::Session kSession;
        RaceValidationMode kMode(kSession, -1);
        LogCapture kLog;
        kMode.StartRace({1, "de", u"Checker", "hash", "0123456789abcdef0123456789abcdef"});

        const Wm3::Pointer<Wm3::ClientRequest> spkAnswer = new Wm3::ClientRequest;
        spkAnswer->AddCommand("getuncheckedgames");
        // The body repeats the command added to the request above, with error 0, followed by the
        // columns of the case.
        const std::string kBody = std::string("BX-ANSWER 1\nerror 0\ncommand getuncheckedgames\n") + rkCase.Columns;
        ASSERT_TRUE(spkAnswer->ReadAnswer(kBody.data(), kBody.size()));
        kMode.HandleEvent(Wm3::SessionEvent(spkAnswer, 0, u""));

        // Neither ride text decodes; each verdict's report fails here (no
        // network) and the next job runs, until the mode asks again.
        EXPECT_EQ(kLog.Count("comment invalid racedata"), rkCase.Judged);
        EXPECT_EQ(kLog.Count("setcheckedgame failed"), rkCase.Judged);
        // Being back in the asking state with no job left shows that a bad ride does not hold up
        // the queue.
        EXPECT_EQ(kMode.GetState(), static_cast<Wm3::ModeState*>(kMode.GetGamesState()));
        EXPECT_EQ(kMode.GetJobQuantity(), 0);
        const bool bForging = std::string(rkCase.Columns).find('|') != std::string::npos;
        // The bar in the nick must come out as a question mark in the log, and this line may
        // appear in that case only.
        EXPECT_EQ(kLog.Contains("REMOVING FROM RANKING: A?b, -1"), bForging);
    }
}

}  // namespace
