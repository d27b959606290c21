// Loads arbitrary bytes as an object stream and assembles a track from it as
// the race runner does: the last top-level "Wm3.SegmentedCurvef" as the
// centre line (none: an empty one) and the first top-level
// "Collision.PolySoup" of a track's size, bound to the game's materials, in a
// collision world. Where the centre line is one a sampler could have made,
// its positions, lengths and times must be finite, its directions unit (or
// zero) vectors and the ground found under it within the query's heights; a
// bike placed at the start and ridden for a few steps must not crash. Nothing
// may crash, leak or read out of bounds.
#include "bx/physics/BikeP.h"
#include "bx/physics/collision/PhysMaterial.h"
#include "bx/physics/collision/RegisterFactories.h"
#include "bx/physics/rig/RigBike.h"
#include "bx/physics/rig/RigTrack.h"
#include "platform/wm3/animation/RegisterAnimationFactories.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/object/Stream.h"
#include "platform/wm3/scene/RegisterSceneFactories.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

bool IsFinite(const Wm3::Vector3f& rkV)
{
    return std::isfinite(rkV.X()) && std::isfinite(rkV.Y()) && std::isfinite(rkV.Z());
}

// Coordinates whose differences and squares stay finite in float.
bool IsModest(float fValue)
{
    return std::fabs(fValue) < 1e15f;
}

bool IsModest(const Wm3::Vector3f& rkV)
{
    return IsModest(rkV.X()) && IsModest(rkV.Y()) && IsModest(rkV.Z());
}

// Whether the curve is one a sampler could have made: samples, end point,
// length and spacing of modest size, and a sample for each spacing in the
// length (give or take the length's rounding to float). The stream loader
// takes any floats.
bool HasModestSamples(const Wm3::SegmentedCurvef& rkCurve)
{
    if (!IsModest(rkCurve.GetLength()) || !IsModest(rkCurve.GetSpacing()) || !IsModest(rkCurve.GetEnd()))
        return false;
    const double dSpacings = static_cast<double>(rkCurve.GetLength()) / static_cast<double>(rkCurve.GetSpacing());
    if (rkCurve.GetSampleQuantity() > 0 && !(std::fabs(dSpacings + 1.0 - rkCurve.GetSampleQuantity()) <= 2.0))
        return false;
    for (int i = 0; i < rkCurve.GetSampleQuantity(); ++i)
    {
        if (!IsModest(rkCurve.GetSample(i).Position) || !IsModest(rkCurve.GetSample(i).Time))
            return false;
    }
    return true;
}

// Whether the soup's outline boxes lie within 6.4 km by 6.4 km (4096 of the
// track world's 100 m outer cells). Wider soups are left out: filing a few
// huge triangles into a grid at the collision world's limit (2^24 inner
// cells) takes a gigabyte and many seconds, which says nothing new.
bool IsTrackSized(const Collision::PolySoup& rkSoup)
{
    const Wm3::TArray<Collision::BoundingBox>& rkBoxes = rkSoup.GetBoxes();
    if (rkBoxes.GetQuantity() == 0)
        return true;
    float fMinX = rkBoxes[0].m_kMin.X(), fMaxX = rkBoxes[0].m_kMax.X();
    float fMinZ = rkBoxes[0].m_kMin.Z(), fMaxZ = rkBoxes[0].m_kMax.Z();
    for (int i = 1; i < rkBoxes.GetQuantity(); ++i)
    {
        fMinX = std::min(fMinX, rkBoxes[i].m_kMin.X());
        fMaxX = std::max(fMaxX, rkBoxes[i].m_kMax.X());
        fMinZ = std::min(fMinZ, rkBoxes[i].m_kMin.Z());
        fMaxZ = std::max(fMaxZ, rkBoxes[i].m_kMax.Z());
    }
    const double dWidth = static_cast<double>(fMaxX) - fMinX;
    const double dDepth = static_cast<double>(fMaxZ) - fMinZ;
    return !(dWidth > 6400.0) && !(dDepth > 6400.0);
}

void CheckCurve(RigTrack& rkTrack, const Wm3::SegmentedCurvef* pkCurve)
{
    const TrackCurve& rkLine = rkTrack.GetCurve();
    const bool bFinite = !pkCurve || HasModestSamples(*pkCurve);
    const float fLength = pkCurve ? pkCurve->GetLength() : 0.0f;
    const int iSamples = pkCurve ? pkCurve->GetSampleQuantity() : 0;
    for (int k = -2; k <= 34; ++k)
    {
        const float fS = fLength * static_cast<float>(k) / 32.0f - static_cast<float>(k < 0);
        const Wm3::Vector3f kP = rkLine.GetPosition(fS);
        const float fAlong = rkLine.GetLength(kP, (k & 1) != 0);
        const float fTime = rkLine.GetTime(fS);
        Wm3::Vector3f kDirection(1.0f, 2.0f, 3.0f);
        const bool bDirection = rkLine.GetDirection(fTime, kDirection);
        if (bDirection != (iSamples >= 2))
            __builtin_trap();
        if (!bFinite)
            continue;
        if (!IsFinite(kP) || !std::isfinite(fAlong) || !std::isfinite(fTime))
            __builtin_trap();
        // A zero direction stays zero; any other is made a unit vector.
        const float fUnit = kDirection.Length();
        if (bDirection && !(fUnit == 0.0f || std::fabs(fUnit - 1.0f) < 1e-3f))
            __builtin_trap();

        Wm3::Vector3f kGround;
        if (rkTrack.FindGround(kP.X(), kP.Z(), kGround) && !(std::fabs(kGround.Y()) <= 10000.0f))
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_bRegistered = [] {
        Wm3::RegisterSceneFactories();
        Wm3::RegisterAnimationFactories();
        Collision::RegisterFactories();
        return true;
    }();
    (void)s_bRegistered;
    if (size > (1u << 20))
        return 0;

    Wm3::Stream kStream;
    if (!kStream.Load(data, static_cast<int>(size)))
        return 0;
    Wm3::Pointer<Wm3::SegmentedCurvef> spkCurve;
    Wm3::Pointer<Collision::PolySoup> spkSoup;
    for (int i = 0; i < kStream.GetObjectCount(); ++i)
    {
        if (auto* pkCurve = Wm3::DynamicCast<Wm3::SegmentedCurvef>(kStream.GetObjectAt(i)))
            spkCurve = pkCurve;
        else if (auto* pkSoup = Wm3::DynamicCast<Collision::PolySoup>(kStream.GetObjectAt(i)); pkSoup && !spkSoup)
            spkSoup = pkSoup;
    }
    if (!spkSoup || !IsTrackSized(*spkSoup))
        return 0;
    PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), spkSoup);
    RigTrack kTrack(spkSoup, spkCurve);
    CheckCurve(kTrack, spkCurve);

    RigBike kBike(kTrack, 0.0f, 0.5, 7,
                  {RigControl::Push(0, 3.0), RigControl::Press(0, BikeP::CONTROL_ACCELERATE),
                   RigControl::Press(10, BikeP::CONTROL_LEFT)});
    for (int i = 0; i < 30; ++i)
        kBike.Step();
    return 0;
}
