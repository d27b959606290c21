#pragma once

// The advertisement statistics of one track, ad and ad position that wait to
// be sent to the game server.
struct AdStatRecord
{
    int tid = 0;     // track id
    int gid = 0;     // the ad's id
    int aid = 0;     // the ad position code
    int ic = 0;      // sum of the counts
    int gs = 0;      // merges after a race
    int rs = 0;      // merges after a replay
    double tt = 0.0; // sum of the first time values
    double ts = 0.0; // sum of the second time values

    bool operator==(const AdStatRecord&) const = default;
};
