/*
 * Tests how RaceScenery sets up overlay textures on two track meshes, and which scenery quantities
 * SceneryAmounts gives for an effects level. A texturing test builds a small scene, passes it with
 * a renderer and a level through a Context to SetupTerrainTexturing, then compares the changed
 * effects in the scene with what the overlay getters return. The LogCapture is created before that
 * call because the messages it checks are written during it. Each round builds a new scene, since
 * the setup alters the effects in place. The amounts test needs no scene and works from a plain
 * table.
 */
#include <gtest/gtest.h>

#include "bx/race/RaceScenery.h"
#include "bx/race/SceneryAmounts.h"
#include "platform/wm3/renderer/NullRenderer.h"
#include "platform/wm3/scene/TriMesh.h"
#include "tests/support/LogCapture.h"

namespace {

using T = Wm3::Texture;

// A renderer that draws with shader programs, as the OpenGL one does.
class ShaderRenderer : public Wm3::NullRenderer
{
public:
    // A plain NullRenderer at level 2 is expected to get the decal setup, so this number alone
    // makes the tests' renderer count as shader-capable.
    int GetType() const override { return 2; }
};

Wm3::Texture* MakeTexture()
{
    // One mip level of one RGBA8 texel, hence four bytes; the tests look at texture state and
    // identity, not at pixels.
    std::vector<std::vector<std::uint8_t>> kLevels(1, std::vector<std::uint8_t>(4, 255));
    return new T(new Wm3::Image(Wm3::Image::RGBA8, 1, 1, std::move(kLevels)));
}

// A scene root with the two track meshes, each with iTextures textures and
// as many coordinate sets.
Wm3::Pointer<Wm3::Node> MakeTrackScene(int iTextures)
{
    Wm3::Pointer<Wm3::Node> spkRoot = new Wm3::Node;
    for (const char* acName : {"track0Shape", "track1Shape"})
    {
        auto* pkMesh = new Wm3::TriMesh({Wm3::Vector3f(0, 0, 0), Wm3::Vector3f(1, 0, 0), Wm3::Vector3f(0, 0, 1)}, {0, 1, 2});
        pkMesh->SetName(acName);
        auto* pkEffect = new Wm3::Effect;
        for (int i = 0; i < iTextures; ++i)
        {
            pkEffect->AddTexture(MakeTexture());
            // Three coordinates match the mesh's three vertices, and one set per texture keeps
            // both counts equal to iTextures.
            pkEffect->AddUVs(std::vector<Wm3::Vector2f>(3));
        }
        pkMesh->SetEffect(pkEffect);
        spkRoot->AttachChild(pkMesh);
    }
    return spkRoot;
}

// The combine functions and their three arguments expected of one overlay. The operands are the
// same for both overlays, so ExpectOverlay checks them without a field here.
struct Overlay
{
    T::CombineFunction m_eRGB, m_eAlpha;
    T::CombineSource m_aeSourceRGB[3], m_aeSourceAlpha[3];
};

void ExpectOverlay(const T& rkTexture, const Overlay& rkExpected)
{
    EXPECT_EQ(rkTexture.Apply, T::AM_COMBINE);
    EXPECT_EQ(rkTexture.CombineFuncRGB, rkExpected.m_eRGB);
    EXPECT_EQ(rkTexture.CombineFuncAlpha, rkExpected.m_eAlpha);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(rkTexture.CombineSrcRGB[k], rkExpected.m_aeSourceRGB[k]) << k;
        EXPECT_EQ(rkTexture.CombineSrcAlpha[k], rkExpected.m_aeSourceAlpha[k]) << k;
        EXPECT_EQ(rkTexture.CombineOpAlpha[k], T::ACO_SRC_ALPHA) << k;
    }
    EXPECT_EQ(rkTexture.CombineOpRGB[0], T::ACO_SRC_COLOR);
    EXPECT_EQ(rkTexture.CombineOpRGB[1], T::ACO_SRC_COLOR);
    // Interpolation weighs argument 0 by argument 2 and argument 1 by the rest. Inverting the
    // alpha here makes the overlay's own share equal to that alpha: at 0.7, the previous colour
    // keeps 0.3.
    EXPECT_EQ(rkTexture.CombineOpRGB[2], T::ACO_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

TEST(RaceSceneryTexturing, ShaderRenderersAboveLevelZeroCombineBothOverlaysOthersDecalTheFirst)
{
    // The first overlay blends by its own texture alpha and passes on constant alpha times texture
    // alpha, which the next stage reads as its previous alpha.
    const Overlay kFirst{T::ACF_INTERPOLATE, T::ACF_MODULATE, {T::ACS_PREVIOUS, T::ACS_TEXTURE, T::ACS_TEXTURE},
                         {T::ACS_CONSTANT, T::ACS_TEXTURE, T::ACS_TEXTURE}};
    // The second overlay's weight is that previous alpha, so the first overlay's constant fades
    // it: constant 0.7 and a mask of 1 show 0.7 of this texture.
    const Overlay kSecond{T::ACF_INTERPOLATE, T::ACF_REPLACE, {T::ACS_PREVIOUS, T::ACS_TEXTURE, T::ACS_PREVIOUS},
                          {T::ACS_TEXTURE, T::ACS_TEXTURE, T::ACS_TEXTURE}};
    ShaderRenderer kShaders;
    Wm3::NullRenderer kFixedFunction;
    struct Case
    {
        Wm3::Renderer* m_pkRenderer;
        int m_iLevel;
        bool m_bFancy;
    };
    // Combining needs both a shader renderer and a level above zero. The last three rows each miss
    // one condition, and a null renderer counts as having no shaders.
    for (const Case& rkCase : {Case{&kShaders, 1, true}, Case{&kShaders, 3, true}, Case{&kShaders, 0, false},
                               Case{&kFixedFunction, 2, false}, Case{nullptr, 2, false}})
    {
        SCOPED_TRACE(rkCase.m_iLevel);
        Wm3::Pointer<Wm3::Node> spkRoot = MakeTrackScene(3);
        RaceScenery kScenery;
        RaceScenery::Context kContext;
        kContext.m_pkRenderer = rkCase.m_pkRenderer;
        kContext.m_iEffectsLevel = rkCase.m_iLevel;
        kContext.m_pkSceneRoot = spkRoot;
        LogCapture kLog;
        kScenery.SetupTerrainTexturing(kContext);
        EXPECT_TRUE(kLog.Contains(rkCase.m_bFancy ? "switching to fancy texturing" : "switching to simple texturing"));
        EXPECT_TRUE(kLog.Contains("Terrain settings finished"));
        for (int i = 0; i < 2; ++i)
        {
            const Wm3::Effect* pkEffect = static_cast<Wm3::Geometry*>(spkRoot->GetChild(i))->GetEffect();
            // Ends the test on null, because the checks below dereference this overlay.
            ASSERT_NE(kScenery.GetFirstOverlay(i), nullptr);
            EXPECT_EQ(kScenery.GetFirstOverlay(i), pkEffect->GetTexture(1));
            if (rkCase.m_bFancy)
            {
                EXPECT_EQ(pkEffect->GetTextureQuantity(), 3);
                EXPECT_EQ(kScenery.GetSecondOverlay(i), pkEffect->GetTexture(2));
                ExpectOverlay(*kScenery.GetFirstOverlay(i), kFirst);
                ExpectOverlay(*kScenery.GetSecondOverlay(i), kSecond);
            }
            else
            {
                // The decal setup drops the third texture together with its coordinate set, so
                // three of each become two.
                EXPECT_EQ(pkEffect->GetTextureQuantity(), 2);
                EXPECT_EQ(pkEffect->GetUVQuantity(), 2);
                EXPECT_EQ(kScenery.GetSecondOverlay(i), nullptr);
                EXPECT_EQ(kScenery.GetFirstOverlay(i)->Apply, T::AM_DECAL);
            }
        }
        // The overlay alpha is the first overlay's constant colour.
        EXPECT_EQ(kScenery.GetFirstOverlay(0)->BlendColor.A(), 0.0f);
        // One call has to reach both meshes and all cases, decal ones included: mesh 0 was read
        // before it, mesh 1 is read after. The value goes into the colour channels as well as
        // alpha.
        kScenery.SetOverlayAlpha(0.7f);
        EXPECT_EQ(kScenery.GetFirstOverlay(1)->BlendColor.A(), 0.7f);
        EXPECT_EQ(kScenery.GetFirstOverlay(1)->BlendColor.R(), 0.7f);
    }
}

// Texture 0 is the base, so overlays start at index 1. With two textures, index 1 has to serve as
// both overlays.
TEST(RaceSceneryTexturing, AMeshOfTwoTexturesHasOneOverlayTwiceAndOneOfFewerNone)
{
    ShaderRenderer kShaders;
    for (int iTextures : {2, 1})
    {
        Wm3::Pointer<Wm3::Node> spkRoot = MakeTrackScene(iTextures);
        RaceScenery kScenery;
        RaceScenery::Context kContext;
        kContext.m_pkRenderer = &kShaders;
        kContext.m_iEffectsLevel = 2;
        kContext.m_pkSceneRoot = spkRoot;
        LogCapture kLog;
        kScenery.SetupTerrainTexturing(kContext);
        if (iTextures == 2)
        {
            EXPECT_EQ(kScenery.GetSecondOverlay(0), kScenery.GetFirstOverlay(0));
            // MODULATE belongs to the first overlay's setup. REPLACE here would mean that the
            // second overlay's settings had overwritten it on the shared texture.
            EXPECT_EQ(kScenery.GetFirstOverlay(0)->CombineFuncAlpha, T::ACF_MODULATE);
        }
        else
        {
            EXPECT_EQ(kScenery.GetFirstOverlay(0), nullptr);
            EXPECT_TRUE(kLog.Contains("track mesh track0Shape has no overlay texture"));
        }
    }
}

TEST(SceneryAmounts, TheEffectsLevelsTable)
{
    struct Row
    {
        int m_iLevel, m_iDensityA, m_iDensityB, m_iParticles;
        bool m_bVegetation;
        int m_iPopulation;  // of an eco system of 3 to 6
    };
    // The amounts do not grow steadily with the level: 3 gives less than 2, and 4 has vegetation
    // on but nothing to place. Population yields the upper bound 6 at level 2 and the lower bound
    // 3 at level 3. Level -1 gives the same as 0.
    for (const Row& rkRow : {Row{0, 0, 0, 0, false, 0}, Row{1, 1, 1, 500, true, 4}, Row{2, 2, 3, 1000, true, 6},
                             Row{3, 0, 1, 400, true, 3}, Row{4, 0, 0, 0, true, 0}, Row{-1, 0, 0, 0, false, 0}})
    {
        SCOPED_TRACE(rkRow.m_iLevel);
        const SceneryAmounts kAmounts = SceneryAmounts::Of(rkRow.m_iLevel);
        EXPECT_EQ(kAmounts.m_iDensityA, rkRow.m_iDensityA);
        EXPECT_EQ(kAmounts.m_iDensityB, rkRow.m_iDensityB);
        EXPECT_EQ(kAmounts.m_iParticles, rkRow.m_iParticles);
        EXPECT_EQ(kAmounts.m_bVegetation, rkRow.m_bVegetation);
        // Fancy texturing has no column because it follows from the level's sign; level 4 still
        // has it although its counts are zero.
        EXPECT_EQ(kAmounts.m_bFancyTexturing, rkRow.m_iLevel > 0);
        EXPECT_EQ(SceneryAmounts::Population(rkRow.m_iLevel, 3, 6), rkRow.m_iPopulation);
    }
}
