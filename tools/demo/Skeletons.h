#pragma once

#include <vector>

#include "platform/wm3/animation/Bone.h"
#include "platform/wm3/math/Vector3.h"

// The demo's two skeletons: the bike's, rooted at the bone "bike", and the
// riders', rooted at "bkn_c". Each bone has a parent (none for a root) and
// a rest position relative to it, in the bike's frame: x the side, y up, z
// forward, the origin on the ground between the wheels. Scenes and
// animations are built from these tables, so animation tracks always name
// bones that exist.
struct BoneSpec
{
    const char* m_acName;
    const char* m_acParent;
    Wm3::Vector3f m_kRest;
};

// Each table lists its root first and every parent before its children.
const std::vector<BoneSpec>& GetBikeBones();
const std::vector<BoneSpec>& GetRiderBones();

// The rest position of a bone of either skeleton; zero for an unknown name.
Wm3::Vector3f GetRestPosition(const char* acBone);

// The skeleton of the table as bones in their rest poses, its root holding
// an empty mixer named acMixer. Returns the root.
Wm3::Bone* BuildSkeleton(const std::vector<BoneSpec>& rkBones, const char* acMixer);
