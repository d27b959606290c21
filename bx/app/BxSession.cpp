/*
 * Moves a profile's pending statistics into an outgoing session request before the base class
 * handles that request. Race records become one command each, while the ad records are packed
 * together into a single Base64 parameter. Records leave the profile as they are written to the
 * request, without waiting for an answer from the server.
 */
#include "bx/app/BxSession.h"

#include "base/codec/Base64.h"
#include "bx/app/BX.h"
#include "bx/app/BxProfile.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/network/ClientRequest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The sum of the field widths written per record: 2+4+2+1+1+1+4+4. It only sizes the reservation,
// so a changed field must be changed here too.
const int AD_RECORD_BYTES = 19;

void PutBigEndian(std::vector<unsigned char>& rkBytes, std::uint32_t uiValue, int iBytes)
{
    // Highest byte first: 0x1234 in 2 bytes gives 0x12, then 0x34. Bits above the given width are
    // cut off.
    for (int i = iBytes - 1; i >= 0; --i)
        rkBytes.push_back(static_cast<unsigned char>(uiValue >> (8 * i)));
}

// Limits a value to its field before the bytes are cut: 70000 in 2 bytes is sent as 65535 instead
// of wrapping to 4464, and negatives become 0.
std::uint32_t Clamped(int iValue, int iMax)
{
    return static_cast<std::uint32_t>(std::clamp(iValue, 0, iMax));
}

std::uint32_t TimeBits(double dTime)
{
    const float fTime = std::isfinite(dTime) && dTime > 0.0 ? static_cast<float>(dTime) : 0.0f;
    std::uint32_t uiBits = 0;
    std::memcpy(&uiBits, &fTime, sizeof(uiBits));
    return uiBits;
}

}  // namespace

BxSession::BxSession(Wm3::Network* pkNetwork) : Session(pkNetwork)
{
}

BxSession::~BxSession() = default;

Wm3::ClientRequest* BxSession::CreateSessionRequest(Wm3::ClientRequest* pkRequest)
{
    BX* pkApplication =
        Wm3::ArkSystem::mpSystem ? dynamic_cast<BX*>(Wm3::ArkSystem::mpSystem->GetApplication()) : nullptr;
    if (pkRequest && pkApplication)
    {
        if (BxProfile* pkProfile = pkApplication->GetActiveProfile())
            AddStatisticsCommands(*pkRequest, *pkProfile);
    }
    // Reached with or without a profile, so a request lacking statistics still gets the base
    // handling.
    return Session::CreateSessionRequest(pkRequest);
}

void BxSession::AddStatisticsCommands(Wm3::ClientRequest& rkRequest, BxProfile& rkProfile)
{
    StatRecord kRecord;
    while (rkProfile.PopStat(kRecord))
    {
        rkRequest.AddCommand("stats_player");
        // Tournament 0 is sent; a negative id leaves the parameter out.
        if (kRecord.TournamentId >= 0)
            rkRequest.AddParameter("tournamentid", kRecord.TournamentId);
        rkRequest.AddParameter("weather", 1);
        rkRequest.AddParameter("track", kRecord.TrackId);
        rkRequest.AddParameter("overalltime_ms", kRecord.Time);
        rkRequest.AddParameter("cnt_m", kRecord.Meters);
        rkRequest.AddParameter("cnt_race_starts", kRecord.Starts);
        rkRequest.AddParameter("cnt_race_finished", kRecord.Finishes);
        rkRequest.AddParameter("cnt_rounds", kRecord.Laps);
    }
    if (rkProfile.GetAdStatRecords().GetQuantity() > 0)
    {
        rkRequest.AddCommand("stats_ads");
        rkRequest.AddParameter("data", EncodeAdStatistics(rkProfile.GetAdStatRecords()));
        // Must follow the encoding, which reads the list emptied here.
        rkProfile.ClearAdStatistics();
    }
}

Wm3::String BxSession::EncodeAdStatistics(const Wm3::TArray<AdStatRecord>& rkRecords)
{
    std::vector<unsigned char> kBytes;
    kBytes.reserve(static_cast<size_t>(rkRecords.GetQuantity()) * AD_RECORD_BYTES);
    for (int i = 0; i < rkRecords.GetQuantity(); ++i)
    {
        const AdStatRecord& rkRecord = rkRecords[i];
        PutBigEndian(kBytes, Clamped(rkRecord.tid, 65535), 2);
        // Not clamped: all 32 bits are kept, so -1 goes out as four 0xFF bytes.
        PutBigEndian(kBytes, static_cast<std::uint32_t>(rkRecord.aid), 4);
        PutBigEndian(kBytes, Clamped(rkRecord.gid, 65535), 2);
        PutBigEndian(kBytes, Clamped(rkRecord.ic, 255), 1);
        PutBigEndian(kBytes, Clamped(rkRecord.gs, 255), 1);
        PutBigEndian(kBytes, Clamped(rkRecord.rs, 255), 1);
        PutBigEndian(kBytes, TimeBits(rkRecord.tt), 4);
        PutBigEndian(kBytes, TimeBits(rkRecord.ts), 4);
    }
    return Wm3::BinToBase64(kBytes.data(), static_cast<int>(kBytes.size()));
}
