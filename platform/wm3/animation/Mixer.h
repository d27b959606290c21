#pragma once

#include <vector>

#include "platform/wm3/animation/Animation.h"
#include "platform/wm3/scene/Node.h"
#include "platform/wm3/object/Object.h"
#include "platform/wm3/object/Pointer.h"

namespace Wm3 {

// The animations a skeleton can play, each known by the index it was
// registered under (registration order), and those playing now. A
// skeleton's root bone holds its mixer (Bone.h) and has it pose the
// skeleton at each scene update (Apply). The registered animations are
// streamed, so a deep copy of a skeleton keeps them under the same indices;
// what plays is not streamed.
//
// A playing animation has a weight, a start offset (seconds into the
// animation at its start), a speed (0 holds it at the offset, so a caller can
// drive it by offsets alone), a fade-in time and whether it loops. Its clock
// starts at the first Apply after StartAnimation. A bone that several
// playing animations move gets the weighted mean of their poses; a bone that
// none moves keeps its local transformation.
//
// Stream part (after Object's): the animations (count, one link each, never
// 0).
class Mixer : public Object
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    Mixer();
    ~Mixer() override;

    const Rtti& GetType() const override;

    // Appends the animation (held counted) and answers its index; null is
    // refused (-1, logged).
    int RegisterAnimation(Animation* pkAnimation);
    int GetAnimationQuantity() const { return static_cast<int>(m_kAnimations.size()); }
    // Null outside 0 .. quantity - 1.
    Animation* GetAnimation(int i) const;

    // Starts (or restarts, replacing its settings) the registered animation
    // i. False for an index that names none. A weight or speed that is not
    // finite, or a negative weight or fade, is refused as well (logged).
    bool StartAnimation(int i, bool bLoop, float fWeight, float fStartOffset, float fSpeed, float fFade);
    // Stops animation i (nothing when it is not playing).
    void StopAnimation(int i);
    void StopAllAnimations();
    bool IsPlaying(int i) const;
    int GetPlayingQuantity() const { return static_cast<int>(m_kPlaying.size()); }
    // Changes the weight or the start offset of a playing animation (the
    // bike's presentation drives its crank and suspension this way); false
    // when it is not playing or the value is refused as by StartAnimation.
    bool SetWeight(int i, float fWeight);
    // The weight of a playing animation; -1 when it is not playing.
    float GetWeight(int i) const;
    bool SetStartOffset(int i, float fStartOffset);

    // Where animation i stands at dTime, in 0 .. its duration (looping
    // wraps, otherwise the ends hold); -1 when it is not playing. A clock not
    // started yet counts as starting at dTime.
    float GetLocalTime(int i, double dTime) const;

    // Poses the bones of the subtree under pkRoot (pkRoot included) that the
    // playing animations move, by name, at dTime.
    void Apply(double dTime, Node* pkRoot);

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Link(Stream& rkStream, Stream::Link* pkLink) override;
    bool Register(Stream& rkStream, const Object* pkParent = nullptr, const char* acName = nullptr) const override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

private:
    struct Playing
    {
        int m_iAnimation;
        bool m_bLoop;
        float m_fWeight;
        float m_fStartOffset;
        float m_fSpeed;
        float m_fFade;
        bool m_bStarted;
        double m_dStartTime;
    };

    Playing* FindPlaying(int i);
    const Playing* FindPlaying(int i) const;
    float LocalTime(const Playing& rkPlaying, double dTime) const;
    void PoseSubtree(double dTime, Spatial* pkSpatial);

    std::vector<Pointer<Animation>> m_kAnimations;
    std::vector<Playing> m_kPlaying;
};

}  // namespace Wm3
