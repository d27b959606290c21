/*
 * Holds the bone tables of the bike and the riders and turns such a table into a linked skeleton.
 * A table row gives a bone's name, its parent's name and its rest offset from that parent, so a
 * position in the model is the sum of the offsets up to the root. BuildSkeleton depends on the
 * order of the rows, and GetRestPosition reads the same tables.
 */
#include "tools/demo/Skeletons.h"

#include <cstring>

#include "platform/wm3/animation/Mixer.h"
#include "platform/wm3/object/DynamicCast.h"

const std::vector<BoneSpec>& GetBikeBones()
{
    // The wheels' axles lie where the bike's physics has them (wheel radius
    // 0.327, front axle 0.745 ahead, rear axle 0.49 behind).
    static const std::vector<BoneSpec> s_kBones{
        {"bike", nullptr, Wm3::Vector3f(0.0f, 0.0f, 0.0f)},
        {"bike_fork", "bike", Wm3::Vector3f(0.0f, 0.9f, 0.62f)},
        {"bike_front_wheel", "bike_fork", Wm3::Vector3f(0.0f, -0.573f, 0.125f)},
        {"bike_bottom_2", "bike", Wm3::Vector3f(0.0f, 0.327f, -0.49f)},
        {"bike_back_wheel", "bike_bottom_2", Wm3::Vector3f(0.0f, 0.0f, 0.0f)},
        {"bike_crank", "bike", Wm3::Vector3f(0.0f, 0.32f, 0.08f)},
    };
    return s_kBones;
}

// The head, for example, rests at a height of 0.95 + 0.1 + 0.45 + 0.12 = 1.62.
const std::vector<BoneSpec>& GetRiderBones()
{
    static const std::vector<BoneSpec> s_kBones{
        {"bkn_c", nullptr, Wm3::Vector3f(0.0f, 0.95f, -0.12f)},
        {"bkn_spine", "bkn_c", Wm3::Vector3f(0.0f, 0.1f, 0.02f)},
        {"bkn_neck", "bkn_spine", Wm3::Vector3f(0.0f, 0.45f, 0.15f)},
        {"bkn_head", "bkn_neck", Wm3::Vector3f(0.0f, 0.12f, 0.03f)},
        {"bkn_arm_l", "bkn_spine", Wm3::Vector3f(-0.2f, 0.4f, 0.12f)},
        {"bkn_arm_r", "bkn_spine", Wm3::Vector3f(0.2f, 0.4f, 0.12f)},
        {"bkn_leg_l", "bkn_c", Wm3::Vector3f(-0.1f, 0.0f, 0.0f)},
        {"bkn_leg_r", "bkn_c", Wm3::Vector3f(0.1f, 0.0f, 0.0f)},
    };
    return s_kBones;
}

// Gives the offset from the parent as listed, not the position in the model. A name in neither
// table yields a default vector without any message.
Wm3::Vector3f GetRestPosition(const char* acBone)
{
    for (const std::vector<BoneSpec>* pkTable : {&GetBikeBones(), &GetRiderBones()})
    {
        for (const BoneSpec& rkBone : *pkTable)
        {
            if (std::strcmp(rkBone.m_acName, acBone) == 0)
                return rkBone.m_kRest;
        }
    }
    return Wm3::Vector3f();
}

// The table needs one root, listed first, because parents are looked up by name from it. An empty
// table gives null. The caller takes over the returned skeleton.
Wm3::Bone* BuildSkeleton(const std::vector<BoneSpec>& rkBones, const char* acMixer)
{
    Wm3::Bone* pkRoot = nullptr;
    for (const BoneSpec& rkSpec : rkBones)
    {
        auto* pkBone = new Wm3::Bone;
        pkBone->SetName(rkSpec.m_acName);
        pkBone->Local.SetTranslate(rkSpec.m_kRest);
        // No parent marks the root, the one bone that carries the mixer.
        if (!rkSpec.m_acParent)
        {
            pkRoot = pkBone;
            auto* pkMixer = new Wm3::Mixer;
            pkMixer->SetName(acMixer);
            pkRoot->SetMixer(pkMixer);
            continue;
        }
        // Parents come before their children in the table.
        Wm3::Node* pkParent = Wm3::DynamicCast<Wm3::Node>(pkRoot->GetObjectByName(rkSpec.m_acParent));
        pkParent->AttachChild(pkBone);
    }
    return pkRoot;
}
