#pragma once

#include "base/core/String.h"
#include "bx/race/LiveRaceRequests.h"
#include "tests/support/LocalGameServer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class HeadlessValidation;
class RunnerTrack;

// Rides sent to the local game server as riders send them (a new game's
// credit, then the ride and its time), and the verdicts a validation mode
// reports on them.
namespace ValidationRides {

// The ride recorded by fnRecord for the credit, sent with the time fnRecord
// gives (test failures when the server does not take it).
void Submit(const LocalGameServer& rkServer, const LiveRaceRequests::Race& rkRace, const std::u16string& rkNick,
            const std::function<Wm3::String(int iCredit, int& riTime)>& fnRecord);

// The scripted ride on the track as a race of the type with the credit, its
// time in riTime; a rider's name, when given, is the ride's player name.
Wm3::String Ride(RunnerTrack& rkTrack, int iRaceType, int iCredit, int& riTime, const std::u16string& rkRider = u"");

// A qualifying ride on rkTrack's ranking, recorded as the rider rides it
// (with the rider's nick as its player name).
void SubmitHonest(const LocalGameServer& rkServer, RunnerTrack& rkTrack, const std::u16string& rkNick);

struct Verdict
{
    std::u16string Nick;
    int Level = 0;
    std::u16string Comment;
};

// Sends one ride of each kind the validation must tell apart to rkTrack's
// qualifying ranking: two honest ones, an edited time, a ride of another
// demo track, a truncated text, a credit the server never issued, a
// tournament ride.
void SubmitEachKind(const LocalGameServer& rkServer, RunnerTrack& rkTrack);
// The verdict each of those rides must get.
const std::vector<Verdict>& EachKindVerdicts();

// The verdicts reported so far by nick (the last of each), and how many.
struct Reported
{
    std::map<std::u16string, Verdict> Verdicts;
    int Reports = 0;
};

// A headless validation mode of rkTrack's qualifying rides against the
// local game server at iPort, logged in as the checker.
std::unique_ptr<HeadlessValidation> StartValidation(RunnerTrack& rkTrack, int iPort);

// Frames of the validation mode until fnDone or the wall-time limit (false
// then); every verdict reported meanwhile goes into rkReported.
bool RunUntil(HeadlessValidation& rkRun, const std::function<bool()>& fnDone, Reported& rkReported,
              double dSeconds = 60.0);
// Whether the mode asks the server for rides (no ride is being judged or
// reported).
bool AsksForRides(HeadlessValidation& rkRun);

}  // namespace ValidationRides
