/*
 * Saves a triangle mesh whose effect carries textures, coordinate sets and colours, loads the
 * bytes into a second stream and compares what comes back. The same mesh serves both tests: one
 * expects a full round trip and checks the reported disk sizes against the real byte count, the
 * other changes a single byte of a texture's width and expects the load to fail with a message
 * that gives the mismatch. The scene factories are registered before each load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/TriMesh.h"
#include "tests/platform/wm3/scene/SceneTestSupport.h"

namespace {

// A mesh with an effect of two textures (a plain and a compressed picture),
// two coordinate sets and vertex colours.
Wm3::Pointer<Wm3::TriMesh> MakeTexturedMesh()
{
    Wm3::Pointer<Wm3::TriMesh> spkMesh =
        new Wm3::TriMesh({Wm3::Vector3f(0, 0, 0), Wm3::Vector3f(1, 0, 0), Wm3::Vector3f(0, 0, 1)}, {0, 1, 2});
    spkMesh->SetName("ground");
    auto* pkEffect = new Wm3::Effect;
    // Two RGBA pixels of four bytes each. The eight values also serve as a landmark: the second
    // test searches the saved bytes for this sequence to find the texture.
    std::vector<std::vector<std::uint8_t>> kLevels{{1, 2, 3, 4, 250, 251, 252, 253}};
    auto* pkWide = new Wm3::Texture(new Wm3::Image(Wm3::Image::RGBA8, 2, 1, kLevels));
    pkWide->Wrap = Wm3::Texture::WRAP_REPEAT;
    pkWide->Filter = Wm3::Texture::FILTER_NEAREST;
    pkWide->Mipmaps = false;
    pkWide->Apply = Wm3::Texture::AM_DECAL;
    pkEffect->AddTexture(pkWide);
    // DXT1 packs a 4 x 4 block of pixels into 8 bytes, so this picture is exactly one block.
    pkEffect->AddTexture(new Wm3::Texture(new Wm3::Image(Wm3::Image::DXT1, 4, 4, {std::vector<std::uint8_t>(8)})));
    pkEffect->AddUVs({Wm3::Vector2f(0, 0), Wm3::Vector2f(1, 0), Wm3::Vector2f(0, 1)});
    // The two sets differ at each vertex, so a loader that mixed them up would show: the last Y is
    // 1 in the first set and 3 here.
    pkEffect->AddUVs({Wm3::Vector2f(0.5f, 0.5f), Wm3::Vector2f(2, 0), Wm3::Vector2f(0, 3)});
    pkEffect->Colors = {Wm3::ColorRGBA(1, 0, 0, 1), Wm3::ColorRGBA(0, 1, 0, 1), Wm3::ColorRGBA(0, 0, 1, 0.5f)};
    spkMesh->SetEffect(pkEffect);
    return spkMesh;
}

}  // namespace

TEST(EffectStream, AMeshsTexturesCoordinatesAndColoursLoadBack)
{
    RegisterSceneTestFactories();
    const Wm3::Pointer<Wm3::TriMesh> spkMesh = MakeTexturedMesh();
    const std::vector<unsigned char> kBytes = SaveBytes({spkMesh});
    Wm3::Stream kStream;
    ASSERT_TRUE(kStream.Load(kBytes.data(), static_cast<int>(kBytes.size()))) << kStream.GetLastError();
    const auto* pkLoaded = Wm3::DynamicCast<Wm3::TriMesh>(kStream.GetObjectAt(0));
    ASSERT_NE(pkLoaded, nullptr);
    const Wm3::Effect* pkEffect = pkLoaded->GetEffect();
    ASSERT_NE(pkEffect, nullptr);
    ASSERT_EQ(pkEffect->GetTextureQuantity(), 2);
    const Wm3::Texture* pkWide = pkEffect->GetTexture(0);
    EXPECT_EQ(pkWide->Wrap, Wm3::Texture::WRAP_REPEAT);
    EXPECT_EQ(pkWide->Filter, Wm3::Texture::FILTER_NEAREST);
    EXPECT_FALSE(pkWide->Mipmaps);
    EXPECT_EQ(pkWide->Apply, Wm3::Texture::AM_DECAL);
    EXPECT_EQ(pkWide->GetImage()->GetWidth(), 2);
    EXPECT_EQ(pkWide->GetImage()->GetLevel(0), (std::vector<std::uint8_t>{1, 2, 3, 4, 250, 251, 252, 253}));
    // A compressed picture is kept as one white pixel.
    EXPECT_EQ(pkEffect->GetTexture(1)->GetImage()->GetLevel(0), std::vector<std::uint8_t>(4, 255));
    ASSERT_EQ(pkEffect->GetUVQuantity(), 2);
    EXPECT_EQ(pkEffect->GetUVs(1)[2].Y(), 3.0f);
    ASSERT_EQ(pkEffect->Colors.size(), 3u);
    EXPECT_EQ(pkEffect->Colors[2].A(), 0.5f);
    // The expected size is 20 fixed bytes plus, for each of the four objects, 8 bytes, the length
    // of its type name and its own disk size. The images are not summed separately, so their bytes
    // have to be part of their textures' disk sizes. An object type whose GetDiskUsed() drifts
    // from what it writes breaks this sum.
    EXPECT_EQ(static_cast<int>(kBytes.size()), 16 + 4 + [&] {
        int iBody = 0;
        for (const Wm3::Object* pkObject : std::initializer_list<const Wm3::Object*>{
                 spkMesh, spkMesh->GetEffect(), spkMesh->GetEffect()->GetTexture(0), spkMesh->GetEffect()->GetTexture(1)})
            iBody += 8 + static_cast<int>(std::strlen(pkObject->GetType().GetName())) + pkObject->GetDiskUsed();
        return iBody;
    }()) << "the disk sizes add up to the stream";
}

TEST(EffectStream, ATextureWhosePixelsDoNotFitItsSizeIsRefused)
{
    RegisterSceneTestFactories();
    const Wm3::Pointer<Wm3::TriMesh> spkMesh = MakeTexturedMesh();
    std::vector<unsigned char> kBytes = SaveBytes({spkMesh});
    // The 2 x 1 texture's width, found by its pixels' bytes right after it.
    const unsigned char aucPixels[8] = {1, 2, 3, 4, 250, 251, 252, 253};
    const auto kAt = std::search(kBytes.begin(), kBytes.end(), std::begin(aucPixels), std::end(aucPixels));
    // Without a match the offset below would be meaningless, so the test stops here.
    ASSERT_NE(kAt, kBytes.end());
    // The width starts 12 bytes before the pixels: its own four bytes and eight more lie in
    // between.
    const size_t uiWidth = static_cast<size_t>(kAt - kBytes.begin()) - 12;
    // Integers are stored with the low byte first, so this one byte turns the width from 2 into 3.
    // The image then claims 3 x 1 pixels, 12 bytes, while 8 bytes, or two pixels, are there.
    kBytes[uiWidth] = 3;
    Wm3::Stream kStream;
    EXPECT_FALSE(kStream.Load(kBytes.data(), static_cast<int>(kBytes.size())));
    EXPECT_NE(std::strstr(kStream.GetLastError(), "a 3 x 1 image of 2 pixels"), nullptr) << kStream.GetLastError();
}
