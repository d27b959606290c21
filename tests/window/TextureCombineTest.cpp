// The track meshes' texture stages as the race sets them, drawn by the
// OpenGL renderer (run under xvfb-run): the colours the combine gives.
#include "bx/race/RaceScenery.h"
#include "platform/arbor/app/WindowDriver.h"
#include "platform/wm3/renderer/Renderer.h"
#include "platform/wm3/scene/MaterialState.h"
#include "platform/wm3/scene/PerspectiveCamera.h"
#include "platform/wm3/scene/TriMesh.h"
#include "tests/window/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

Wm3::Texture* SolidTexture(std::uint8_t ucRed, std::uint8_t ucGreen, std::uint8_t ucBlue, std::uint8_t ucAlpha)
{
    std::vector<std::vector<std::uint8_t>> kLevels{{ucRed, ucGreen, ucBlue, ucAlpha}};
    return new Wm3::Texture(new Wm3::Image(Wm3::Image::RGBA8, 1, 1, kLevels));
}

// Both track meshes as one square filling the view, white and unlit, with
// a grey base, a half-clear red first overlay and an opaque blue second.
Wm3::Pointer<Wm3::Node> MakeScene()
{
    Wm3::Pointer<Wm3::Node> spkRoot = new Wm3::Node;
    for (const char* acName : {"track0Shape", "track1Shape"})
    {
        auto* pkMesh = new Wm3::TriMesh({Wm3::Vector3f(-10, -10, -5), Wm3::Vector3f(10, -10, -5),
                                         Wm3::Vector3f(10, 10, -5), Wm3::Vector3f(-10, 10, -5)},
                                        {0, 1, 2, 0, 2, 3});
        pkMesh->SetName(acName);
        auto* pkMaterial = new Wm3::MaterialState;
        pkMaterial->Diffuse = Wm3::ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
        pkMesh->SetGlobalState(pkMaterial);
        auto* pkEffect = new Wm3::Effect;
        pkEffect->AddTexture(SolidTexture(200, 200, 200, 255));
        pkEffect->AddTexture(SolidTexture(255, 0, 0, 128));
        pkEffect->AddTexture(SolidTexture(0, 0, 255, 255));
        for (int i = 0; i < 3; ++i)
            pkEffect->AddUVs(std::vector<Wm3::Vector2f>(4, Wm3::Vector2f(0.5f, 0.5f)));
        pkMesh->SetEffect(pkEffect);
        spkRoot->AttachChild(pkMesh);
    }
    spkRoot->UpdateGS();
    spkRoot->UpdateRS();
    return spkRoot;
}

}  // namespace

TEST(TextureCombine, TheSecondOverlayShowsByTheOverlayAlphaWhereTheFirstLies)
{
    const char* acDisplay = std::getenv("DISPLAY");
    if (!acDisplay || !*acDisplay)
        GTEST_SKIP() << "no display: run under xvfb-run";
    Wm3::WindowDriver kWindow(Wm3::WindowDriver::Options{});
    ASSERT_TRUE(kWindow.Initialise());
    Wm3::DisplayMode kMode;
    kMode.Width = 64;
    kMode.Height = 64;
    std::unique_ptr<Wm3::Renderer> pkRenderer = kWindow.OpenDisplay(kMode, Wm3::BufferParams());
    ASSERT_TRUE(pkRenderer);
    Wm3::Pointer<Wm3::Camera> spkCamera = new Wm3::PerspectiveCamera;
    spkCamera->SetFrustum(-0.1f, 0.1f, -0.1f, 0.1f, 0.1f, 100.0f);
    spkCamera->UpdateGS();

    // base b = 200/255, first overlay red at t = 128/255, second blue:
    // first: c1 = b (1 - t) + red t, passing on a t; second: c1 (1 - a t) +
    // blue a t.
    const double b = 200.0 / 255.0, t = 128.0 / 255.0;
    struct Case
    {
        int m_iLevel;
        float m_fAlpha;
    };
    for (const Case& rkCase : {Case{2, 0.0f}, Case{2, 0.5f}, Case{2, 1.0f}, Case{0, 1.0f}})
    {
        SCOPED_TRACE(testing::Message() << "level " << rkCase.m_iLevel << ", overlay alpha " << rkCase.m_fAlpha);
        Wm3::Pointer<Wm3::Node> spkRoot = MakeScene();
        RaceScenery kScenery;
        RaceScenery::Context kContext;
        kContext.m_pkRenderer = pkRenderer.get();
        kContext.m_iEffectsLevel = rkCase.m_iLevel;
        kContext.m_pkSceneRoot = spkRoot;
        kScenery.SetupTerrainTexturing(kContext);
        kScenery.SetOverlayAlpha(rkCase.m_fAlpha);
        pkRenderer->ClearBuffers();
        ASSERT_TRUE(pkRenderer->BeginScene(spkCamera));
        pkRenderer->DrawScene(spkRoot);
        pkRenderer->EndScene();
        const std::string kPath = std::string(SCREENSHOT_DIR) + "/texture_combine.png";
        ASSERT_TRUE(pkRenderer->SaveScreenshot(kPath.c_str()));
        const Screenshot kShot = Screenshot::Read(kPath);
        ASSERT_FALSE(kShot.IsEmpty());
        // Simple texturing (level 0) lays the first overlay on as a decal
        // and has no second.
        const double a = rkCase.m_iLevel > 0 ? rkCase.m_fAlpha : 0.0;
        const double adFirst[3] = {b * (1 - t) + t, b * (1 - t), b * (1 - t)};
        const double adExpected[3] = {adFirst[0] * (1 - a * t), adFirst[1] * (1 - a * t),
                                      adFirst[2] * (1 - a * t) + a * t};
        const std::uint8_t* pucPixel = kShot.At(32, 32);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(pucPixel[k], adExpected[k] * 255.0, 3.0) << "channel " << k;
    }
}
