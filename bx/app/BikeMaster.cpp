/*
 * Prepares one master bike and one riders scene from loaded files and hands out copies of them.
 * AddLoaders queues the files, Setup takes the loaded scenes and has Build rearrange the bike, and
 * only a complete success stores the master nodes, which is what Exists tests. CopyBikeNode and
 * CopyRiderNode then copy those nodes, trim each copy to the wanted rider and bind its sounds to
 * the renderer remembered by Setup. The calls must come in that order, because copies are null
 * until Setup has succeeded.
 */
#include "bx/app/BikeMaster.h"

#include "base/log/Log.h"
#include "bx/physics/RiderP.h"
#include "platform/arbor/mode/StateLoading.h"
#include "platform/wm3/animation/Bone.h"
#include "platform/wm3/object/DynamicCast.h"

// Build registers these in array order, so a position here is the animation's index in the bike
// mixer: "scene/ani_bike_steer1" is 1. Reordering the list changes which animation an index
// starts.
const char* const BikeMaster::BIKE_ANIMATIONS[8] = {
    "scene/ani_bike_crank", "scene/ani_bike_steer1", "scene/ani_bike_steer2",    "scene/ani_bike_steer3",
    "scene/ani_bike_sus1",  "scene/ani_bike_sus2",   "scene/ani_bike_leftright", "scene/ani_bike_menu"};

// Indexed like the bike list but in the rider mixer, where counting starts again at 0:
// "scene/ani_biker_down1" is 3.
const char* const BikeMaster::RIDER_ANIMATIONS[10] = {
    "scene/ani_biker_up1",   "scene/ani_biker_up2",   "scene/ani_biker_up3",   "scene/ani_biker_down1",
    "scene/ani_biker_down2", "scene/ani_biker_down3", "scene/ani_biker_back1", "scene/ani_biker_back2",
    "scene/ani_biker_back3", "scene/ani_biker_menu"};

namespace {

// The files in the order they are queued.
const char* const kLoaderFiles[] = {
    "scene/bike",           "scene/extra_bike_collissionbox", "scene/ani_bike_steer1", "scene/ani_bike_steer2",
    "scene/ani_bike_steer3", "scene/bikers",                  "scene/ani_bike_leftright", "scene/ani_biker_up1",
    "scene/ani_biker_up2",  "scene/ani_biker_up3",            "scene/ani_biker_down1", "scene/ani_biker_down2",
    "scene/ani_biker_down3", "scene/ani_biker_back1",         "scene/ani_biker_back2", "scene/ani_biker_back3",
    "scene/ani_bike_menu",  "scene/ani_biker_menu",           "scene/ani_biker_crash1", "scene/ani_biker_crash2",
    "scene/ani_bike_sus2",  "scene/ani_bike_sus1",            "scene/ani_bike_crank"};

const char* const kModellingCameras[] = {"persp", "top", "front", "side"};

// Gives null for a null root, an unknown name or an object of another type, so callers need a
// single test.
template <class T>
T* Find(Wm3::Object* pkRoot, const char* acName)
{
    return Wm3::DynamicCast<T>(pkRoot ? pkRoot->GetObjectByName(acName) : nullptr);
}

Wm3::Node* ParentOf(Wm3::Spatial* pkSpatial)
{
    return pkSpatial ? Wm3::DynamicCast<Wm3::Node>(pkSpatial->GetParent()) : nullptr;
}

// Does nothing for a null spatial or one without a parent node, which lets callers pass the result
// of Find directly.
void Detach(Wm3::Spatial* pkSpatial)
{
    if (Wm3::Node* pkParent = ParentOf(pkSpatial))
        pkParent->DetachChild(pkSpatial);
}

// Moves the spatial from its parent under pkFront, and a copy of it named
// acCopyName under pkBack.
void Duplicate(Wm3::Spatial* pkSpatial, const char* acCopyName, Wm3::Node* pkFront, Wm3::Node* pkBack)
{
    // The parent may hold the last reference, so this pointer keeps the spatial alive between
    // leaving the old parent and joining the new one.
    const Wm3::Pointer<Wm3::Spatial> spkHeld = pkSpatial;
    Detach(pkSpatial);
    Wm3::Pointer<Wm3::Spatial> spkCopy = Wm3::DynamicCast<Wm3::Spatial>(pkSpatial->Copy());
    pkFront->AttachChild(pkSpatial);
    // The original has already moved to the front by now; if copying fails, only the back part is
    // absent.
    if (spkCopy)
    {
        spkCopy->SetName(acCopyName);
        pkBack->AttachChild(spkCopy);
    }
}

// Null when the bone is not found, is not a Bone or carries no mixer; Build treats all three
// alike.
Wm3::Mixer* MixerOf(Wm3::Node* pkBike, const char* acBone)
{
    Wm3::Bone* pkBone = Wm3::DynamicCast<Wm3::Bone>(pkBike->GetChild(acBone));
    return pkBone ? pkBone->GetMixer() : nullptr;
}

Wm3::Animation* LoadedAnimation(const Wm3::StateLoading& rkLoading, const char* acFile)
{
    return Wm3::DynamicCast<Wm3::Animation>(rkLoading.GetObject(acFile, Wm3::TArray<Wm3::String>()));
}

// Every child of the root detached by index and attached again.
void ReattachChildren(Wm3::Node* pkRoot)
{
    // The count is taken once, so children attached again during the loop do not lengthen it.
    const int iQuantity = pkRoot->GetQuantity();
    for (int i = 0; i < iQuantity; ++i)
    {
        // Holds the child while it has no parent; empty slots give null and are skipped.
        const Wm3::Pointer<Wm3::Spatial> spkChild = pkRoot->DetachChildAt(i);
        if (spkChild)
            pkRoot->AttachChild(spkChild);
    }
}

}  // namespace

