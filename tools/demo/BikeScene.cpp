/*
 * Assembles the scene graph of a bike from simple shapes: skeletons, frame, shadows, one wheel and
 * one pedal, collision box, cameras and sound nodes. The helpers each make or finish one part and
 * return it as a bare pointer; attaching it to a parent gives it an owner. BuildBikeScene holds
 * the root in a counted pointer and attaches the parts to it one after the other. The handlebar
 * and the crank's parts hang from bones instead, so that they follow the bones' animations.
 */
#include "tools/demo/BikeScene.h"

#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/AlphaState.h"
#include "platform/wm3/scene/MaterialState.h"
#include "platform/wm3/scene/PerspectiveCamera.h"
#include "sound/AudioHub/Channel3d.h"
#include "sound/AudioHub/Sample.h"
#include "sound/AudioHub/SoundNode.h"
#include "tools/demo/BikeSounds.h"
#include "tools/demo/CameraPlacement.h"
#include "tools/demo/MeshBuilder.h"
#include "tools/demo/RiderModels.h"
#include "tools/demo/Skeletons.h"

namespace {

using Wm3::Vector3f;

// Sets the outer radius of the wheel mesh and the depth of the wheel's shadow below the wheel's
// centre.
constexpr float kWheelRadius = 0.327f;

// Returns the object in its own type, so that it can be created, named and passed on in one
// expression.
template <class T>
T* Named(T* pkObject, const char* acName)
{
    pkObject->SetName(acName);
    return pkObject;
}

Wm3::Node* Holder(const char* acName, Wm3::Spatial* pkChild)
{
    auto* pkNode = Named(new Wm3::Node, acName);
    pkNode->AttachChild(pkChild);
    return pkNode;
}

// Changes the given mesh and returns it for chaining. Ambient equals diffuse, so that the part
// keeps its hue where only ambient light reaches it.
Wm3::TriMesh* Coloured(Wm3::TriMesh* pkMesh, float fRed, float fGreen, float fBlue)
{
    auto* pkMaterial = new Wm3::MaterialState;
    pkMaterial->Diffuse = Wm3::ColorRGBA(fRed, fGreen, fBlue, 1.0f);
    pkMaterial->Ambient = pkMaterial->Diffuse;
    pkMesh->SetGlobalState(pkMaterial);
    return pkMesh;
}

// The name has to belong to a bone of the skeleton, as the callers use the result at once.
Wm3::Bone* FindBone(Wm3::Node& rkSkeleton, const char* acName)
{
    return Wm3::DynamicCast<Wm3::Bone>(rkSkeleton.GetObjectByName(acName));
}

// The bike's skeleton with the fork's handlebar and the crank's pedal
// holders and chain ring.
Wm3::Bone* BuildBikeSkeleton()
{
    Wm3::Bone* pkBike = BuildSkeleton(GetBikeBones(), "bike_mixer");
    // Given relative to the fork bone, so the bar turns along when the fork is steered.
    FindBone(*pkBike, "bike_fork")->AttachChild(Coloured(
        MeshBuilder().AddBox(Vector3f(-0.32f, 0.1f, -0.04f), Vector3f(0.32f, 0.14f, 0.0f)).Build("bike_handlebarShape"),
        0.2f, 0.2f, 0.2f));
    Wm3::Bone* pkCrank = FindBone(*pkBike, "bike_crank");
    auto* pkRight = Named(new Wm3::Node, "bike_pedal_r");
    // The two pedals mirror each other through the crank's axis: 0.17 below it on one side, 0.17
    // above it on the other, which keeps them half a turn apart as the crank rotates.
    pkRight->Local.SetTranslate(Vector3f(0.09f, -0.17f, 0.0f));
    auto* pkLeft = Named(new Wm3::Node, "bike_pedal_l");
    pkLeft->Local.SetTranslate(Vector3f(-0.09f, 0.17f, 0.0f));
    pkCrank->AttachChild(pkRight);
    pkCrank->AttachChild(pkLeft);
    pkCrank->AttachChild(
        Coloured(MeshBuilder().AddCylinderX(Vector3f(0.04f, 0.0f, 0.0f), 0.1f, 0.005f, 24).Build("bike_crankset_mesh"),
                 0.6f, 0.6f, 0.6f));
    return pkBike;
}

Wm3::TriMesh* BuildFrame()
{
    // The six boxes are collected into a single mesh with a single material. They touch or overlap
    // to look joined: the seat tube ends at y = 1.0, where the saddle begins.
    MeshBuilder kFrame;
    kFrame.AddBox(Vector3f(-0.025f, 0.82f, -0.12f), Vector3f(0.025f, 0.87f, 0.62f))  // top tube
        .AddBox(Vector3f(-0.03f, 0.32f, 0.05f), Vector3f(0.03f, 0.38f, 0.62f))      // down tube
        .AddBox(Vector3f(-0.025f, 0.32f, -0.12f), Vector3f(0.025f, 1.0f, -0.07f))   // seat tube
        .AddBox(Vector3f(-0.08f, 1.0f, -0.25f), Vector3f(0.08f, 1.04f, -0.02f))     // saddle
        .AddBox(Vector3f(-0.02f, 0.3f, -0.49f), Vector3f(0.02f, 0.36f, 0.08f))      // chain stay
        .AddBox(Vector3f(-0.02f, 0.33f, 0.55f), Vector3f(0.02f, 0.95f, 0.62f));     // head tube and fork
    return Coloured(kFrame.Build("bike_main_meshShape"), 0.85f, 0.15f, 0.1f);
}

// Every camera made here looks at the same point, (0, 0.7, 0.1), in the middle of the bike; only
// the position differs.
Wm3::Camera* ModellingCamera(Wm3::Camera* pkCamera, const char* acName, const Vector3f& rkPosition)
{
    pkCamera->SetName(acName);
    LookAt(*pkCamera, rkPosition, Vector3f(0.0f, 0.7f, 0.1f));
    return pkCamera;
}

// A sound node playing its file: a 3D channel without settings of its own,
// so that it takes the sample's volume and distances when loaded.
Sound::SoundNode* BuildSoundNode(const BikeSound& rkSound)
{
    auto* pkSample = new Sound::Sample;
    pkSample->SetPath(rkSound.m_acPath);
    pkSample->Set3dParams(2.0f, 60.0f, 2.0f * Wm3::Mathf::PI, 2.0f * Wm3::Mathf::PI, 0.0f);
    pkSample->SetMaxPlaybacks(1);
    auto* pkChannel = new Sound::Channel3d;
    pkChannel->SetSource(pkSample);
    pkChannel->SetLooped(rkSound.m_bLooped);
    auto* pkNode = Named(new Sound::SoundNode(pkChannel), rkSound.m_acNode);
    // The sound comes from 0.4 above the root's origin, not from the ground.
    pkNode->Local.SetTranslate(Vector3f(0.0f, 0.4f, 0.0f));
    return pkNode;
}

}  // namespace

