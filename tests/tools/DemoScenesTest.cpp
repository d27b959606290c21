/*
 * Checks that the installed demo object files load and hold the objects, sounds, bones and
 * animations that are looked up in them by name. LoadRoot fetches a scene's root and
 * ExpectNamedObjects runs a table of names, types and depths against it. The list kBikeLoaders
 * ties the tests together: it is checked against the files on disk and then walked for its
 * animations, whose bones must exist in the scenes. One test compares the scrambled installation
 * with its plain copy byte by byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/wm3/animation/Animation.h"
#include "platform/wm3/animation/Bone.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/Camera.h"
#include "platform/wm3/scene/TriMesh.h"
#include "sound/AudioHub/Sample.h"
#include "sound/AudioHub/SoundNode.h"
#include "tests/tools/DemoInstallation.h"

using Wm3::DynamicCast;

namespace {

// The length test comes first because the subtraction is unsigned and would wrap for a text
// shorter than the ending. "scene/bike.wmof" has 15 characters and ".wmof" 5, so the comparison
// starts at 10.
bool EndsWith(const std::string& rkText, const std::string& rkEnd)
{
    return rkText.size() >= rkEnd.size() && rkText.compare(rkText.size() - rkEnd.size(), rkEnd.size(), rkEnd) == 0;
}

// The files the game queues for the bike and its riders, in its order.
const std::vector<std::string> kBikeLoaders{
    "scene/bike",           "scene/extra_bike_collissionbox", "scene/ani_bike_steer1", "scene/ani_bike_steer2",
    "scene/ani_bike_steer3", "scene/bikers",                  "scene/ani_bike_leftright", "scene/ani_biker_up1",
    "scene/ani_biker_up2",  "scene/ani_biker_up3",            "scene/ani_biker_down1", "scene/ani_biker_down2",
    "scene/ani_biker_down3", "scene/ani_biker_back1",         "scene/ani_biker_back2", "scene/ani_biker_back3",
    "scene/ani_bike_menu",  "scene/ani_biker_menu",           "scene/ani_biker_crash1", "scene/ani_biker_crash2",
    "scene/ani_bike_sus2",  "scene/ani_bike_sus1",            "scene/ani_bike_crank"};

// The first top-level object of an installed object file.
Wm3::Pointer<Wm3::Node> LoadRoot(const char* acPath)
{
    // The stream is local, so the root is returned in a counted pointer that keeps it alive. Null
    // means either that the file did not load or that its first object is not a node; callers must
    // check before use.
    Wm3::Stream kStream;
    if (!LoadDemoObjects(acPath, kStream))
        return nullptr;
    return DynamicCast<Wm3::Node>(kStream.GetObjectAt(0));
}

TEST(DemoScenes, EveryObjectFileLoadsThroughTheCheckedLoader)
{
    // Counted so that a stray or lost file is noticed even though the loop takes whatever it
    // finds. With two tracks the sum below is 23 + 6 + 6 = 35. A new object file in the
    // installation means changing it.
    int iFiles = 0;
    for (const std::string& rkPath : ListFiles(GetPlainDirectory()))
    {
        if (!EndsWith(rkPath, ".wmof"))
            continue;
        SCOPED_TRACE(rkPath);
        Wm3::Stream kStream;
        // The path still ends in ".wmof" here, while other calls leave the ending off;
        // LoadDemoObjects has to take both.
        ASSERT_TRUE(LoadDemoObjects(rkPath.c_str(), kStream));
        EXPECT_GT(kStream.GetObjectCount(), 0);
        ++iFiles;
    }
    // The bike's 23 files, three per track, two sky boxes, the vegetation,
    // the two eco models and the loading emblem.
    EXPECT_EQ(iFiles, 23 + 3 * LoadDemoAppConfig()->GetTrackIds().GetQuantity() + 6);
    // The total alone would not show a renamed file, so each of the bike's files is also looked up
    // by name.
    for (const std::string& rkLoader : kBikeLoaders)
        EXPECT_TRUE(GetInstalledFiles().FileExists((rkLoader + ".wmof").c_str())) << rkLoader;
}

// Reads each file twice, through the installed file access that descrambles and through one set to
// plain storage, and expects equal bytes. The raw stored bytes must differ too, or an installation
// that was never scrambled would pass.
TEST(DemoScenes, InstalledFilesDescrambleToThePlainCopy)
{
    const std::vector<std::string> kPaths = ListFiles(GetPlainDirectory());
    // Equal lists mean that neither directory has a file the other lacks, so walking one of them
    // is enough.
    ASSERT_EQ(ListFiles(GetInstalledDirectory()), kPaths);
    const Wm3::FileIO kPlain(GetPlainDirectory().c_str(), Wm3::FileIO::Storage::PLAIN);
    for (const std::string& rkPath : kPaths)
    {
        SCOPED_TRACE(rkPath);
        std::vector<char> kInstalled, kExpected;
        ASSERT_TRUE(GetInstalledFiles().Load(rkPath.c_str(), kInstalled));
        ASSERT_TRUE(kPlain.Load(rkPath.c_str(), kExpected));
        EXPECT_EQ(kInstalled, kExpected);
        // Stored scrambled, not as they are.
        EXPECT_NE(ReadStoredFile(GetInstalledDirectory() + "/" + rkPath),
                  ReadStoredFile(GetPlainDirectory() + "/" + rkPath));
    }
}

// Names the game looks up in the bike scene, with the kind each must be and
// whether it must be a direct child of the scene's root.
struct NamedObject
{
    const char* m_acName;
    // Compared with IsDerived, so a derived class passes as well: a row asking for Spatial accepts
    // a mesh or a node.
    const Wm3::Rtti* m_pkType;
    // False leaves the depth open; the object may sit at any level below the root.
    bool m_bDirectChild;
};

// Looks up each name from the root and checks its type and, where asked, its place. The ASSERT
// leaves only this function: after the first absent name the rest of the table is skipped, but the
// calling test runs on.
void ExpectNamedObjects(Wm3::Node& rkRoot, const std::vector<NamedObject>& rkNames)
{
    for (const NamedObject& rkName : rkNames)
    {
        SCOPED_TRACE(rkName.m_acName);
        Wm3::Object* pkObject = rkRoot.GetObjectByName(rkName.m_acName);
        ASSERT_NE(pkObject, nullptr);
        EXPECT_TRUE(pkObject->IsDerived(*rkName.m_pkType)) << pkObject->GetType().GetName();
        if (rkName.m_bDirectChild)
        {
            // Comparing pointers also catches a name used twice, where the deep search finds
            // another object than the direct child.
            EXPECT_EQ(rkRoot.GetChild(rkName.m_acName), pkObject);
        }
    }
}

TEST(DemoScenes, TheBikeSceneHoldsEveryObjectTheGameLooksUp)
{
    const Wm3::Pointer<Wm3::Node> spkBike = LoadRoot("scene/bike");
    ASSERT_NE(spkBike, nullptr);
    // Short names that keep the table readable; it stores their addresses, which are those of the
    // static type objects.
    const Wm3::Rtti& rkNode = Wm3::Node::TYPE;
    const Wm3::Rtti& rkBone = Wm3::Bone::TYPE;
    const Wm3::Rtti& rkSpatial = Wm3::Spatial::TYPE;
    const Wm3::Rtti& rkMesh = Wm3::TriMesh::TYPE;
    const Wm3::Rtti& rkCamera = Wm3::Camera::TYPE;
    ExpectNamedObjects(*spkBike, {
                                     {"bike", &rkBone, true},
                                     {"bkn_c", &rkBone, true},
                                     {"biker_male", &rkNode, true},
                                     {"biker_female", &rkNode, true},
                                     {"biker_shadow", &rkNode, true},
                                     {"bike_shadow", &rkNode, false},
                                     {"bike_main_mesh", &rkNode, true},
                                     {"bike_pedal", &rkSpatial, true},
                                     {"bike_alpha_and_cull_group", &rkSpatial, true},
                                     {"bike_collisionbox_mesh", &rkSpatial, true},
                                     {"persp", &rkSpatial, true},
                                     {"top", &rkSpatial, true},
                                     {"front", &rkSpatial, true},
                                     {"side", &rkSpatial, true},
                                     {"bike_front_wheel", &rkBone, false},
                                     {"bike_back_wheel", &rkBone, false},
                                     {"bike_bottom_2", &rkNode, false},
                                     {"bike_pedal_r", &rkNode, false},
                                     {"bike_pedal_l", &rkNode, false},
                                     {"bike_wheel", &rkSpatial, false},
                                     {"bike_wheel_shadowShape", &rkSpatial, false},
                                     {"bike_crankset_mesh", &rkSpatial, false},
                                     {"biker_maleShape", &rkMesh, false},
                                     {"biker_femaleShape", &rkMesh, false},
                                     {"biker_shadowShape", &rkMesh, false},
                                     {"bike_shadowShape", &rkMesh, false},
                                     {"cam_guiShape", &rkCamera, false},
                                 });
    // The sound nodes, each with a channel of a sample of its file.
    for (const char* acName : {"ground_offroad_node", "ground_grass_node", "ground_street_node", "crash1_node",
                               "crash2_node", "click_node", "breakslide_node", "jump_node"})
    {
        SCOPED_TRACE(acName);
        // Follows the chain from node to channel to sample to file. Each link is asserted because
        // the next line dereferences it, and only direct children of the root are found.
        auto* pkNode = Wm3::DynamicCast<Sound::SoundNode>(spkBike->GetChild(acName));
        ASSERT_NE(pkNode, nullptr);
        ASSERT_NE(pkNode->GetChannel(), nullptr);
        auto* pkSample = Wm3::DynamicCast<Sound::Sample>(pkNode->GetChannel()->GetSource());
        ASSERT_NE(pkSample, nullptr);
        EXPECT_TRUE(GetInstalledFiles().FileExists(pkSample->GetPath()));
    }
    // Both skeletons' roots carry their mixers.
    EXPECT_NE(DynamicCast<Wm3::Bone>(spkBike->GetChild("bike"))->GetMixer(), nullptr);
    EXPECT_NE(DynamicCast<Wm3::Bone>(spkBike->GetChild("bkn_c"))->GetMixer(), nullptr);
    // The shadow object: the first child of "biker_shadow", then its second
    // child, or its last when it has fewer.
    const auto* pkGroup = DynamicCast<Wm3::Node>(DynamicCast<Wm3::Node>(spkBike->GetChild("biker_shadow"))->GetChild(0));
    ASSERT_NE(pkGroup, nullptr);
    // With two or more children the index is 1, with a single child it is 0.
    EXPECT_NE(pkGroup->GetChild(std::min(1, pkGroup->GetQuantity() - 1)), nullptr);
}

// The riders' scene repeats names of the bike scene, so the same skeleton and rider lookups must
// succeed in both.
TEST(DemoScenes, TheRidersSceneHoldsBothRidersAndTheirSkeleton)
{
    const Wm3::Pointer<Wm3::Node> spkRiders = LoadRoot("scene/bikers");
    ASSERT_NE(spkRiders, nullptr);
    ExpectNamedObjects(*spkRiders, {
                                       {"bkn_c", &Wm3::Bone::TYPE, true},
                                       {"biker_male", &Wm3::Node::TYPE, true},
                                       {"biker_female", &Wm3::Node::TYPE, true},
                                       {"biker_maleShape", &Wm3::TriMesh::TYPE, false},
                                       {"biker_femaleShape", &Wm3::TriMesh::TYPE, false},
                                   });
    EXPECT_NE(DynamicCast<Wm3::Bone>(spkRiders->GetChild("bkn_c"))->GetMixer(), nullptr);
}

// Walks the animations among kBikeLoaders and checks that each has a length, has tracks, and names
// only bones that exist where it is played. Animation names are the paths without "scene/", which
// is why six characters are cut off: "scene/ani_bike_menu" becomes "ani_bike_menu".
TEST(DemoScenes, EveryAnimationMovesBonesOfTheScenesItIsPlayedOn)
{
    const Wm3::Pointer<Wm3::Node> spkBike = LoadRoot("scene/bike");
    const Wm3::Pointer<Wm3::Node> spkRiders = LoadRoot("scene/bikers");
    ASSERT_TRUE(spkBike && spkRiders);
    // Read ahead of the loop because the crank animation is the last entry of the list, while
    // earlier entries are already compared with its duration.
    float fCrankTurn = 0.0f;
    {
        Wm3::Stream kStream;
        ASSERT_TRUE(LoadDemoObjects("scene/ani_bike_crank", kStream));
        fCrankTurn = DynamicCast<Wm3::Animation>(kStream.GetObjectAt(0))->GetDuration();
    }
    ASSERT_GT(fCrankTurn, 0.0f);
    for (const std::string& rkLoader : kBikeLoaders)
    {
        // Leaves out the bike, the collision box and the riders, so 20 of the 23 files are
        // examined.
        if (rkLoader.find("/ani_") == std::string::npos)
            continue;
        SCOPED_TRACE(rkLoader);
        Wm3::Stream kStream;
        ASSERT_TRUE(LoadDemoObjects(rkLoader.c_str(), kStream));
        // An animation file holds one object only, so taking object 0 misses nothing.
        ASSERT_EQ(kStream.GetObjectCount(), 1);
        const auto* pkAnimation = DynamicCast<Wm3::Animation>(kStream.GetObjectAt(0));
        ASSERT_NE(pkAnimation, nullptr);
        // Named after its file, as the menus start it by name.
        EXPECT_EQ(std::string(pkAnimation->GetName()), rkLoader.substr(6));
        EXPECT_GT(pkAnimation->GetDuration(), 0.0f);
        ASSERT_GT(pkAnimation->GetTrackQuantity(), 0);
        // The trailing underscore matters: "ani_bike_steer1" does not contain "ani_biker_", so
        // bike animations are not taken for a rider's.
        const bool bRider = rkLoader.find("ani_biker_") != std::string::npos;
        for (int t = 0; t < pkAnimation->GetTrackQuantity(); ++t)
        {
            const Wm3::String& rkBone = pkAnimation->GetTrack(t)->Bone;
            // The track is bound to its bone by name alone. A rider's animation has to find its
            // bones in both scenes, a bike's only in the bike scene.
            EXPECT_NE(DynamicCast<Wm3::Bone>(spkBike->GetObjectByName(rkBone)), nullptr) << rkBone;
            if (bRider)
            {
                EXPECT_NE(DynamicCast<Wm3::Bone>(spkRiders->GetObjectByName(rkBone)), nullptr) << rkBone;
            }
        }
        // Played at the pedal phase, they last one crank turn.
        const bool bAtPhase = (bRider && rkLoader.find("menu") == std::string::npos &&
                               rkLoader.find("crash") == std::string::npos) ||
                              rkLoader == "scene/ani_bike_leftright";
        // True for the up, down and back animations, three of each, and for "ani_bike_leftright".
        // The riders' menu and crash animations are excluded and may have lengths of their own.
        if (bAtPhase)
        {
            // Compared exactly, with no tolerance: at a shared phase even a small difference would
            // add up over many turns.
            EXPECT_EQ(pkAnimation->GetDuration(), fCrankTurn);
        }
    }
}

TEST(DemoScenes, SceneryScenesHoldWhatTheRaceAndTheLoadingScreenLookUp)
{
    const Wm3::Pointer<Wm3::Node> spkVegetation = LoadRoot("scene/veg");
    ASSERT_NE(spkVegetation, nullptr);
    // Searched at any depth, but it must be a node.
    EXPECT_NE(DynamicCast<Wm3::Node>(spkVegetation->GetObjectByName("reproot")), nullptr);
    const Wm3::Pointer<Wm3::Node> spkLoading = LoadRoot("gui/loading");
    ASSERT_NE(spkLoading, nullptr);
    // Twelve frames numbered from 0, so the names run from "loading_ani_0_shape" to
    // "loading_ani_11_shape".
    for (int k = 0; k < 12; ++k)
    {
        const std::string kFrame = "loading_ani_" + std::to_string(k) + "_shape";
        EXPECT_NE(DynamicCast<Wm3::Spatial>(spkLoading->GetObjectByName(kFrame.c_str())), nullptr) << kFrame;
    }
    // LoadRoot gives null for an unreadable sky box as well as for one whose first object is not a
    // node, so this covers both.
    for (const DemoTrack& rkTrack : LoadDemoTracks())
        EXPECT_NE(LoadRoot(rkTrack.m_kSkybox), nullptr) << static_cast<const char*>(rkTrack.m_kSkybox);
}

}  // namespace
