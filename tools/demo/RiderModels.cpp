#include "tools/demo/RiderModels.h"

#include "platform/wm3/scene/MaterialState.h"
#include "tools/demo/MeshBuilder.h"

Wm3::Node* BuildRider(bool bFemale)
{
    // Female riders are a little smaller and narrower.
    const float fScale = bFemale ? 0.94f : 1.0f;
    const float fWidth = bFemale ? 0.85f : 1.0f;
    auto Box = [&](float fX0, float fY0, float fZ0, float fX1, float fY1, float fZ1) {
        return std::pair(Wm3::Vector3f(fX0 * fWidth, fY0 * fScale, fZ0), Wm3::Vector3f(fX1 * fWidth, fY1 * fScale, fZ1));
    };
    MeshBuilder kBody;
    for (const auto& [rkMin, rkMax] : {
             Box(-0.17f, 0.95f, -0.25f, 0.17f, 1.45f, 0.0f),  // torso, leaning forward over the bike
             Box(-0.11f, 1.5f, 0.0f, 0.11f, 1.72f, 0.2f),     // head
             Box(-0.28f, 1.2f, 0.0f, -0.2f, 1.3f, 0.6f),      // left arm to the handlebar
             Box(0.2f, 1.2f, 0.0f, 0.28f, 1.3f, 0.6f),        // right arm
             Box(-0.17f, 0.35f, -0.05f, -0.06f, 0.95f, 0.15f),  // left leg to the pedal
             Box(0.06f, 0.35f, -0.05f, 0.17f, 0.95f, 0.15f),    // right leg
         })
    {
        kBody.AddBox(rkMin, rkMax);
    }
    Wm3::TriMesh* pkMesh = kBody.Build(bFemale ? "biker_femaleShape" : "biker_maleShape");
    auto* pkMaterial = new Wm3::MaterialState;
    pkMaterial->Diffuse = bFemale ? Wm3::ColorRGBA(0.8f, 0.2f, 0.45f, 1.0f) : Wm3::ColorRGBA(0.15f, 0.35f, 0.8f, 1.0f);
    pkMaterial->Ambient = pkMaterial->Diffuse;
    pkMesh->SetGlobalState(pkMaterial);

    auto* pkRider = new Wm3::Node;
    pkRider->SetName(bFemale ? "biker_female" : "biker_male");
    pkRider->AttachChild(pkMesh);
    return pkRider;
}
