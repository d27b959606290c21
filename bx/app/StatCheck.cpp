#include "bx/app/StatCheck.h"

#include "base/core/FloatToInt.h"

#include <cstddef>
#include <cstdint>

namespace {

// Distinct small odd weights, one per field in order, and the id step. The
// stored files depend on these values: changing one makes every pending
// record of every profile fail its check.
const std::uint32_t STAT_WEIGHTS[] = {3, 5, 7, 11, 13, 17, 19};
const std::uint32_t AD_STAT_WEIGHTS[] = {23, 29, 31, 37, 41, 43, 47, 53};
const std::uint32_t ID_STEP = 101;

// The weighted sum modulo 2^32, read back as a signed int, with exactly
// one weight per value: the two arrays must have the same length.
template <size_t N>
int WeightedSum(const std::uint32_t (&auiWeights)[N], const int (&aiValues)[N], int iId)
{
    std::uint32_t uiSum = static_cast<std::uint32_t>(iId) * ID_STEP;
    for (size_t i = 0; i < N; ++i)
        uiSum += static_cast<std::uint32_t>(aiValues[i]) * auiWeights[i];
    return static_cast<int>(uiSum);
}

}  // namespace

int StatCheckValue(const StatRecord& rkRecord, int iId)
{
    return WeightedSum(STAT_WEIGHTS,
                       {rkRecord.TrackId, rkRecord.TournamentId, rkRecord.Time, rkRecord.Meters, rkRecord.Starts,
                        rkRecord.Finishes, rkRecord.Laps},
                       iId);
}

int AdStatCheckValue(const AdStatRecord& rkRecord, int iId)
{
    return WeightedSum(AD_STAT_WEIGHTS,
                       {rkRecord.tid, rkRecord.gid, rkRecord.aid, rkRecord.ic, FloatToInt(rkRecord.tt),
                        FloatToInt(rkRecord.ts), rkRecord.rs, rkRecord.gs},
                       iId);
}