BikeMaster::BikeMaster() = default;

BikeMaster::~BikeMaster() = default;

void BikeMaster::AddLoaders(Wm3::StateLoading& rkLoading) const
{
    if (Exists())
        return;
    // Setup looks the same files up by name, so a scene or animation it needs has to be in this
    // list.
    for (const char* acFile : kLoaderFiles)
        rkLoading.AddLoader(acFile);
}

// Safe to repeat in effect: once a master exists it returns true without touching it. After a
// failure no member node is set, so Exists stays false and a later call starts over.
bool BikeMaster::Setup(const Wm3::StateLoading& rkLoading, Wm3::Renderer* pkRenderer,
                       Sound::SoundRenderer* pkSoundRenderer)
{
    if (Exists())
        return true;
    const Wm3::TArray<Wm3::String> kNone;
    Wm3::Pointer<Wm3::Node> spkBike = Wm3::DynamicCast<Wm3::Node>(rkLoading.GetSpatial("scene/bike", kNone));
    Wm3::Pointer<Wm3::Node> spkRiders = Wm3::DynamicCast<Wm3::Node>(rkLoading.GetSpatial("scene/bikers", kNone));
    if (!spkBike || !spkRiders)
    {
        // Names one scene only: with both missing, the bike is the one reported.
        Wm3::LogError("bike set-up: the scene \"%s\" is missing", spkBike ? "scene/bikers" : "scene/bike");
        return false;
    }
    if (!Build(rkLoading, spkBike))
        return false;

    spkBike->Bind(pkRenderer, pkSoundRenderer);
    // A plain pointer that is not owned here. Later copies are bound to it, so the renderer must
    // outlive the last copy call.
    m_pkSoundRenderer = pkSoundRenderer;
    // Set only after Build has succeeded, since this pointer is what turns Exists true.
    m_spkBikeNode = spkBike;
    m_spkRiderNode = spkRiders;
    RiderP::SetFallAnimations(m_aspkCrash[0], m_aspkCrash[1]);
    return true;
}

