#pragma once

#include <type_traits>
#include <vector>

#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/object/Object.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/BSplineCurve3.h"

namespace Wm3 {

// A curve sampled at a uniform spacing of arc length, made for Real = float:
// sample i lies at arc length i x spacing (i = 0 .. N - 1, N = the whole
// number of spacings in the length, plus one) and carries the curve time of
// that point; the end point and the length complete it.
//
// Building from a curve: the curve is measured along a polyline of 64 chords
// per knot span (chord lengths summed in double precision), and each
// sample's curve time interpolates the chord ends' times linearly at its arc
// length; its position is the curve's point at that time. For a curve of
// degree 1 the polyline is the curve, so positions and the length are exact
// up to rounding.
//
// Stream part (after Object's): the curve (link, never null), spacing,
// length (floats), end (three floats), the samples (count, four floats each:
// x, y, z, time). Samples need a finite spacing above 0 and a finite length
// of at least 0.
template <class Real>
class SegmentedCurve : public Object
{
    static_assert(std::is_same_v<Real, float>, "the kit's curves are single precision");

public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    struct Sample
    {
        Vector3<Real> Position;
        Real Time;
    };
    static_assert(sizeof(Sample) == 4 * sizeof(Real), "a sample streams as four values");

    // At most this many samples are built.
    static constexpr int kMaxSamples = 1 << 24;

    // Samples pkCurve every fSpacing units of arc length. A null curve is
    // refused (logged) and replaced by the empty curve; a spacing that is not
    // finite and above 0, or that would give more than kMaxSamples samples,
    // is refused (logged) and gives no samples and length 0.
    SegmentedCurve(BSplineCurve3<Real>* pkCurve, Real fSpacing);

    const Rtti& GetType() const override;

    int GetSampleQuantity() const { return static_cast<int>(m_kSamples.size()); }
    // The index is clamped to 0 .. N - 1; without samples, a zero sample.
    const Sample& GetSample(int i) const;
    const Vector3<Real>& GetEnd() const { return m_kEnd; }
    Real GetLength() const { return m_fLength; }
    Real GetSpacing() const { return m_fSpacing; }
    // Never null.
    BSplineCurve3<Real>* GetCurve() const { return m_spkCurve; }

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Link(Stream& rkStream, Stream::Link* pkLink) override;
    bool Register(Stream& rkStream, const Object* pkParent = nullptr, const char* acName = nullptr) const override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

private:
    SegmentedCurve();

    void Build();

    Pointer<BSplineCurve3<Real>> m_spkCurve;
    Real m_fSpacing;
    Real m_fLength;
    Vector3<Real> m_kEnd;
    std::vector<Sample> m_kSamples;
};

template <>
const Rtti SegmentedCurve<float>::TYPE;
extern template class SegmentedCurve<float>;

using SegmentedCurvef = SegmentedCurve<float>;

}  // namespace Wm3
