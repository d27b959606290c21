// Physics steps per second of one bike riding on the ground, on the rig's
// course (20,500 triangles of 2.5 m), the demo installation's tracks and a
// dense course of about a million triangles of 1 m.
//
// One timed step is the race's physics step of one bike: its hull re-filed
// in the collision world, then the world's step: three sub-passes of two
// wheel rays each (six vertical segment queries) with suspension and tyres,
// the collision world's step (the hull's contact with the triangles of each
// grid cell it is in), the rigid-body integration, and the frame update. A
// rider steers the bike along the centre line between steps (not timed); the
// bike is put back at the start, untimed, before it reaches the end of the
// line or when it has fallen, so every timed step rides on the ground.
//
// Each track is ridden with the grid's plain cell lists and with its fine
// cells, the same ride, in turn for three rounds (the fastest of each
// counts, against other load on the machine). The rides must end in the
// same state, bit for bit. Prints steps per second, triangles tested per step (line tests of the
// wheel rays, and the hull's clips), the share of timed steps with a wheel
// on the ground, and the real-time factor (one step is 0.015 s of ride).
//
// Usage: bike_step_bench [-steps N] [-installation DIR]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bx/physics/BikeWheelP.h"
#include "bx/physics/collision/TriangleTestCount.h"
#include "bx/physics/rig/CentreLineRider.h"
#include "bx/physics/rig/RigBike.h"
#include "tools/race_runner/RunnerTrack.h"

namespace {

// Untimed steps after each start, in which the bike settles and speeds up.
constexpr int kSettleSteps = 100;
// The bike is put back this far before the end of the centre line.
constexpr float kEndMargin = 40.0f;
constexpr int kRounds = 3;

struct Figures
{
    double m_dSeconds = 0.0;
    long m_lSteps = 0;
    long m_lGroundSteps = 0;
    uint64_t m_uiLineTests = 0;
    uint64_t m_uiHullTests = 0;
    int m_iStarts = 0;
    Wm3::Vector3d m_kEnd;
};

bool WheelDown(BikeP& rkBike)
{
    return rkBike.GetFrontWheel()->IsHit() || rkBike.GetRearWheel()->IsHit();
}

Figures Ride(RigTrack& rkTrack, float fStart, long lSteps)
{
    const TrackCurve& rkCurve = rkTrack.GetCurve();
    const float fEnd = rkCurve.GetLength(rkCurve.GetPosition(1e9f), true) - kEndMargin;
    Figures kFigures;
    std::unique_ptr<RigBike> pkBike;
    std::unique_ptr<CentreLineRider> pkRider;
    float fLength = fEnd;
    while (kFigures.m_lSteps < lSteps)
    {
        if (!pkBike || fLength >= fEnd || pkBike->GetBike().IsCrashed())
        {
            pkBike.reset();
            pkBike = std::make_unique<RigBike>(rkTrack, fStart, 0.0, 7u, std::vector<RigControl>{});
            pkRider = std::make_unique<CentreLineRider>(rkCurve);
            for (int i = 0; i < kSettleSteps; ++i)
            {
                pkRider->Steer(pkBike->GetBike());
                pkBike->Step();
            }
            ++kFigures.m_iStarts;
        }
        fLength = pkRider->Steer(pkBike->GetBike());
        const uint64_t uiLine = Collision::TriangleTestCount::s_uiLineTests;
        const uint64_t uiHull = Collision::TriangleTestCount::s_uiHullTests;
        const auto kBefore = std::chrono::steady_clock::now();
        pkBike->Step();
        const auto kAfter = std::chrono::steady_clock::now();
        kFigures.m_dSeconds += std::chrono::duration<double>(kAfter - kBefore).count();
        kFigures.m_uiLineTests += Collision::TriangleTestCount::s_uiLineTests - uiLine;
        kFigures.m_uiHullTests += Collision::TriangleTestCount::s_uiHullTests - uiHull;
        kFigures.m_lGroundSteps += WheelDown(pkBike->GetBike());
        ++kFigures.m_lSteps;
    }
    kFigures.m_kEnd = pkBike->GetBike().GetPosition();
    return kFigures;
}

void Report(const char* acTrack, const char* acCells, int iTriangles, const Figures& rkFigures)
{
    const double dSteps = static_cast<double>(rkFigures.m_lSteps);
    std::printf("%-8s %8d  %-5s %9.0f  %6.1f  %6.1f  %6.1f %%  %5.0fx  %d\n", acTrack, iTriangles, acCells,
                dSteps / rkFigures.m_dSeconds, static_cast<double>(rkFigures.m_uiLineTests) / dSteps,
                static_cast<double>(rkFigures.m_uiHullTests) / dSteps,
                100.0 * static_cast<double>(rkFigures.m_lGroundSteps) / dSteps,
                dSteps * RigBike::STEP_LENGTH / rkFigures.m_dSeconds, rkFigures.m_iStarts);
}

bool SameEnd(const Figures& rkFirst, const Figures& rkSecond)
{
    return std::memcmp(&rkFirst.m_kEnd, &rkSecond.m_kEnd, sizeof(Wm3::Vector3d)) == 0;
}

// The track ridden with plain cell lists and with fine cells; false when the
// two rides differ.
bool Compare(const char* acTrack, RigTrack& rkFine, float fStart, long lSteps)
{
    RigTrack kPlain(rkFine, false);
    Figures kPlainFigures, kFineFigures;
    for (int iRound = 0; iRound < kRounds; ++iRound)
    {
        const Figures kPlainRound = Ride(kPlain, fStart, lSteps);
        const Figures kFineRound = Ride(rkFine, fStart, lSteps);
        if (iRound == 0 || kPlainRound.m_dSeconds < kPlainFigures.m_dSeconds)
            kPlainFigures = kPlainRound;
        if (iRound == 0 || kFineRound.m_dSeconds < kFineFigures.m_dSeconds)
            kFineFigures = kFineRound;
    }
    const int iTriangles = rkFine.GetSoup().GetTriangleQuantity();
    Report(acTrack, "plain", iTriangles, kPlainFigures);
    Report(acTrack, "fine", iTriangles, kFineFigures);
    const bool bSame = SameEnd(kPlainFigures, kFineFigures);
    std::printf("%-8s speed-up %.2fx, same ride: %s\n", acTrack,
                kPlainFigures.m_dSeconds / kFineFigures.m_dSeconds, bSame ? "yes" : "NO");
    return bSame;
}

}  // namespace

