#pragma once

#include <type_traits>
#include <vector>

#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/object/Object.h"

namespace Wm3 {

// A uniform B-spline curve in space over the parameter range 0 to 1 (curve
// time), made for Real = float.
//
// Open: the knot vector is clamped (its first and last knots repeat
// degree + 1 times), so the curve starts at the first control point and ends
// at the last; otherwise the knots are evenly spaced throughout (periodic).
// Loop: the control points are treated as a closed ring, so the curve ends
// where it starts: an open loop repeats the first control point after the
// last, a periodic loop repeats the first degree control points (which also
// keeps the closing smooth).
//
// Stream part (after Object's): degree (4-byte int, 1 to kMaxDegree), open,
// loop (1 byte each), the control points (count, three floats each; none for
// the empty curve, else at least degree + 1).
template <class Real>
class BSplineCurve3 : public Object
{
    static_assert(std::is_same_v<Real, float>, "the kit's curves are single precision");

public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    static constexpr int kMaxDegree = 16;

    // The empty curve: degree 1, open, no control points.
    BSplineCurve3();

    // A curve of degree 1 to kMaxDegree through at least degree + 1 control
    // points; other input is refused with a log line and gives the empty
    // curve (no control points, every position zero).
    BSplineCurve3(std::vector<Vector3<Real>> kControlPoints, int iDegree, bool bLoop, bool bOpen);

    const Rtti& GetType() const override;

    bool IsOpen() const { return m_bOpen; }
    bool IsLoop() const { return m_bLoop; }
    int GetDegree() const { return m_iDegree; }
    int GetControlPointQuantity() const { return static_cast<int>(m_kControlPoints.size()); }
    // The knot spans that make up the range 0 .. 1 (0 for the empty curve).
    int GetSpanQuantity() const
    {
        return m_kRing.empty() ? 0 : static_cast<int>(m_kRing.size()) - m_iDegree;
    }
    // Clamped to 0 .. quantity - 1; zero for the empty curve.
    Vector3<Real> GetControlPoint(int i) const;

    // The curve's point at time t, clamped to 0 .. 1 (de Boor's evaluation in
    // double precision, rounded at the end).
    Vector3<Real> GetPosition(Real fTime) const;

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

private:
    // Why a curve of that degree through that many control points is
    // refused, or null when it is not.
    static const char* CheckInput(int iQuantity, int iDegree);
    // The control points with the loop's repeats, and the knot vector.
    void BuildEvaluation();

    std::vector<Vector3<Real>> m_kControlPoints;
    int m_iDegree;
    bool m_bLoop;
    bool m_bOpen;

    std::vector<Vector3<double>> m_kRing;
    std::vector<double> m_kKnots;
};

template <>
const Rtti BSplineCurve3<float>::TYPE;
extern template class BSplineCurve3<float>;

using BSplineCurve3f = BSplineCurve3<float>;

}  // namespace Wm3
