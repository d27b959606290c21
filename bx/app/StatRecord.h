#pragma once

// The race statistics of one pair of track and tournament that wait to be
// sent to the game server: sums since the last upload.
struct StatRecord
{
    int TrackId = 0;
    int TournamentId = 0;  // -1 for qualifying races
    int Time = 0;          // sum of the race times, ms
    int Meters = 0;        // sum of the distances
    int Starts = 0;        // races started
    int Finishes = 0;      // races finished
    int Laps = 0;          // laps (one per race)
    int Check = 0;         // the check value read with the record

    bool operator==(const StatRecord&) const = default;
};
