// The arithmetic below is part of the ride contract: checkpoint times of
// stored rides, the respawn and the start placement depend on its bits.
// Where a value is rounded to float and where a sum runs in double is fixed;
// so is the coarse-then-fine search of GetLength, even where it can miss the
// nearest point of a track that passes close to itself.
#include "bx/physics/TrackCurve.h"

#include <algorithm>
#include <cfloat>

#include "base/core/FloatToInt.h"
#include "platform/wm3/math/Math.h"

namespace {

constexpr int kCoarseStep = 100;
constexpr int kFineBefore = 99;
constexpr int kFineAfter = 100;

// The squared distance of a and b: float(dz dz + dx dx) when flat, else
// float(dz dz + (dx dx + dy dy)), with d = a - b in float and the products
// and sums in double.
float SquaredDistance(const Wm3::Vector3f& rkA, const Wm3::Vector3f& rkB, bool bFlat)
{
    const Wm3::Vector3f kD = rkA - rkB;
    const double dX = kD.X();
    const double dY = kD.Y();
    const double dZ = kD.Z();
    if (bFlat)
        return static_cast<float>(dZ * dZ + dX * dX);
    return static_cast<float>(dZ * dZ + (dX * dX + dY * dY));
}

// sqrt(float(v.z v.z + v.x v.x)), the sum in double.
float FlatLength(const Wm3::Vector3f& rkV)
{
    const double dX = rkV.X();
    const double dZ = rkV.Z();
    return Wm3::Mathf::Sqrt(static_cast<float>(dZ * dZ + dX * dX));
}

// The signed length of q's projection on v: flat, (v.x q.x + v.z q.z) summed
// and divided in double by |v|xz, then rounded; otherwise float(v . q) over
// the float length of v. Zero when v has no length (duplicate samples).
float Projection(const Wm3::Vector3f& rkV, const Wm3::Vector3f& rkQ, bool bFlat)
{
    if (bFlat)
    {
        const float fLength = FlatLength(rkV);
        if (fLength == 0.0f)
            return 0.0f;
        const double dDot = static_cast<double>(rkV.X()) * rkQ.X() + static_cast<double>(rkV.Z()) * rkQ.Z();
        return static_cast<float>(dDot / static_cast<double>(fLength));
    }
    const float fLength = rkV.Length();
    if (fLength == 0.0f)
        return 0.0f;
    const double dDot = static_cast<double>(rkV.X()) * rkQ.X() + static_cast<double>(rkV.Y()) * rkQ.Y() +
                        static_cast<double>(rkV.Z()) * rkQ.Z();
    return static_cast<float>(dDot) / fLength;
}

}  // namespace

TrackCurve::TrackCurve(Wm3::SegmentedCurvef* pkCurve) : m_spkCurve(pkCurve)
{
}

Wm3::Vector3f TrackCurve::GetPosition(float fS) const
{
    if (fS < 0.0f)
        return GetSamplePosition(0);
    if (fS >= GetTotalLength())
        return GetEnd();
    const float fX = fS / GetSpacing();
    const int iN = FloatToInt(fX);
    const float fF = fX - static_cast<float>(iN);
    const float fG = 1.0f - fF;
    // Sample indices clamp to the last sample. A loaded curve may have fewer
    // samples than its length over its spacing (iN up to INT_MAX): its next
    // sample is then that last one too.
    const int iLast = GetSampleQuantity() - 1;
    const Wm3::Vector3f kNext = iN == iLast ? GetEnd() : GetSamplePosition(iN < iLast ? iN + 1 : iN);
    return GetSamplePosition(iN) * fG + kNext * fF;
}

float TrackCurve::GetLength(const Wm3::Vector3f& rkP, bool bFlat) const
{
    const int iQuantity = GetSampleQuantity();
    if (iQuantity <= 0)
        return 0.0f;

    // Both searches read samples inside [0, quantity) straight from the
    // curve's sample array.
    const Wm3::SegmentedCurvef::Sample* akSample = &m_spkCurve->GetSample(0);
    float fBest = FLT_MAX;
    int iBest = 0;
    for (int i = 0; i < iQuantity; i += kCoarseStep)
    {
        const float fDistance = SquaredDistance(rkP, akSample[i].Position, bFlat);
        if (fDistance < fBest)
        {
            fBest = fDistance;
            iBest = i;
        }
    }
    const float fEndDistance = SquaredDistance(rkP, GetEnd(), bFlat);
    if (fEndDistance < fBest)
    {
        fBest = fEndDistance;
        iBest = iQuantity;
    }
    const int iFineEnd = std::min(iQuantity, iBest + kFineAfter);
    for (int i = std::max(iBest - kFineBefore, 0); i < iFineEnd; ++i)
    {
        const float fDistance = SquaredDistance(rkP, akSample[i].Position, bFlat);
        if (fDistance < fBest)
        {
            fBest = fDistance;
            iBest = i;
        }
    }

    const Wm3::Vector3f kR = iBest == iQuantity ? GetEnd() : GetSamplePosition(iBest);
    Wm3::Vector3f kBack = GetSamplePosition(iBest - 1) - kR;
    Wm3::Vector3f kAhead = (iBest + 1 == iQuantity ? GetEnd() : GetSamplePosition(iBest + 1)) - kR;
    float fH = GetSpacing() * static_cast<float>(iBest);
    if (iBest == iQuantity)
    {
        kAhead = -kBack;
        fH = GetTotalLength();
    }
    if (iBest == 0)
        kBack = -kAhead;

    const Wm3::Vector3f kQ = rkP - kR;
    const float fAhead = Projection(kAhead, kQ, bFlat);
    const float fBackward = Projection(kBack, kQ, bFlat);
    const float fResult = fBackward > 0.0f ? fH - fBackward : fH + fAhead;
    if ((IsOpen() && !IsLoop()) || fResult >= 0.0f)
        return fResult;
    return GetTotalLength() + fResult;
}

