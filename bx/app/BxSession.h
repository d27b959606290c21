#pragma once

#include "base/core/String.h"
#include "base/core/TArray.h"
#include "bx/app/AdStatRecord.h"
#include "platform/arbor/network/Session.h"

class BxProfile;

// The game's session with the game server (BX::mpSession): every request
// that goes out through it carries the active profile's pending race
// statistics ("stats_player", one per record) and ad statistics
// ("stats_ads") behind the sender's own commands. The records leave the
// profile as the request is built, whatever the server answers later, so a
// retried request never counts them twice.
class BxSession : public Wm3::Session
{
public:
    explicit BxSession(Wm3::Network* pkNetwork = nullptr);
    ~BxSession() override;

    // Adds the statistics commands of the active profile (BX), then the
    // base's.
    Wm3::ClientRequest* CreateSessionRequest(Wm3::ClientRequest* pkRequest) override;

    // Adds the statistics commands of rkProfile to rkRequest and takes the
    // records out of the profile.
    static void AddStatisticsCommands(Wm3::ClientRequest& rkRequest, BxProfile& rkProfile);

    // The ad statistics blob: 19 bytes per record, big-endian (tid 2, aid 4,
    // gid 2, ic 1, gs 1, rs 1, tt 4, ts 4 as single-precision bits), ids
    // clamped to 0 ... 65535, counts to 0 ... 255, times below 0 or not
    // finite sent as 0.0; in base64.
    static Wm3::String EncodeAdStatistics(const Wm3::TArray<AdStatRecord>& rkRecords);
};
