#pragma once

#include "base/core/String.h"
#include "platform/wm3/animation/Animation.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Node.h"

namespace Wm3 {
class Renderer;
class StateLoading;
}  // namespace Wm3

namespace Sound {
class SoundRenderer;
}

// The bike and its riders, prepared once from the loaded scenes ("scene/bike"
// with both riders, "scene/bikers" with the riders alone) and copied for
// every bike shown: the menu's previews and each racer. The master's bike is
// rearranged once (the wheel, its shadow and the pedal duplicated for front
// and back, the crankset and the modelling cameras removed, the collision
// box hidden), its two skeletons' mixers get the bike and rider animations
// in the index order the bike's presentation starts them by, and the rider
// actor gets the two fall animations.
class BikeMaster
{
public:
    enum Gender
    {
        MALE = 0,
        FEMALE = 1,
        BOTH = 2
    };

    // The bike mixer's and the rider mixer's animation files, in index order.
    static const char* const BIKE_ANIMATIONS[8];
    static const char* const RIDER_ANIMATIONS[10];

    BikeMaster();
    ~BikeMaster();

    bool Exists() const { return m_spkBikeNode != nullptr; }

    // Queues the 23 files of the bike, the riders and their animations;
    // nothing when the master exists.
    void AddLoaders(Wm3::StateLoading& rkLoading) const;

    // Builds the master from the loaded files, binds it to the renderers
    // (either may be null) and hands the fall animations to the rider actor.
    // Nothing when the master exists. A missing scene, required object
    // ("bike_wheel", "bike_pedal", "bike_front_wheel", "bike_bottom_2",
    // "bike_pedal_r", "bike_pedal_l", the bones "bkn_c" and "bike") or
    // animation is logged by name and leaves no master: false.
    bool Setup(const Wm3::StateLoading& rkLoading, Wm3::Renderer* pkRenderer, Sound::SoundRenderer* pkSoundRenderer);

    // A copy of the bike with its riders for one gender: "biker_male_root"
    // with the male rider only, "biker_female_root" with the female only,
    // "biker_root" with both. A normal copy hides the shadows; a shadow-only
    // copy (not for BOTH) keeps only the shadows, with the other rider's
    // shadow entry removed. Its sounds are bound to the sound renderer the
    // master was set up with. Null (logged) without a master.
    Wm3::Pointer<Wm3::Node> CopyBikeNode(int iGender, bool bShadowOnly) const;
    // A copy of the riders scene for one gender ("rider_male_root",
    // "rider_female_root", "rider_root"): the crash rider model. Null
    // (logged) without a master.
    Wm3::Pointer<Wm3::Node> CopyRiderNode(int iGender) const;

    Wm3::Node* GetBikeNode() const { return m_spkBikeNode; }
    Wm3::Node* GetRiderNode() const { return m_spkRiderNode; }
    // The falling (0) and landed (1) animations.
    Wm3::Animation* GetCrashAnimation(int i) const { return m_aspkCrash[i & 1]; }

private:
    bool Build(const Wm3::StateLoading& rkLoading, Wm3::Node* pkBike);

    Wm3::Pointer<Wm3::Node> m_spkBikeNode;
    Wm3::Pointer<Wm3::Node> m_spkRiderNode;
    Wm3::Pointer<Wm3::Animation> m_aspkCrash[2];
    Sound::SoundRenderer* m_pkSoundRenderer = nullptr;
};
