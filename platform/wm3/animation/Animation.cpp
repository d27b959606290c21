/*
 * Holds keyframe tracks by bone name and admits only those that pass CheckTrack, whether they come
 * from AddTrack or from a stream through Load. The duration must be known before tracks arrive,
 * because key times are measured against it, and the tracks already held decide whether a bone
 * name is taken. Load, Save and GetDiskUsed share one field order and layout, so a change to one
 * of them needs the same change in the others.
 */
#include "platform/wm3/animation/Animation.h"

#include <cmath>

#include "base/log/Log.h"
#include "platform/wm3/scene/StreamValues.h"

namespace Wm3 {

const Rtti Animation::TYPE("Wm3.Animation", &Object::TYPE);

namespace {

bool IsFiniteKey(const Animation::Key& rkKey)
{
    const float afValue[8] = {rkKey.Time,        rkKey.Rotate.W(),    rkKey.Rotate.X(),    rkKey.Rotate.Y(),
                              rkKey.Rotate.Z(),  rkKey.Translate.X(), rkKey.Translate.Y(), rkKey.Translate.Z()};
    for (float fValue : afValue)
    {
        if (!std::isfinite(fValue))
            return false;
    }
    return true;
}

}  // namespace

Object* Animation::Factory(Stream& rkStream)
{
    Animation* pkObject = new Animation;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

Animation::Animation() : m_fDuration(0.0f) {}

Animation::Animation(float fDuration) : m_fDuration(fDuration)
{
    if (!(std::isfinite(fDuration) && fDuration >= 0.0f))
    {
        LogError("Animation: the duration %g is refused; it is 0", static_cast<double>(fDuration));
        m_fDuration = 0.0f;
    }
}

const Rtti& Animation::GetType() const
{
    return TYPE;
}

const char* Animation::CheckTrack(const String& rkBone, const std::vector<Key>& rkKeys) const
{
    if (FindTrack(rkBone))
        return "the bone has a track already";
    if (rkKeys.empty())
        return "the track has no keys";
    float fPrevious = 0.0f;
    for (const Key& rkKey : rkKeys)
    {
        // Tested before the times are compared: a NaN time would make both comparisons below false
        // and slip through.
        if (!IsFiniteKey(rkKey))
            return "a key holds a value that is not finite";
        // fPrevious starts at 0, so a negative first time fails here too. Equal times pass: with
        // duration 2, the times 0, 0.5, 0.5, 2 are accepted, while 0.5, 0.4 or a last time of 2.1
        // is refused.
        if (rkKey.Time < fPrevious || rkKey.Time > m_fDuration)
            return "a key time is out of order or outside the duration";
        fPrevious = rkKey.Time;
    }
    return nullptr;
}

bool Animation::AddTrack(const String& rkBone, std::vector<Key> kKeys)
{
    if (const char* acReason = CheckTrack(rkBone, kKeys))
    {
        LogError("Animation \"%s\": the track of bone \"%s\" is refused: %s", static_cast<const char*>(GetName()),
                 static_cast<const char*>(rkBone), acReason);
        return false;
    }
    m_kTracks.push_back(Track{rkBone, std::move(kKeys)});
    return true;
}

// The pointer leads into m_kTracks, so a later AddTrack or Load may leave it dangling; the same
// goes for FindTrack.
const Animation::Track* Animation::GetTrack(int i) const
{
    return i >= 0 && i < GetTrackQuantity() ? &m_kTracks[static_cast<size_t>(i)] : nullptr;
}

const Animation::Track* Animation::FindTrack(const String& rkBone) const
{
    for (const Track& rkTrack : m_kTracks)
    {
        if (rkTrack.Bone == rkBone)
            return &rkTrack;
    }
    return nullptr;
}

void Animation::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Object::Load(rkStream, pkLink);
    m_kTracks.clear();
    rkStream.Read(m_fDuration);
    if (!(std::isfinite(m_fDuration) && m_fDuration >= 0.0f))
    {
        rkStream.Fail("animation \"%s\": the duration %g is refused", static_cast<const char*>(GetName()),
                      static_cast<double>(m_fDuration));
        return;
    }
    // A track takes at least its name's length and its key count.
    int iQuantity = 0;
    if (!rkStream.ReadQuantity(iQuantity, 8))
        return;
    for (int i = 0; i < iQuantity; ++i)
    {
        String kBone;
        std::vector<Key> kKeys;
        if (!rkStream.Read(kBone) || !ReadArray<float>(rkStream, kKeys))
            return;
        // Each track is checked against those already loaded, so a bone name repeated in the
        // stream fails at its second track, and the tracks read before it are dropped as well.
        if (const char* acReason = CheckTrack(kBone, kKeys))
        {
            rkStream.Fail("animation \"%s\": the track of bone \"%s\" is refused: %s",
                          static_cast<const char*>(GetName()), static_cast<const char*>(kBone), acReason);
            m_kTracks.clear();
            return;
        }
        m_kTracks.push_back(Track{kBone, std::move(kKeys)});
    }
}

void Animation::Save(Stream& rkStream) const
{
    Object::Save(rkStream);
    rkStream.Write(m_fDuration);
    rkStream.Write(static_cast<unsigned int>(m_kTracks.size()));
    for (const Track& rkTrack : m_kTracks)
    {
        rkStream.Write(rkTrack.Bone);
        WriteArray<float>(rkStream, rkTrack.Keys);
    }
}

int Animation::GetMemoryUsed() const
{
    // Capacity is counted rather than size, since reserved room takes memory too. A key is 32
    // bytes, so a track with room for 10 keys adds 320 bytes and the length of its bone name.
    int iUsed = Object::GetMemoryUsed() + static_cast<int>(sizeof(Animation) - sizeof(Object)) +
                static_cast<int>(sizeof(Track) * m_kTracks.capacity());
    for (const Track& rkTrack : m_kTracks)
        iUsed += rkTrack.Bone.GetLength() + static_cast<int>(sizeof(Key) * rkTrack.Keys.capacity());
    return iUsed;
}

int Animation::GetDiskUsed() const
{
    // Four bytes for the duration and four for the track count.
    int iUsed = Object::GetDiskUsed() + 4 + 4;
    for (const Track& rkTrack : m_kTracks)
        iUsed += rkTrack.Bone.GetDiskUsed() + ArrayDiskUsed(rkTrack.Keys);
    return iUsed;
}

}  // namespace Wm3