int main(int iArgc, char** apcArgv)
{
    long lSteps = 20000;
    std::string kInstallation = BX_DEMO_INSTALLATION;
    for (int i = 1; i + 1 < iArgc; i += 2)
    {
        if (std::strcmp(apcArgv[i], "-steps") == 0)
            lSteps = std::max(1L, std::atol(apcArgv[i + 1]));
        else if (std::strcmp(apcArgv[i], "-installation") == 0)
            kInstallation = apcArgv[i + 1];
    }
    std::printf("%ld timed steps per ride\n", lSteps);
    std::printf("track    triangles cells  steps/s  line/step hull/step ground  r-t f.  starts\n");
    bool bSame = true;
    {
        RigTrack kCourse(RigTrack::Course());
        bSame &= Compare("course", kCourse, 10.0f, lSteps);
    }
    for (const char* acName : {"forest", "valley", "quarry"})
    {
        std::string kError;
        std::unique_ptr<RunnerTrack> pkTrack = RunnerTrack::Load(kInstallation.c_str(), false, acName, kError);
        if (!pkTrack)
        {
            std::printf("%-8s not ridden: %s\n", acName, kError.c_str());
            continue;
        }
        bSame &= Compare(acName, pkTrack->GetTrack(), static_cast<float>(pkTrack->GetStartPosition()), lSteps);
    }
    {
        RigTrack kDense(RigTrack::Dense());
        bSame &= Compare("dense", kDense, 10.0f, lSteps);
    }
    return bSame ? 0 : 1;
}
