/*
 * Evaluates a B-spline curve and streams its definition. The control points, degree and two flags
 * are that definition; BuildEvaluation derives m_kRing and m_kKnots from them, and the constructor
 * and Load call it once the input has passed. GetPosition reads the derived arrays and not the
 * control points, so a change to the definition needs BuildEvaluation again. The derived arrays
 * are not saved, as Load rebuilds them.
 */
#include "platform/wm3/scene/BSplineCurve3.h"

#include <algorithm>
#include <utility>

#include "base/log/Log.h"
#include "platform/wm3/scene/StreamValues.h"

namespace Wm3 {

template <>
const Rtti BSplineCurve3<float>::TYPE("Wm3.BSplineCurve3f", &Object::TYPE);

template <class Real>
Object* BSplineCurve3<Real>::Factory(Stream& rkStream)
{
    BSplineCurve3* pkObject = new BSplineCurve3;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

template <class Real>
BSplineCurve3<Real>::BSplineCurve3() : m_iDegree(1), m_bLoop(false), m_bOpen(true)
{
}

template <class Real>
BSplineCurve3<Real>::BSplineCurve3(std::vector<Vector3<Real>> kControlPoints, int iDegree, bool bLoop, bool bOpen)
    : m_iDegree(iDegree), m_bLoop(bLoop), m_bOpen(bOpen)
{
    if (const char* acFault = CheckInput(static_cast<int>(kControlPoints.size()), iDegree))
    {
        LogError("BSplineCurve3: refused: %s", acFault);
        // Degree 1 without points is a state Load accepts, so a refused curve can still be saved
        // and read back.
        m_iDegree = 1;
        return;
    }
    m_kControlPoints = std::move(kControlPoints);
    BuildEvaluation();
}

template <class Real>
const Rtti& BSplineCurve3<Real>::GetType() const
{
    return TYPE;
}

template <class Real>
const char* BSplineCurve3<Real>::CheckInput(int iQuantity, int iDegree)
{
    if (iDegree < 1 || iDegree > kMaxDegree)
        return "the degree lies outside 1 .. 16";
    if (iQuantity < iDegree + 1)
        return "a curve needs at least degree + 1 control points";
    return nullptr;
}

template <class Real>
void BSplineCurve3<Real>::BuildEvaluation()
{
    m_kRing.clear();
    m_kKnots.clear();
    if (m_kControlPoints.empty())
        return;
    for (const Vector3<Real>& rkPoint : m_kControlPoints)
        m_kRing.emplace_back(rkPoint);
    if (m_bLoop)
    {
        // The open knot vector already ends on the last ring point, so one repeat closes it.
        // CheckInput's minimum of degree + 1 points keeps the index in range.
        const int iRepeats = m_bOpen ? 1 : m_iDegree;
        for (int i = 0; i < iRepeats; ++i)
            m_kRing.emplace_back(m_kControlPoints[static_cast<size_t>(i)]);
    }
    // With n + 1 points and degree d: n + d + 2 knots over n + 1 - d spans of
    // the range 0 .. 1 (knots d .. n + 1).
    const int iLast = static_cast<int>(m_kRing.size()) - 1;
    // At least 1, since CheckInput asks for degree + 1 points. Four points of degree 2 without a
    // loop give iLast = 3 and 2 spans: the open knots are 0 0 0 0.5 1 1 1, the periodic ones -1
    // -0.5 0 0.5 1 1.5 2.
    const double dSpans = static_cast<double>(iLast + 1 - m_iDegree);
    for (int i = 0; i <= iLast + m_iDegree + 1; ++i)
    {
        double dKnot = static_cast<double>(i - m_iDegree) / dSpans;
        if (m_bOpen)
            dKnot = std::clamp(dKnot, 0.0, 1.0);
        m_kKnots.push_back(dKnot);
    }
}

template <class Real>
Vector3<Real> BSplineCurve3<Real>::GetControlPoint(int i) const
{
    if (m_kControlPoints.empty())
        return Vector3<Real>();
    return m_kControlPoints[static_cast<size_t>(std::clamp(i, 0, GetControlPointQuantity() - 1))];
}

template <class Real>
Vector3<Real> BSplineCurve3<Real>::GetPosition(Real fTime) const
{
    if (m_kRing.empty())
        return Vector3<Real>();
    // A NaN fails both tests and becomes 0, so the span search gets a number in range.
    const double dTime = fTime >= Real(1) ? 1.0 : (fTime > Real(0) ? static_cast<double>(fTime) : 0.0);
    const int iDegree = m_iDegree;
    const int iLast = static_cast<int>(m_kRing.size()) - 1;
    // The span k in degree .. last with knot k <= t < knot k + 1 (the last
    // span for t = 1).
    const auto kFirst = m_kKnots.begin() + iDegree + 1;
    // The search stops before knot last + 1, so t = 1 finds nothing above it and lands in the last
    // span. With the knots 0 0 0 0.5 1 1 1 and degree 2, t = 0.25 gives span 2 and t = 0.5 gives
    // span 3.
    const auto kAbove = std::upper_bound(kFirst, m_kKnots.begin() + iLast + 1, dTime);
    const int iSpan = iDegree + static_cast<int>(kAbove - kFirst);

    Vector3<double> akPoint[kMaxDegree + 1];
    // Just these degree + 1 ring points shape the span; kMaxDegree bounds the local array.
    for (int j = 0; j <= iDegree; ++j)
        akPoint[j] = m_kRing[static_cast<size_t>(iSpan - iDegree + j)];
    for (int r = 1; r <= iDegree; ++r)
    {
        // Runs downward so that akPoint[j - 1] still holds the previous round's value, which lets
        // one array serve all rounds.
        for (int j = iDegree; j >= r; --j)
        {
            const double dLow = m_kKnots[static_cast<size_t>(iSpan - iDegree + j)];
            const double dHigh = m_kKnots[static_cast<size_t>(iSpan + 1 + j - r)];
            // dLow is at or below the span's start and dHigh at or above its end, so the weight
            // stays in 0 .. 1. With the knots above and t = 0.25, round 1 uses 0.25 for j = 2 and
            // 0.5 for j = 1, and round 2 uses 0.5.
            const double dAlpha = dHigh > dLow ? (dTime - dLow) / (dHigh - dLow) : 0.0;
            akPoint[j] = akPoint[j - 1] * (1.0 - dAlpha) + akPoint[j] * dAlpha;
        }
    }
    return Vector3<Real>(akPoint[iDegree]);
}

template <class Real>
void BSplineCurve3<Real>::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Object::Load(rkStream, pkLink);
    rkStream.Read(m_iDegree);
    // Open comes before loop here and in Save, the reverse of the constructor's arguments.
    rkStream.Read(m_bOpen);
    rkStream.Read(m_bLoop);
    ReadArray<Real>(rkStream, m_kControlPoints);
    if (rkStream.HasFailed())
        return;
    const char* acFault = CheckInput(GetControlPointQuantity(), m_iDegree);
    // No points at all means the empty curve and passes, provided the degree is in range.
    if (acFault && (m_kControlPoints.size() > 0 || m_iDegree < 1 || m_iDegree > kMaxDegree))
    {
        rkStream.Fail("B-spline curve \"%s\" of degree %d with %d control points: %s",
                      static_cast<const char*>(GetName()), m_iDegree, GetControlPointQuantity(), acFault);
        m_kControlPoints.clear();
        return;
    }
    BuildEvaluation();
}

template <class Real>
void BSplineCurve3<Real>::Save(Stream& rkStream) const
{
    Object::Save(rkStream);
    rkStream.Write(m_iDegree);
    rkStream.Write(m_bOpen);
    rkStream.Write(m_bLoop);
    WriteArray<Real>(rkStream, m_kControlPoints);
}

template <class Real>
int BSplineCurve3<Real>::GetMemoryUsed() const
{
    return Object::GetMemoryUsed() + static_cast<int>(sizeof(BSplineCurve3) - sizeof(Object)) +
           static_cast<int>(sizeof(Vector3<Real>) * m_kControlPoints.capacity() +
                            sizeof(Vector3<double>) * m_kRing.capacity() + sizeof(double) * m_kKnots.capacity());
}

template <class Real>
int BSplineCurve3<Real>::GetDiskUsed() const
{
    return Object::GetDiskUsed() + 4 + 1 + 1 + ArrayDiskUsed(m_kControlPoints);
}

template class BSplineCurve3<float>;

}  // namespace Wm3