// Works in two phases: first it looks up and checks the required objects, mixers and animations,
// returning false at the first one missing; then it rearranges the scene and registers the
// animations.
bool BikeMaster::Build(const Wm3::StateLoading& rkLoading, Wm3::Node* pkBike)
{
    // Everything required is found before anything changes, so that a
    // refused scene stays as it was loaded.
    struct Required
    {
        const char* m_acName;
        // True for objects that get children attached later, which therefore have to be nodes; the
        // wheel and the pedal may be any spatial.
        bool m_bNode;
        Wm3::Spatial* m_pkFound;
    };
    // The entries are used by position further down: 0 and 1 are the front and back wheel parents,
    // 2 the wheel, 3 the pedal, 4 and 5 the two pedal parents. Keep the order when adding to it.
    Required akRequired[] = {{"bike_front_wheel", true, nullptr}, {"bike_bottom_2", true, nullptr},
                             {"bike_wheel", false, nullptr},      {"bike_pedal", false, nullptr},
                             {"bike_pedal_r", true, nullptr},     {"bike_pedal_l", true, nullptr}};
    for (Required& rkRequired : akRequired)
    {
        rkRequired.m_pkFound = Find<Wm3::Spatial>(pkBike, rkRequired.m_acName);
        if (!rkRequired.m_pkFound || (rkRequired.m_bNode && !Wm3::DynamicCast<Wm3::Node>(rkRequired.m_pkFound)))
        {
            Wm3::LogError("bike set-up: the bike scene has no %s \"%s\"", rkRequired.m_bNode ? "node" : "object",
                          rkRequired.m_acName);
            return false;
        }
    }
    // The loop has already confirmed the node type of entries marked true, so a static cast is
    // enough.
    Wm3::Node* pkFrontWheel = static_cast<Wm3::Node*>(akRequired[0].m_pkFound);
    Wm3::Node* pkBackWheel = static_cast<Wm3::Node*>(akRequired[1].m_pkFound);
    Wm3::Mixer* pkRiderMixer = MixerOf(pkBike, "bkn_c");
    Wm3::Mixer* pkBikeMixer = MixerOf(pkBike, "bike");
    if (!pkRiderMixer || !pkBikeMixer)
    {
        Wm3::LogError("bike set-up: the bike scene has no bone \"%s\" with a mixer under its root",
                      pkRiderMixer ? "bike" : "bkn_c");
        return false;
    }
    Wm3::Animation* apkBike[8];
    Wm3::Animation* apkRider[10];
    // One loop covers both lists: i = 0 to 7 are the bike's, and i = 8 to 17 map to rider entries
    // 0 to 9.
    for (int i = 0; i < 18; ++i)
    {
        const char* acFile = i < 8 ? BIKE_ANIMATIONS[i] : RIDER_ANIMATIONS[i - 8];
        Wm3::Animation*& rpkAnimation = i < 8 ? apkBike[i] : apkRider[i - 8];
        rpkAnimation = LoadedAnimation(rkLoading, acFile);
        if (!rpkAnimation)
        {
            Wm3::LogError("bike set-up: the animation \"%s\" is missing", acFile);
            return false;
        }
    }

    // The shadow is optional, unlike the wheel itself. It is hidden and renamed before Duplicate,
    // so the copy is taken from the hidden shape and then gets its own name.
    if (Wm3::Spatial* pkShadow = Find<Wm3::Spatial>(pkBike, "bike_wheel_shadowShape"))
    {
        pkShadow->ForceCull = true;
        pkShadow->SetName("bike_wheel_shadow_front");
        Duplicate(pkShadow, "bike_wheel_shadow_back", pkFrontWheel, pkBackWheel);
    }
    Detach(Find<Wm3::Spatial>(pkBike, "bike_crankset_mesh"));
    // The original keeps the name "bike_wheel" and goes to the front; the copy goes to the back.
    Duplicate(akRequired[2].m_pkFound, "bike_wheel_back", pkFrontWheel, pkBackWheel);
    Duplicate(akRequired[3].m_pkFound, "bike_pedal2", static_cast<Wm3::Node*>(akRequired[4].m_pkFound),
              static_cast<Wm3::Node*>(akRequired[5].m_pkFound));

    // Registration order fixes the mixer indices, so these loops must follow the arrays.
    for (Wm3::Animation* pkAnimation : apkBike)
        pkBikeMixer->RegisterAnimation(pkAnimation);
    for (Wm3::Animation* pkAnimation : apkRider)
        pkRiderMixer->RegisterAnimation(pkAnimation);
    m_aspkCrash[0] = LoadedAnimation(rkLoading, "scene/ani_biker_crash1");
    m_aspkCrash[1] = LoadedAnimation(rkLoading, "scene/ani_biker_crash2");

    for (const char* acCamera : kModellingCameras)
    {
        if (Wm3::Spatial* pkCamera = pkBike->GetChild(acCamera))
            pkBike->DetachChild(pkCamera);
    }
    if (Wm3::Spatial* pkBox = Find<Wm3::Spatial>(pkBike, "bike_collisionbox_mesh"))
        pkBox->ForceCull = true;
    return true;
}

