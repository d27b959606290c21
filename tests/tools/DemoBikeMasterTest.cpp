/*
 * Runs the bike scene of the installed demo through BikeLoading and hands the finished loading to
 * BikeMaster, then checks the scene graph that comes out. The fixture owns the system, master,
 * mode and loading state, and Load has to finish before Setup, which draws its objects from that
 * loading. One test inspects the master's own node, one the copies made from it, and one a scene
 * from which a part was taken out beforehand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "bx/RegisterGameFactories.h"
#include "bx/app/BikeMaster.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/mode/Mode.h"
#include "platform/arbor/mode/StateLoading.h"
#include "platform/wm3/animation/Bone.h"
#include "platform/wm3/object/DynamicCast.h"
#include "tests/support/LogCapture.h"
#include "tests/tools/BikeLoading.h"
#include "tests/tools/DemoInstallation.h"

namespace {

class DemoBikeMaster : public testing::Test
{
protected:
    // m_kLoading receives the address of m_kMode and also m_kMaster, so both must be declared
    // before it. The members are then destroyed in reverse: the loading goes first and the system
    // last.
    DemoBikeMaster()
        : m_pkSystem(std::make_unique<Wm3::ArkSystem>(GetInstalledDirectory().c_str(), nullptr)),
          m_kLoading(&m_kMode, m_kMaster)
    {
        RegisterGameFactories();
    }

    // ASSERT_TRUE returns from the function it stands in, so this helper must keep its void return
    // type.
    void Load()
    {
        m_kLoading.Run();
        ASSERT_TRUE(m_kLoading.IsFinished());
    }

    template <class T>
    static T* Find(Wm3::Object* pkRoot, const char* acName)
    {
        return Wm3::DynamicCast<T>(pkRoot->GetObjectByName(acName));
    }

    // The cast result is used at once, so acBone must name an existing child that is a Bone.
    static Wm3::Mixer* MixerOf(Wm3::Node* pkBike, const char* acBone)
    {
        return Wm3::DynamicCast<Wm3::Bone>(pkBike->GetChild(acBone))->GetMixer();
    }

    std::unique_ptr<Wm3::ArkSystem> m_pkSystem;
    BikeMaster m_kMaster;
    Wm3::Mode m_kMode;
    BikeLoading m_kLoading;
};

}  // namespace

TEST_F(DemoBikeMaster, TheMasterHasTwoWheelsTwoPedalsAndTheAnimationsInIndexOrder)
{
    Load();
    ASSERT_TRUE(m_kMaster.Setup(m_kLoading, nullptr, nullptr));
    Wm3::Node* pkBike = m_kMaster.GetBikeNode();
    // Each row pairs a part with the node that must be its direct parent after Setup. For example,
    // bike_wheel_back has to hang under bike_bottom_2, not merely somewhere below it.
    const struct
    {
        const char* m_acChild;
        const char* m_acParent;
    } akPlaces[] = {{"bike_wheel", "bike_front_wheel"},
                    {"bike_wheel_back", "bike_bottom_2"},
                    {"bike_pedal", "bike_pedal_r"},
                    {"bike_pedal2", "bike_pedal_l"},
                    {"bike_wheel_shadow_front", "bike_front_wheel"},
                    {"bike_wheel_shadow_back", "bike_bottom_2"}};
    for (const auto& rkPlace : akPlaces)
    {
        SCOPED_TRACE(rkPlace.m_acChild);
        Wm3::Spatial* pkChild = Find<Wm3::Spatial>(pkBike, rkPlace.m_acChild);
        ASSERT_NE(pkChild, nullptr);
        EXPECT_EQ(pkChild->GetParent(), Find<Wm3::Node>(pkBike, rkPlace.m_acParent));
    }
    EXPECT_TRUE(Find<Wm3::Spatial>(pkBike, "bike_wheel_shadow_front")->ForceCull);
    // The refusal test below finds this mesh in a scene that Setup left alone, so its absence here
    // is the work of Setup.
    EXPECT_EQ(pkBike->GetObjectByName("bike_crankset_mesh"), nullptr);
    EXPECT_EQ(pkBike->GetChild("persp"), nullptr);
    EXPECT_TRUE(Find<Wm3::Spatial>(pkBike, "bike_collisionbox_mesh")->ForceCull);

    const Wm3::TArray<Wm3::String> kNone;
    Wm3::Mixer* pkBikeMixer = MixerOf(pkBike, "bike");
    Wm3::Mixer* pkRiderMixer = MixerOf(pkBike, "bkn_c");
    // The counts are asserted because the loops below index up to 7 and 9, and a shorter mixer
    // must end the test first.
    ASSERT_EQ(pkBikeMixer->GetAnimationQuantity(), 8);
    ASSERT_EQ(pkRiderMixer->GetAnimationQuantity(), 10);
    // Pointers are compared, so slot i must hold the very object loaded under name i; two swapped
    // animations fail.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(pkBikeMixer->GetAnimation(i), m_kLoading.GetObject(BikeMaster::BIKE_ANIMATIONS[i], kNone)) << i;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(pkRiderMixer->GetAnimation(i), m_kLoading.GetObject(BikeMaster::RIDER_ANIMATIONS[i], kNone)) << i;
    EXPECT_EQ(m_kMaster.GetCrashAnimation(0), m_kLoading.GetObject("scene/ani_biker_crash1", kNone));
    EXPECT_EQ(m_kMaster.GetCrashAnimation(1), m_kLoading.GetObject("scene/ani_biker_crash2", kNone));

    // A second set-up changes nothing; a second loading queues nothing.
    EXPECT_TRUE(m_kMaster.Setup(m_kLoading, nullptr, nullptr));
    EXPECT_EQ(m_kMaster.GetBikeNode(), pkBike);
    // Attaching the animations a second time would change this count of 8.
    EXPECT_EQ(pkBikeMixer->GetAnimationQuantity(), 8);
    Load();
    EXPECT_EQ(m_kLoading.GetObject("scene/bike", 0), nullptr);
}

TEST_F(DemoBikeMaster, CopiesKeepTheRidersAndShadowsOfTheirGender)
{
    Load();
    ASSERT_TRUE(m_kMaster.Setup(m_kLoading, nullptr, nullptr));
    struct Case
    {
        int m_iGender;
        bool m_bShadowOnly;
        const char* m_acName;
        bool m_bMale;
        bool m_bFemale;
        bool m_bShadowsShown;
    };
    // The third row drops rider and bike mesh and shows the shadows. In the last row the shadow
    // flag is set too, yet both riders stay and the shadows remain culled.
    const Case akCases[] = {
        {BikeMaster::FEMALE, false, "biker_female_root", false, true, false},
        {BikeMaster::MALE, false, "biker_male_root", true, false, false},
        {BikeMaster::MALE, true, "biker_male_root", false, false, true},
        {BikeMaster::BOTH, true, "biker_root", true, true, false},
    };
    for (const Case& rkCase : akCases)
    {
        // Two rows share the name biker_male_root, so the suffix tells their failures apart.
        SCOPED_TRACE(rkCase.m_acName + std::string(rkCase.m_bShadowOnly ? " shadow only" : ""));
        const Wm3::Pointer<Wm3::Node> spkCopy = m_kMaster.CopyBikeNode(rkCase.m_iGender, rkCase.m_bShadowOnly);
        ASSERT_TRUE(spkCopy);
        EXPECT_EQ(spkCopy->GetName(), rkCase.m_acName);
        EXPECT_EQ(spkCopy->GetObjectByName("biker_male") != nullptr, rkCase.m_bMale);
        EXPECT_EQ(spkCopy->GetObjectByName("biker_female") != nullptr, rkCase.m_bFemale);
        // The mesh is expected unless the copy is shadow only, and gender 2 expects it even then:
        // for the third row both sides are false, so it must be missing.
        EXPECT_EQ(spkCopy->GetObjectByName("bike_main_mesh") != nullptr, !rkCase.m_bShadowOnly || rkCase.m_iGender == 2);
        EXPECT_EQ(Find<Wm3::Spatial>(spkCopy, "biker_shadow")->ForceCull, !rkCase.m_bShadowsShown);
        EXPECT_EQ(Find<Wm3::Spatial>(spkCopy, "bike_shadow")->ForceCull, !rkCase.m_bShadowsShown);
        // Each copy plays its own animations: its mixers are its own.
        Wm3::Mixer* pkMixer = MixerOf(spkCopy, "bkn_c");
        EXPECT_NE(pkMixer, MixerOf(m_kMaster.GetBikeNode(), "bkn_c"));
        EXPECT_EQ(pkMixer->GetAnimationQuantity(), 10);
    }
    const Wm3::Pointer<Wm3::Node> spkRider = m_kMaster.CopyRiderNode(BikeMaster::FEMALE);
    ASSERT_TRUE(spkRider);
    EXPECT_EQ(spkRider->GetName(), "rider_female_root");
    EXPECT_EQ(spkRider->GetObjectByName("biker_male"), nullptr);
    EXPECT_NE(spkRider->GetObjectByName("biker_female"), nullptr);
    EXPECT_NE(spkRider->GetObjectByName("bkn_c"), nullptr);
}

TEST_F(DemoBikeMaster, ABikeSceneWithoutANamedPartIsRefusedByName)
{
    Load();
    Wm3::Spatial* pkBike = m_kLoading.GetSpatial("scene/bike", Wm3::TArray<Wm3::String>());
    ASSERT_NE(pkBike, nullptr);
    Wm3::Spatial* pkPedal = Find<Wm3::Spatial>(pkBike, "bike_pedal");
    ASSERT_NE(pkPedal, nullptr);
    // With the pedal detached, a search by name from the bike no longer finds it. pkPedal is not
    // used afterwards, since the parent may have held its last reference.
    Wm3::DynamicCast<Wm3::Node>(pkPedal->GetParent())->DetachChild(pkPedal);

    LogCapture kLog;
    EXPECT_FALSE(m_kMaster.Setup(m_kLoading, nullptr, nullptr));
    // The quotes belong to the searched text, so a message about "bike_pedal2" would not satisfy
    // this check.
    EXPECT_TRUE(kLog.Contains("\"bike_pedal\""));
    EXPECT_FALSE(m_kMaster.Exists());
    // Nothing was rearranged; copies are refused.
    EXPECT_NE(pkBike->GetObjectByName("bike_crankset_mesh"), nullptr);
    EXPECT_FALSE(m_kMaster.CopyBikeNode(BikeMaster::MALE, false));
}
