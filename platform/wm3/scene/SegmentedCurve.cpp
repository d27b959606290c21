/*
 * Turns a curve into points evenly spaced by arc length. Build measures the curve along short
 * chords, then steps along that length and finds the curve time of each step between two chord
 * ends. The public constructor builds at once, while a streamed object takes its stored samples as
 * they are and has no curve until Link has run. Load and Save must keep one field order, and
 * GetDiskUsed must count the same fields.
 */
#include "platform/wm3/scene/SegmentedCurve.h"

#include <algorithm>
#include <cmath>

#include "base/log/Log.h"
#include "platform/wm3/scene/StreamValues.h"

namespace Wm3 {

template <>
const Rtti SegmentedCurve<float>::TYPE("Wm3.SegmentedCurvef", &Object::TYPE);

namespace {

// More chords follow the bends more closely but cost one curve evaluation each; 3 spans give 192
// chords.
constexpr int kChordsPerSpan = 64;

}  // namespace

template <class Real>
Object* SegmentedCurve<Real>::Factory(Stream& rkStream)
{
    SegmentedCurve* pkObject = new SegmentedCurve;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

template <class Real>
SegmentedCurve<Real>::SegmentedCurve() : m_fSpacing(0), m_fLength(0)
{
}

template <class Real>
SegmentedCurve<Real>::SegmentedCurve(BSplineCurve3<Real>* pkCurve, Real fSpacing)
    : m_spkCurve(pkCurve), m_fSpacing(fSpacing), m_fLength(0)
{
    // Build and Register use the curve without a test, so a null must be replaced here.
    if (!m_spkCurve)
    {
        LogError("SegmentedCurve: a null curve is refused; the curve is empty");
        m_spkCurve = new BSplineCurve3<Real>;
    }
    Build();
}

template <class Real>
const Rtti& SegmentedCurve<Real>::GetType() const
{
    return TYPE;
}

template <class Real>
const typename SegmentedCurve<Real>::Sample& SegmentedCurve<Real>::GetSample(int i) const
{
    static const Sample s_kZero{};
    // Tested before the clamp, whose upper limit would otherwise be -1, below its lower one. With
    // 5 samples, index -1 gives sample 0 and index 9 gives sample 4.
    if (m_kSamples.empty())
        return s_kZero;
    return m_kSamples[static_cast<size_t>(std::clamp(i, 0, GetSampleQuantity() - 1))];
}

template <class Real>
void SegmentedCurve<Real>::Build()
{
    m_kSamples.clear();
    // Taken before the early returns, so the end point is set even when no samples are built.
    m_kEnd = m_spkCurve->GetPosition(Real(1));
    const int iSpans = m_spkCurve->GetSpanQuantity();
    if (iSpans <= 0)
        return;

    // The polyline: chord end times and the arc length up to each end.
    const int iChords = iSpans * kChordsPerSpan;
    // Both arrays start as zeros, and entry 0 stays so: time 0 at arc length 0.
    std::vector<double> kTimes(static_cast<size_t>(iChords) + 1);
    std::vector<double> kArc(static_cast<size_t>(iChords) + 1);
    Vector3<double> kPrevious(m_spkCurve->GetPosition(Real(0)));
    for (int j = 1; j <= iChords; ++j)
    {
        kTimes[static_cast<size_t>(j)] = static_cast<double>(j) / static_cast<double>(iChords);
        const Vector3<double> kPoint(m_spkCurve->GetPosition(static_cast<Real>(kTimes[static_cast<size_t>(j)])));
        kArc[static_cast<size_t>(j)] = kArc[static_cast<size_t>(j) - 1] + (kPoint - kPrevious).Length();
        kPrevious = kPoint;
    }
    const double dLength = kArc.back();

    // The negated test also catches a NaN spacing, and it stands first so that a spacing of 0
    // never divides. The limit keeps the sample count below within kMaxSamples.
    if (!(std::isfinite(m_fSpacing) && m_fSpacing > Real(0)) ||
        dLength / static_cast<double>(m_fSpacing) >= static_cast<double>(kMaxSamples))
    {
        LogError("SegmentedCurve \"%s\": the spacing %g is refused for a curve %g long; no samples",
                 static_cast<const char*>(GetName()), static_cast<double>(m_fSpacing), dLength);
        return;
    }
    m_fLength = static_cast<Real>(dLength);
    // A length of 10 with spacing 3 gives 3 + 1 = 4 samples, at 0, 3, 6 and 9; the end at 10 is
    // held only in m_kEnd.
    const int iSamples = static_cast<int>(dLength / static_cast<double>(m_fSpacing)) + 1;
    m_kSamples.reserve(static_cast<size_t>(iSamples));
    size_t uiChord = 0;
    for (int i = 0; i < iSamples; ++i)
    {
        // Multiplied afresh rather than summed, so rounding errors do not pile up over many
        // samples.
        const double dArc = static_cast<double>(i) * static_cast<double>(m_fSpacing);
        // The arc length only grows, so the search goes on from the last chord instead of starting
        // over. It stops at the last chord, which keeps uiChord + 1 inside both arrays.
        while (uiChord + 1 < static_cast<size_t>(iChords) && kArc[uiChord + 1] <= dArc)
            ++uiChord;
        const double dChord = kArc[uiChord + 1] - kArc[uiChord];
        // For a chord from arc 2 to 4 and time 0.25 to 0.5, arc 3 gives fraction 0.5 and time
        // 0.375. A chord without length gives 0 instead of a division by zero.
        const double dFraction = dChord > 0.0 ? std::min((dArc - kArc[uiChord]) / dChord, 1.0) : 0.0;
        const double dTime = kTimes[uiChord] + dFraction * (kTimes[uiChord + 1] - kTimes[uiChord]);
        const Real fTime = static_cast<Real>(dTime);
        m_kSamples.push_back(Sample{m_spkCurve->GetPosition(fTime), fTime});
    }
}

template <class Real>
void SegmentedCurve<Real>::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Object::Load(rkStream, pkLink);
    rkStream.ReadLink<BSplineCurve3<Real>>(pkLink);
    rkStream.Read(m_fSpacing);
    rkStream.Read(m_fLength);
    rkStream.Read(m_kEnd);
    ReadArray<Real>(rkStream, m_kSamples);
    // Without samples any spacing and length pass, since a curve whose spacing was refused keeps
    // that spacing and is saved with none.
    if (!m_kSamples.empty() && !(std::isfinite(m_fSpacing) && m_fSpacing > Real(0) && std::isfinite(m_fLength) &&
                                 m_fLength >= Real(0)))
    {
        rkStream.Fail("segmented curve \"%s\": %zu samples with spacing %g and length %g",
                      static_cast<const char*>(GetName()), m_kSamples.size(), static_cast<double>(m_fSpacing),
                      static_cast<double>(m_fLength));
        m_kSamples.clear();
    }
}

template <class Real>
void SegmentedCurve<Real>::Link(Stream& rkStream, Stream::Link* pkLink)
{
    Object::Link(rkStream, pkLink);
    rkStream.ResolveLink(pkLink, m_spkCurve);
    // Register and GetCurve's callers count on a curve being there, so a null link fails the
    // stream.
    if (!m_spkCurve)
        rkStream.Fail("segmented curve \"%s\" has no curve", static_cast<const char*>(GetName()));
}

template <class Real>
bool SegmentedCurve<Real>::Register(Stream& rkStream, const Object* pkParent, const char* acName) const
{
    if (!Object::Register(rkStream, pkParent, acName))
        return false;
    m_spkCurve->Register(rkStream, this);
    return true;
}

template <class Real>
void SegmentedCurve<Real>::Save(Stream& rkStream) const
{
    Object::Save(rkStream);
    rkStream.Write(static_cast<const Object*>(m_spkCurve));
    rkStream.Write(m_fSpacing);
    rkStream.Write(m_fLength);
    rkStream.Write(m_kEnd);
    WriteArray<Real>(rkStream, m_kSamples);
}

template <class Real>
int SegmentedCurve<Real>::GetMemoryUsed() const
{
    // Counts the reserved room for samples, not just those in use; the curve object itself is left
    // out.
    return Object::GetMemoryUsed() + static_cast<int>(sizeof(SegmentedCurve) - sizeof(Object)) +
           static_cast<int>(sizeof(Sample) * m_kSamples.capacity());
}

template <class Real>
int SegmentedCurve<Real>::GetDiskUsed() const
{
    return Object::GetDiskUsed() + 4 + 4 + 4 + 12 + ArrayDiskUsed(m_kSamples);
}

// The member definitions live in this file, so the header's extern template depends on this
// instantiation.
template class SegmentedCurve<float>;

}  // namespace Wm3
