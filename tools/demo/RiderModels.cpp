#include "tools/demo/RiderModels.h"

#include <vector>

#include "platform/wm3/animation/SkinController.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/MaterialState.h"
#include "tools/demo/MeshBuilder.h"
#include "tools/demo/Skeletons.h"

namespace {

// The bones the rider's parts hang on, in the order of the parts.
const char* const kPartBones[] = {"bkn_spine", "bkn_head", "bkn_arm_l", "bkn_arm_r", "bkn_leg_l", "bkn_leg_r"};

// Each vertex on the bone of the first part whose box holds it, at its
// offset from that bone's rest position (the skeleton's rest world frame
// has no turns).
Wm3::SkinController* BindToSkeleton(const Wm3::TriMesh& rkMesh,
                                    const std::vector<std::pair<Wm3::Vector3f, Wm3::Vector3f>>& rkParts,
                                    Wm3::Bone& rkSkeleton)
{
    std::vector<Wm3::Pointer<Wm3::Node>> kBones;
    std::vector<Wm3::Vector3f> kRest;
    for (const char* acBone : kPartBones)
    {
        Wm3::Node* pkBone = Wm3::DynamicCast<Wm3::Node>(rkSkeleton.GetObjectByName(acBone));
        kBones.emplace_back(pkBone);
        Wm3::Vector3f kWorld;
        for (const Wm3::Spatial* pkAt = pkBone; pkAt; pkAt = pkAt->GetParent())
            kWorld += pkAt->Local.GetTranslate();
        kRest.push_back(kWorld);
    }
    std::vector<std::vector<float>> kWeights;
    std::vector<std::vector<Wm3::Vector3f>> kOffsets;
    for (const Wm3::Vector3f& rkVertex : rkMesh.GetVertices())
    {
        size_t uiPart = 0;
        while (uiPart + 1 < rkParts.size() &&
               !(rkVertex.X() >= rkParts[uiPart].first.X() && rkVertex.X() <= rkParts[uiPart].second.X() &&
                 rkVertex.Y() >= rkParts[uiPart].first.Y() && rkVertex.Y() <= rkParts[uiPart].second.Y() &&
                 rkVertex.Z() >= rkParts[uiPart].first.Z() && rkVertex.Z() <= rkParts[uiPart].second.Z()))
            ++uiPart;
        std::vector<float> kRow(kBones.size(), 0.0f);
        std::vector<Wm3::Vector3f> kOffsetRow(kBones.size());
        kRow[uiPart] = 1.0f;
        kOffsetRow[uiPart] = rkVertex - kRest[uiPart];
        kWeights.push_back(std::move(kRow));
        kOffsets.push_back(std::move(kOffsetRow));
    }
    return new Wm3::SkinController(std::move(kBones), std::move(kWeights), std::move(kOffsets));
}

Wm3::Node* BuildRider(bool bFemale, Wm3::Bone& rkSkeleton)
{
    // Female riders are a little smaller and narrower.
    const float fScale = bFemale ? 0.94f : 1.0f;
    const float fWidth = bFemale ? 0.85f : 1.0f;
    auto Box = [&](float fX0, float fY0, float fZ0, float fX1, float fY1, float fZ1) {
        return std::pair(Wm3::Vector3f(fX0 * fWidth, fY0 * fScale, fZ0), Wm3::Vector3f(fX1 * fWidth, fY1 * fScale, fZ1));
    };
    // In the order of kPartBones.
    const std::vector<std::pair<Wm3::Vector3f, Wm3::Vector3f>> kParts = {
        Box(-0.17f, 0.95f, -0.25f, 0.17f, 1.45f, 0.0f),    // torso, leaning forward over the bike
        Box(-0.11f, 1.5f, 0.0f, 0.11f, 1.72f, 0.2f),       // head
        Box(-0.28f, 1.2f, 0.0f, -0.2f, 1.3f, 0.6f),        // left arm to the handlebar
        Box(0.2f, 1.2f, 0.0f, 0.28f, 1.3f, 0.6f),          // right arm
        Box(-0.17f, 0.35f, -0.05f, -0.06f, 0.95f, 0.15f),  // left leg to the pedal
        Box(0.06f, 0.35f, -0.05f, 0.17f, 0.95f, 0.15f),    // right leg
    };
    MeshBuilder kBody;
    for (const auto& [rkMin, rkMax] : kParts)
        kBody.AddBox(rkMin, rkMax);
    Wm3::TriMesh* pkMesh = kBody.Build(bFemale ? "biker_femaleShape" : "biker_maleShape");
    pkMesh->SetController(BindToSkeleton(*pkMesh, kParts, rkSkeleton));
    auto* pkMaterial = new Wm3::MaterialState;
    pkMaterial->Diffuse = bFemale ? Wm3::ColorRGBA(0.8f, 0.2f, 0.45f, 1.0f) : Wm3::ColorRGBA(0.15f, 0.35f, 0.8f, 1.0f);
    pkMaterial->Ambient = pkMaterial->Diffuse;
    pkMesh->SetGlobalState(pkMaterial);

    auto* pkRider = new Wm3::Node;
    pkRider->SetName(bFemale ? "biker_female" : "biker_male");
    pkRider->AttachChild(pkMesh);
    return pkRider;
}

}  // namespace

void AttachRiders(Wm3::Node& rkRoot)
{
    Wm3::Bone* pkSkeleton = BuildSkeleton(GetRiderBones(), "biker_mixer");
    rkRoot.AttachChild(pkSkeleton);
    rkRoot.AttachChild(BuildRider(false, *pkSkeleton));
    rkRoot.AttachChild(BuildRider(true, *pkSkeleton));
}
