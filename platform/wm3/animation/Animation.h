#pragma once

#include <vector>

#include "base/core/String.h"
#include "platform/wm3/math/Quaternion.h"
#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/object/Object.h"

namespace Wm3 {

// A skeleton animation: its duration and, per bone (found by name in the
// skeleton the animation is played on), keyframes of the bone's local
// rotation and translation. Mixers hold animations (Mixer.h); how they are
// blended is the mixer's.
//
// Every key time lies in 0 .. duration and the times of a track never
// decrease; every value is finite; a bone has at most one track. Adding and
// loading refuse anything else.
//
// Stream part (after Object's): the duration (float), the track count, then
// per track the bone name (string) and its keys (count, eight floats each:
// time, rotation w x y z, translation x y z).
class Animation : public Object
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    struct Key
    {
        float Time;
        Quaternion<float> Rotate;
        Vector3<float> Translate;
    };
    static_assert(sizeof(Key) == 8 * sizeof(float), "a key streams as eight floats");

    struct Track
    {
        String Bone;
        std::vector<Key> Keys;
    };

    // Duration 0, no tracks.
    Animation();
    // A duration that is not finite or below 0 is refused (logged) and gives 0.
    explicit Animation(float fDuration);

    const Rtti& GetType() const override;

    float GetDuration() const { return m_fDuration; }

    // Appends the bone's track. False (logged), adding nothing, when the bone
    // has a track already, there are no keys, or a key breaks the rules above.
    bool AddTrack(const String& rkBone, std::vector<Key> kKeys);

    int GetTrackQuantity() const { return static_cast<int>(m_kTracks.size()); }
    // Null outside 0 .. quantity - 1.
    const Track* GetTrack(int i) const;
    // The bone's track, or null.
    const Track* FindTrack(const String& rkBone) const;

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

private:
    // Why the track cannot join this animation, or null when it can.
    const char* CheckTrack(const String& rkBone, const std::vector<Key>& rkKeys) const;

    float m_fDuration;
    std::vector<Track> m_kTracks;
};

}  // namespace Wm3