float TrackCurve::GetTime(float fS) const
{
    const float fLength = GetTotalLength();
    float fAlong = fS;
    int iLaps = 0;
    const bool bBackwardLaps = !IsOpen() && fS < 0.0f;
    if (IsOpen())
    {
        if (fS < 0.0f)
            return fS;
        if (fS > fLength)
            return fS + 1.0f - fLength;
    }
    else
    {
        float fD = Wm3::Mathf::FAbs(fS);
        while (fD > fLength)
        {
            // A lap that no longer shortens the distance (a zero length, or
            // a distance too large for the length to matter) ends the count.
            const float fRest = fD - fLength;
            if (!(fRest < fD))
                break;
            fD = fRest;
            ++iLaps;
        }
        fAlong = fS < 0.0f ? fLength - fD : fD;
    }

    const float fX = fAlong / GetSpacing();
    const int iN = FloatToInt(fX);
    const int iQuantity = GetSampleQuantity();
    if (static_cast<unsigned int>(iN) >= static_cast<unsigned int>(iQuantity))
        return 1.0f;
    const float fF = fX - static_cast<float>(iN);
    if (iN < iQuantity - 1)
    {
        const float fT = (1.0f - fF) * GetSampleTime(iN) + fF * GetSampleTime(iN + 1);
        return bBackwardLaps ? -(static_cast<float>(iLaps) + 1.0f - fT) : fT;
    }
    return fF + GetSampleTime(iN) * (1.0f - fF);
}

bool TrackCurve::GetDirection(float fT, Wm3::Vector3f& rkOut) const
{
    const int iQuantity = GetSampleQuantity();
    if (iQuantity < 2)
        return false;

    // Bisection on the curve times; lo stays below hi, so lo is at most
    // N - 2 and lo + 1 is a sample.
    int iLo = 0;
    int iHi = iQuantity - 1;
    while (iHi != iLo && iHi - iLo != 1)
    {
        const int iMid = (iHi + iLo) / 2;
        if (fT > GetSampleTime(iMid))
            iLo = iMid;
        else
            iHi = iMid;
    }

    if (2 < iLo && iLo < iQuantity - 3)
    {
        const Wm3::Vector3f kSegment = GetSamplePosition(iLo + 1) - GetSamplePosition(iLo);
        const float fHalf = (GetSampleTime(iLo + 1) - GetSampleTime(iLo)) * 0.5f;
        const float fE = fT - GetSampleTime(iLo);
        float fP;
        float fSpan;
        Wm3::Vector3f kNeighbour;
        if (fHalf <= fE)
        {
            fP = fE - fHalf;
            kNeighbour = GetSamplePosition(iLo + 2) - GetSamplePosition(iLo + 1);
            fSpan = GetSampleTime(iLo + 2) - GetSampleTime(iLo + 1);
        }
        else
        {
            fP = fHalf - fE;
            kNeighbour = GetSamplePosition(iLo) - GetSamplePosition(iLo - 1);
            fSpan = GetSampleTime(iLo) - GetSampleTime(iLo - 1);
        }
        // Samples with equal times (a degenerate curve) give no weight to
        // the neighbour instead of dividing by zero.
        const float fDenominator = fHalf + 0.5f * fSpan;
        const float fW = fDenominator != 0.0f ? fP / fDenominator : 0.0f;
        rkOut = kNeighbour * fW + kSegment * (1.0f - fW);
    }
    else
    {
        rkOut = GetSamplePosition(iLo + 1) - GetSamplePosition(iLo);
    }
    rkOut.Normalize();
    return true;
}

int TrackCurve::GetSampleQuantity() const
{
    return m_spkCurve ? m_spkCurve->GetSampleQuantity() : 0;
}

const Wm3::Vector3f& TrackCurve::GetSamplePosition(int i) const
{
    static const Wm3::Vector3f s_kZero;
    return m_spkCurve ? m_spkCurve->GetSample(i).Position : s_kZero;
}

float TrackCurve::GetSampleTime(int i) const
{
    return m_spkCurve ? m_spkCurve->GetSample(i).Time : 0.0f;
}

Wm3::Vector3f TrackCurve::GetEnd() const
{
    return m_spkCurve ? m_spkCurve->GetEnd() : Wm3::Vector3f();
}

float TrackCurve::GetTotalLength() const
{
    return m_spkCurve ? m_spkCurve->GetLength() : 0.0f;
}

float TrackCurve::GetSpacing() const
{
    return m_spkCurve ? m_spkCurve->GetSpacing() : 0.0f;
}

bool TrackCurve::IsOpen() const
{
    return !m_spkCurve || m_spkCurve->GetCurve()->IsOpen();
}

bool TrackCurve::IsLoop() const
{
    return m_spkCurve && m_spkCurve->GetCurve()->IsLoop();
}
