/*
 * Poses a scene subtree by blending keyframed animations. Registered animations sit in one array,
 * and the list of playing ones refers to them by index. StartAnimation only adds an entry to that
 * list; Apply starts its clock and has PoseSubtree walk the nodes, where SampleTrack reads the
 * track named like the node and the weighted mean goes into the node's Local. Streaming takes two
 * passes, Load for the count and Link for the pointers, and leaves the playing list out.
 */
#include "platform/wm3/animation/Mixer.h"

#include <cmath>

#include "base/log/Log.h"
#include "platform/wm3/math/Math.h"
#include "platform/wm3/object/DynamicCast.h"

namespace Wm3 {

const Rtti Mixer::TYPE("Wm3.Mixer", &Object::TYPE);

// The link record is created before Load, which needs it for the animation links; the pointers
// themselves stay null until Link.
Object* Mixer::Factory(Stream& rkStream)
{
    Mixer* pkObject = new Mixer;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

Mixer::Mixer() = default;

Mixer::~Mixer() = default;

const Rtti& Mixer::GetType() const
{
    return TYPE;
}

int Mixer::RegisterAnimation(Animation* pkAnimation)
{
    if (!pkAnimation)
    {
        LogError("Mixer \"%s\": a null animation is refused", static_cast<const char*>(GetName()));
        return -1;
    }
    // Appending keeps the earlier indices valid, and the playing entries depend on them. An
    // animation registered twice gets two indices and can then play twice at once.
    m_kAnimations.emplace_back(pkAnimation);
    return GetAnimationQuantity() - 1;
}

Animation* Mixer::GetAnimation(int i) const
{
    return i >= 0 && i < GetAnimationQuantity() ? static_cast<Animation*>(m_kAnimations[static_cast<size_t>(i)])
                                                : nullptr;
}

bool Mixer::StartAnimation(int i, bool bLoop, float fWeight, float fStartOffset, float fSpeed, float fFade)
{
    if (!GetAnimation(i))
    {
        LogError("Mixer \"%s\": no animation %d to start", static_cast<const char*>(GetName()), i);
        return false;
    }
    // Offset and speed may be negative: offset 2 with speed -1 and no loop runs from 2 seconds
    // back to 0 and holds there.
    if (!std::isfinite(fWeight) || fWeight < 0.0f || !std::isfinite(fStartOffset) || !std::isfinite(fSpeed) ||
        !std::isfinite(fFade) || fFade < 0.0f)
    {
        LogError("Mixer \"%s\": animation %d refused with weight %g, offset %g, speed %g, fade %g",
                 static_cast<const char*>(GetName()), i, static_cast<double>(fWeight),
                 static_cast<double>(fStartOffset), static_cast<double>(fSpeed), static_cast<double>(fFade));
        return false;
    }
    // Removing the old entry first keeps at most one entry per index, which lets FindPlaying and
    // StopAnimation end at the first match.
    StopAnimation(i);
    // The start time of 0 is not used while m_bStarted is false; Apply sets both.
    m_kPlaying.push_back(Playing{i, bLoop, fWeight, fStartOffset, fSpeed, fFade, false, 0.0});
    return true;
}

void Mixer::StopAnimation(int i)
{
    for (size_t j = 0; j < m_kPlaying.size(); ++j)
    {
        if (m_kPlaying[j].m_iAnimation == i)
        {
            m_kPlaying.erase(m_kPlaying.begin() + static_cast<std::ptrdiff_t>(j));
            return;
        }
    }
}

void Mixer::StopAllAnimations()
{
    m_kPlaying.clear();
}

bool Mixer::IsPlaying(int i) const
{
    return FindPlaying(i) != nullptr;
}

bool Mixer::SetWeight(int i, float fWeight)
{
    Playing* pkPlaying = FindPlaying(i);
    if (!pkPlaying || !std::isfinite(fWeight) || fWeight < 0.0f)
        return false;
    // Weight 0 does not stop the animation: its clock runs on, but PoseSubtree skips it.
    pkPlaying->m_fWeight = fWeight;
    return true;
}

float Mixer::GetWeight(int i) const
{
    const Playing* pkPlaying = FindPlaying(i);
    return pkPlaying ? pkPlaying->m_fWeight : -1.0f;
}

bool Mixer::SetStartOffset(int i, float fStartOffset)
{
    Playing* pkPlaying = FindPlaying(i);
    if (!pkPlaying || !std::isfinite(fStartOffset))
        return false;
    // The clock is not restarted, so the local time shifts by the difference between the old and
    // the new offset.
    pkPlaying->m_fStartOffset = fStartOffset;
    return true;
}

float Mixer::GetLocalTime(int i, double dTime) const
{
    const Playing* pkPlaying = FindPlaying(i);
    return pkPlaying ? LocalTime(*pkPlaying, dTime) : -1.0f;
}

// The pointer leads into m_kPlaying and goes stale once StartAnimation or a stop changes that
// list.
Mixer::Playing* Mixer::FindPlaying(int i)
{
    for (Playing& rkPlaying : m_kPlaying)
    {
        if (rkPlaying.m_iAnimation == i)
            return &rkPlaying;
    }
    return nullptr;
}

const Mixer::Playing* Mixer::FindPlaying(int i) const
{
    return const_cast<Mixer*>(this)->FindPlaying(i);
}

float Mixer::LocalTime(const Playing& rkPlaying, double dTime) const
{
    // The lookup is not checked for null, because StartAnimation admits registered indices only
    // and RegisterAnimation never removes any.
    const float fDuration = GetAnimation(rkPlaying.m_iAnimation)->GetDuration();
    const double dStart = rkPlaying.m_bStarted ? rkPlaying.m_dStartTime : dTime;
    // The subtraction is done in double and only the difference becomes a float, so a large
    // application time does not cost precision.
    const float fTime = rkPlaying.m_fStartOffset + rkPlaying.m_fSpeed * static_cast<float>(dTime - dStart);
    // This also keeps a zero duration away from the division below.
    if (fDuration <= 0.0f || !std::isfinite(fTime))
        return 0.0f;
    if (!rkPlaying.m_bLoop)
        return fTime < 0.0f ? 0.0f : (fTime > fDuration ? fDuration : fTime);
    // Floor makes negative times wrap too. With a duration of 2, time 5 gives 5 - 2 * 2 = 1 and
    // time -0.5 gives -0.5 + 2 = 1.5.
    const float fWrapped = fTime - Mathf::Floor(fTime / fDuration) * fDuration;
    // Rounding can put the result just outside the range or on the duration itself; both count as
    // the start of the loop.
    return fWrapped < 0.0f || fWrapped >= fDuration ? 0.0f : fWrapped;
}

namespace {

// The track's pose at t: the keys around t interpolated (translation
// linearly, rotation along the shorter way, normalised), the end keys held.
void SampleTrack(const Animation::Track& rkTrack, float fTime, Quaternion<float>& rkRotate,
                 Vector3<float>& rkTranslate)
{
    const std::vector<Animation::Key>& rkKeys = rkTrack.Keys;
    size_t uiNext = 0;
    // Stops at the first key at or after fTime, which needs the keys in ascending time.
    while (uiNext < rkKeys.size() && rkKeys[uiNext].Time < fTime)
        ++uiNext;
    if (uiNext == 0 || uiNext == rkKeys.size())
    {
        const Animation::Key& rkKey = rkKeys[uiNext == 0 ? 0 : rkKeys.size() - 1];
        rkRotate = rkKey.Rotate;
        rkTranslate = rkKey.Translate;
        return;
    }
    const Animation::Key& rkA = rkKeys[uiNext - 1];
    const Animation::Key& rkB = rkKeys[uiNext];
    const float fSpan = rkB.Time - rkA.Time;
    // rkA lies before fTime and rkB at or after it: keys at 1 and 3 with time 1.5 give 0.25.
    const float fT = fSpan > 0.0f ? (fTime - rkA.Time) / fSpan : 1.0f;
    // A quaternion and its negative are the same rotation; flipping one on a negative dot product
    // avoids the long way round.
    const Quaternion<float> kB = rkA.Rotate.Dot(rkB.Rotate) < 0.0f ? -rkB.Rotate : rkB.Rotate;
    // This blend can be shorter than unit length; PoseSubtree normalises after summing over the
    // animations.
    rkRotate = rkA.Rotate * (1.0f - fT) + kB * fT;
    rkTranslate = rkA.Translate * (1.0f - fT) + rkB.Translate * fT;
}

}  // namespace

void Mixer::Apply(double dTime, Node* pkRoot)
{
    // Clocks start before the root is checked, so they run even when pkRoot is null.
    for (Playing& rkPlaying : m_kPlaying)
    {
        if (!rkPlaying.m_bStarted)
        {
            rkPlaying.m_bStarted = true;
            rkPlaying.m_dStartTime = dTime;
        }
    }
    if (pkRoot && !m_kPlaying.empty())
        PoseSubtree(dTime, pkRoot);
}

void Mixer::PoseSubtree(double dTime, Spatial* pkSpatial)
{
    float fTotal = 0.0f;
    Quaternion<float> kRotate;
    Vector3<float> kTranslate;
    for (const Playing& rkPlaying : m_kPlaying)
    {
        const Animation* pkAnimation = GetAnimation(rkPlaying.m_iAnimation);
        const Animation::Track* pkTrack = pkAnimation->FindTrack(pkSpatial->GetName());
        float fWeight = rkPlaying.m_fWeight;
        if (rkPlaying.m_fFade > 0.0f)
        {
            // A fade of 0.5 seconds gives a fifth of the weight 0.1 seconds after the start, and
            // nothing at the first Apply. Because the sum is divided by the total weight, an
            // animation that moves a bone alone shows its full pose as soon as its weight is above
            // 0.
            const float fIn = static_cast<float>(dTime - rkPlaying.m_dStartTime) / rkPlaying.m_fFade;
            fWeight *= fIn < 0.0f ? 0.0f : (fIn > 1.0f ? 1.0f : fIn);
        }
        if (!pkTrack || fWeight <= 0.0f)
            continue;
        Quaternion<float> kKeyRotate;
        Vector3<float> kKeyTranslate;
        SampleTrack(*pkTrack, LocalTime(rkPlaying, dTime), kKeyRotate, kKeyTranslate);
        // Aligned to the sum so far, since equal rotations of opposite sign would otherwise cancel
        // out.
        if (fTotal > 0.0f && kRotate.Dot(kKeyRotate) < 0.0f)
            kKeyRotate = -kKeyRotate;
        kRotate = kRotate + kKeyRotate * fWeight;
        kTranslate += kKeyTranslate * fWeight;
        fTotal += fWeight;
    }
    if (fTotal > 0.0f)
    {
        // Scaling to unit length replaces the division by fTotal for the rotation. If the
        // rotations nearly cancel there is no usable direction, and the bone keeps its old
        // translation as well.
        const float fLength = Mathf::Sqrt(kRotate.Dot(kRotate));
        if (fLength > Mathf::ZERO_TOLERANCE)
        {
            pkSpatial->Local.SetRotate((kRotate * (1.0f / fLength)).ToRotationMatrix());
            pkSpatial->Local.SetTranslate(kTranslate * (1.0f / fTotal));
        }
    }
    if (Node* pkNode = DynamicCast<Node>(pkSpatial))
    {
        for (int i = 0; i < pkNode->GetQuantity(); ++i)
        {
            // Empty child slots are skipped. Bones without a track are still descended through, so
            // their children can be posed.
            if (Spatial* pkChild = pkNode->GetChild(i))
                PoseSubtree(dTime, pkChild);
        }
    }
}

void Mixer::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Object::Load(rkStream, pkLink);
    int iQuantity = 0;
    if (!rkStream.ReadQuantity(iQuantity, 4))
        return;
    // Null slots, filled by Link in the order in which the links are read here.
    m_kAnimations.assign(static_cast<size_t>(iQuantity), Pointer<Animation>());
    for (int i = 0; i < iQuantity; ++i)
        rkStream.ReadLink<Animation>(pkLink);
}

void Mixer::Link(Stream& rkStream, Stream::Link* pkLink)
{
    Object::Link(rkStream, pkLink);
    for (Pointer<Animation>& rspkAnimation : m_kAnimations)
    {
        rkStream.ResolveLink(pkLink, rspkAnimation);
        // Refusing null here and in RegisterAnimation lets Register use the pointers unchecked.
        if (!rspkAnimation)
        {
            rkStream.Fail("mixer \"%s\" lists a null animation", static_cast<const char*>(GetName()));
            return;
        }
    }
}

bool Mixer::Register(Stream& rkStream, const Object* pkParent, const char* acName) const
{
    if (!Object::Register(rkStream, pkParent, acName))
        return false;
    for (const Pointer<Animation>& rspkAnimation : m_kAnimations)
        rspkAnimation->Register(rkStream, this);
    return true;
}

void Mixer::Save(Stream& rkStream) const
{
    Object::Save(rkStream);
    // Count first, then the links, as Load reads them; GetDiskUsed counts 4 bytes for each.
    rkStream.Write(static_cast<unsigned int>(m_kAnimations.size()));
    for (const Pointer<Animation>& rspkAnimation : m_kAnimations)
        rkStream.Write(static_cast<const Object*>(rspkAnimation));
}

int Mixer::GetMemoryUsed() const
{
    // Counts reserved slots too, but neither the animations themselves nor the playing list.
    return Object::GetMemoryUsed() + static_cast<int>(sizeof(Mixer) - sizeof(Object)) +
           static_cast<int>(sizeof(Pointer<Animation>) * m_kAnimations.capacity());
}

int Mixer::GetDiskUsed() const
{
    return Object::GetDiskUsed() + 4 + 4 * GetAnimationQuantity();
}

}  // namespace Wm3