// Copies the whole master, then removes or hides what this variant does not show. All lookups run
// on the copy, which leaves the master complete for the next call.
Wm3::Pointer<Wm3::Node> BikeMaster::CopyBikeNode(int iGender, bool bShadowOnly) const
{
    if (!Exists())
    {
        Wm3::LogDebug("no bikenode present");
        return nullptr;
    }
    Wm3::LogDebug("copying bike node");
    Wm3::Pointer<Wm3::Node> spkCopy = Wm3::DynamicCast<Wm3::Node>(m_spkBikeNode->Copy());
    if (!spkCopy)
        return nullptr;
    // A shadow-only copy exists for a single rider only, so asking for both gives the normal copy.
    if (iGender == BOTH)
        bShadowOnly = false;
    Wm3::Node* pkMale = Find<Wm3::Node>(spkCopy, "biker_male");
    Wm3::Node* pkFemale = Find<Wm3::Node>(spkCopy, "biker_female");
    Wm3::Node* pkRiderShadow = Find<Wm3::Node>(spkCopy, "biker_shadow");
    Wm3::Node* pkMainMesh = Find<Wm3::Node>(spkCopy, "bike_main_mesh");
    Wm3::Node* pkBikeShadow = Find<Wm3::Node>(spkCopy, "bike_shadow");

    // The shadow object: the rider shadow's first child's second (or last)
    // child, one entry per rider (0 male, 1 female) in its slots.
    Wm3::Node* pkShadowObject = nullptr;
    if (Wm3::Node* pkFirst = pkRiderShadow ? Wm3::DynamicCast<Wm3::Node>(pkRiderShadow->GetChild(0)) : nullptr)
    {
        const int iLast = pkFirst->GetQuantity() - 1;
        // With one child iLast is 0 and child 0 is taken; with three it is 2 and child 1 is taken.
        pkShadowObject = Wm3::DynamicCast<Wm3::Node>(pkFirst->GetChild(iLast < 1 ? iLast : 1));
    }

    if (bShadowOnly)
    {
        // Both riders and the main mesh go, whichever gender was asked for; the gender decides
        // only the name and which shadow entry is removed below.
        Detach(pkMale);
        Detach(pkFemale);
        Detach(pkMainMesh);
    }
    else
    {
        if (pkRiderShadow)
            pkRiderShadow->ForceCull = true;
        if (pkBikeShadow)
            pkBikeShadow->ForceCull = true;
    }

    if (iGender == FEMALE || iGender == MALE)
    {
        spkCopy->SetName(iGender == FEMALE ? "biker_female_root" : "biker_male_root");
        // Removes the other rider's slot: for FEMALE that is slot 0, the male entry.
        if (bShadowOnly && pkShadowObject)
            pkShadowObject->DetachChildAt(iGender == FEMALE ? 0 : 1);
        else if (!bShadowOnly)
            Detach(iGender == FEMALE ? pkMale : pkFemale);
    }
    else
        spkCopy->SetName("biker_root");

    ReattachChildren(spkCopy);
    // A copy's sound channels are new: they play once bound.
    if (m_pkSoundRenderer)
        spkCopy->Bind(nullptr, m_pkSoundRenderer);
    Wm3::LogDebug("...copied");
    return spkCopy;
}

// Follows the same steps as CopyBikeNode on the riders scene, with no shadow variant. Any gender
// other than MALE or FEMALE keeps both riders.
Wm3::Pointer<Wm3::Node> BikeMaster::CopyRiderNode(int iGender) const
{
    if (!m_spkRiderNode)
    {
        Wm3::LogDebug("no bikenode present");
        return nullptr;
    }
    Wm3::LogDebug("copying bike node");
    Wm3::Pointer<Wm3::Node> spkCopy = Wm3::DynamicCast<Wm3::Node>(m_spkRiderNode->Copy());
    if (!spkCopy)
        return nullptr;
    if (iGender == FEMALE || iGender == MALE)
    {
        spkCopy->SetName(iGender == FEMALE ? "rider_female_root" : "rider_male_root");
        // A missing other rider is not an error; the copy is returned as it is.
        if (Wm3::Spatial* pkOther = spkCopy->GetChild(iGender == FEMALE ? "biker_male" : "biker_female"))
            spkCopy->DetachChild(pkOther);
    }
    else
        spkCopy->SetName("rider_root");
    ReattachChildren(spkCopy);
    // A copy's sound channels are new: they play once bound.
    if (m_pkSoundRenderer)
        spkCopy->Bind(nullptr, m_pkSoundRenderer);
    Wm3::LogDebug("...copied");
    return spkCopy;
}