Wm3::Pointer<Wm3::Node> BuildBikeScene()
{
    // Counted from the start, so the tree below it stays alive while it is built and is handed to
    // the caller on return.
    Wm3::Pointer<Wm3::Node> spkRoot = Named(new Wm3::Node, "bike_scene");
    spkRoot->AttachChild(BuildBikeSkeleton());
    AttachRiders(*spkRoot);

    // Shadows lie flat just above the ground.
    spkRoot->AttachChild(Holder(
        "biker_shadow",
        Holder("biker_shadow_group",
               MeshBuilder().AddEllipse(Vector3f(0.0f, 0.02f, -0.05f), 0.3f, 0.45f, 16).Build("biker_shadowShape"))));
    auto* pkBikeShadow = Holder(
        "bike_shadow", MeshBuilder().AddEllipse(Vector3f(0.0f, 0.02f, 0.12f), 0.12f, 0.7f, 16).Build("bike_shadowShape"));
    // Measured from the centre of a wheel 0.327 above the ground: 0.02 - 0.327 = -0.307 puts the
    // shadow 0.02 above the ground, level with the others.
    pkBikeShadow->AttachChild(
        MeshBuilder().AddEllipse(Vector3f(0.0f, 0.02f - kWheelRadius, 0.0f), 0.05f, 0.3f, 12).Build("bike_wheel_shadowShape"));
    spkRoot->AttachChild(pkBikeShadow);

    spkRoot->AttachChild(Holder("bike_main_mesh", BuildFrame()));
    // Modelled about its own centre, with the ring reaching from radius 0.277 to 0.327.
    spkRoot->AttachChild(Coloured(
        MeshBuilder().AddRingX(Vector3f(), kWheelRadius - 0.05f, kWheelRadius, 0.025f, 32).Build("bike_wheel"),
        0.1f, 0.1f, 0.1f));
    spkRoot->AttachChild(Coloured(
        MeshBuilder().AddBox(Vector3f(-0.05f, -0.01f, -0.04f), Vector3f(0.05f, 0.01f, 0.04f)).Build("bike_pedal"),
        0.3f, 0.3f, 0.3f));

    auto* pkReflectors = Named(new Wm3::Node, "bike_alpha_and_cull_group");
    auto* pkAlpha = new Wm3::AlphaState;
    pkAlpha->BlendEnabled = true;
    // Set on the group, the blending applies to the meshes below it and leaves the rest of the
    // bike unblended.
    pkReflectors->SetGlobalState(pkAlpha);
    pkReflectors->AttachChild(Coloured(
        MeshBuilder().AddBox(Vector3f(-0.03f, 0.7f, -0.55f), Vector3f(0.03f, 0.75f, -0.53f)).Build("bike_reflectorShape"),
        1.0f, 0.1f, 0.1f));
    spkRoot->AttachChild(pkReflectors);

    // The hull of the bike's physics: (-0.2, 0.5, -0.7) to (0.2, 1.5, 0.9).
    spkRoot->AttachChild(
        MeshBuilder().AddBox(Vector3f(-0.2f, 0.5f, -0.7f), Vector3f(0.2f, 1.5f, 0.9f)).Build("bike_collisionbox_mesh"));

    spkRoot->AttachChild(ModellingCamera(new Wm3::PerspectiveCamera, "persp", Vector3f(2.5f, 1.6f, 2.5f)));
    // The z of 0.11 is slightly off the target's 0.1 on purpose: straight above the target, LookAt
    // could not find a right axis.
    spkRoot->AttachChild(ModellingCamera(new Wm3::Camera, "top", Vector3f(0.0f, 6.0f, 0.11f)));
    spkRoot->AttachChild(ModellingCamera(new Wm3::Camera, "front", Vector3f(0.0f, 0.7f, 5.0f)));
    spkRoot->AttachChild(ModellingCamera(new Wm3::Camera, "side", Vector3f(5.0f, 0.7f, 0.1f)));
    // The menus' preview looks through this one: a view 0.7 high at 1 m,
    // the bike well inside its depth.
    Wm3::Camera* pkPreview = ModellingCamera(new Wm3::PerspectiveCamera, "cam_guiShape", Vector3f(-2.2f, 1.3f, 1.8f));
    // The camera is about 2.84 from its target, where this view is about 2.0 high and 2.6 wide,
    // enough for bike and rider.
    pkPreview->SetFrustum(-0.45f, 0.45f, -0.35f, 0.35f, 1.0f, 20.0f);
    spkRoot->AttachChild(pkPreview);
    // One node per entry of the table, in table order, directly under the root.
    for (const BikeSound& rkSound : GetBikeSounds())
        spkRoot->AttachChild(BuildSoundNode(rkSound));
    return spkRoot;
}
