// The OpenGL renderer in a window of its own (run under xvfb-run): every
// texture format drawn as a screen image, the resources' lifetimes, and the
// counts per frame.
#include "platform/arbor/app/WindowDriver.h"
#include "platform/wm3/image/Texture.h"
#include "platform/wm3/renderer/Renderer.h"
#include "platform/wm3/scene/PerspectiveCamera.h"
#include "platform/wm3/scene/TriMesh.h"
#include "tests/window/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A 4x4 image of one colour in each format: DXT colour blocks hold two
// 5-6-5 colours and 2-bit indices (all 0: the first colour).
Wm3::Image* SolidImage(Wm3::Image::Format eFormat, std::uint16_t usColor565)
{
    const std::vector<std::uint8_t> kColourBlock{static_cast<std::uint8_t>(usColor565),
                                                 static_cast<std::uint8_t>(usColor565 >> 8),
                                                 static_cast<std::uint8_t>(usColor565),
                                                 static_cast<std::uint8_t>(usColor565 >> 8), 0, 0, 0, 0};
    std::vector<std::uint8_t> kBlock;
    if (eFormat == Wm3::Image::DXT3)
        kBlock.assign(8, 0xff);  // explicit alpha: all opaque
    else if (eFormat == Wm3::Image::DXT5)
        kBlock = {255, 255, 0, 0, 0, 0, 0, 0};  // alpha endpoints 255, indices 0
    kBlock.insert(kBlock.end(), kColourBlock.begin(), kColourBlock.end());
    std::vector<std::vector<std::uint8_t>> kLevels{kBlock};
    return new Wm3::Image(eFormat, 4, 4, kLevels);
}

}  // namespace

TEST(OpenGLRenderer, DrawsEveryTextureFormatAndFreesWhatItUploaded)
{
    const char* acDisplay = std::getenv("DISPLAY");
    if (!acDisplay || !*acDisplay)
        GTEST_SKIP() << "no display: run under xvfb-run";
    Wm3::WindowDriver kWindow(Wm3::WindowDriver::Options{});
    ASSERT_TRUE(kWindow.Initialise());
    Wm3::DisplayMode kMode;
    kMode.Width = 200;
    kMode.Height = 100;
    std::unique_ptr<Wm3::Renderer> pkRenderer = kWindow.OpenDisplay(kMode, Wm3::BufferParams());
    ASSERT_TRUE(pkRenderer);
    EXPECT_EQ(pkRenderer->GetType(), 2);

    std::vector<std::uint8_t> kWhite(4 * 16, 255);
    Wm3::Pointer<Wm3::Texture> aspkTextures[4] = {
        new Wm3::Texture(SolidImage(Wm3::Image::DXT1, 0xF800)),  // red
        new Wm3::Texture(SolidImage(Wm3::Image::DXT3, 0x07E0)),  // green
        new Wm3::Texture(SolidImage(Wm3::Image::DXT5, 0x001F)),  // blue
        new Wm3::Texture(new Wm3::Image(Wm3::Image::RGBA8, 4, 4, {kWhite}))};
    pkRenderer->SetBackgroundColor(Wm3::ColorRGB(0, 0, 0));
    pkRenderer->ClearBuffers();
    pkRenderer->ResetStatistics();
    for (int i = 0; i < 4; ++i)
    {
        Wm3::ScreenRectangle kRectangle;
        kRectangle.X = 50.0f * static_cast<float>(i);
        kRectangle.Width = 50.0f;
        kRectangle.Height = 100.0f;
        pkRenderer->DrawScreenImage(aspkTextures[i], kRectangle, i == 3 ? 0.5f : 1.0f);
        EXPECT_EQ(aspkTextures[i]->BoundRenderer, pkRenderer.get());
    }
    // A mesh in a perspective frame: its buffers are made at the first
    // drawing and held by the renderer.
    Wm3::Pointer<Wm3::TriMesh> spkMesh =
        new Wm3::TriMesh({Wm3::Vector3f(-1, -1, -5), Wm3::Vector3f(1, -1, -5), Wm3::Vector3f(0, 1, -5)}, {0, 1, 2});
    spkMesh->UpdateGS();
    spkMesh->UpdateRS();
    Wm3::Pointer<Wm3::Camera> spkCamera = new Wm3::PerspectiveCamera;
    spkCamera->SetFrustum(-0.1f, 0.1f, -0.05f, 0.05f, 0.1f, 100.0f);
    spkCamera->UpdateGS();
    ASSERT_TRUE(pkRenderer->BeginScene(spkCamera));
    pkRenderer->DrawScene(spkMesh);
    pkRenderer->EndScene();
    EXPECT_EQ(spkMesh->BoundRenderer, pkRenderer.get());
    EXPECT_EQ(pkRenderer->GetStatistics().DrawCalls, 5);
    EXPECT_EQ(pkRenderer->GetStatistics().Triangles, 1);
    // 8 + 16 + 16 block bytes, 64 bytes of RGBA with a third more for the
    // mipmaps made.
    EXPECT_EQ(pkRenderer->GetStatistics().TextureBytes, 8 + 16 + 16 + 64 + 21);

    const std::string kPath = std::string(SCREENSHOT_DIR) + "/texture_formats.png";
    ASSERT_TRUE(pkRenderer->SaveScreenshot(kPath.c_str()));
    const Screenshot kShot = Screenshot::Read(kPath);
    ASSERT_EQ(kShot.m_iWidth, 200);
    struct Expected
    {
        int m_iX;
        int m_aiColour[3];
    };
    // The white image at alpha 0.5 over black; the triangle (the material's
    // grey) lies in the middle, away from the sampled points.
    for (const Expected& e : {Expected{10, {255, 0, 0}}, Expected{60, {0, 255, 0}}, Expected{110, {0, 0, 255}},
                              Expected{190, {128, 128, 128}}})
    {
        const std::uint8_t* pucPixel = kShot.At(e.m_iX, 10);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(pucPixel[k], e.m_aiColour[k], 2) << "x " << e.m_iX << " channel " << k;
    }
    EXPECT_NEAR(kShot.At(100, 50)[0], 0.8 * 255, 3) << "the mesh's default material";

    // Textures let go of their uploads when they go.
    for (auto& rspkTexture : aspkTextures)
        rspkTexture = nullptr;
    EXPECT_EQ(pkRenderer->GetStatistics().TextureBytes, 0);
    // A renderer that goes first clears the geometry's link to it.
    pkRenderer.reset();
    EXPECT_EQ(spkMesh->BoundRenderer, nullptr);
}
