#include "tools/demo/TrackTextures.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kSide = 128;

// A repeatable value in 0 .. 1 per lattice point.
float Hash(int iX, int iY, unsigned int uiSeed)
{
    unsigned int uiH = static_cast<unsigned int>(iX) * 374761393u + static_cast<unsigned int>(iY) * 668265263u +
                       uiSeed * 2246822519u;
    uiH = (uiH ^ (uiH >> 13)) * 1274126177u;
    return static_cast<float>((uiH ^ (uiH >> 16)) & 0xFFFFu) / 65535.0f;
}

// Smooth value noise that tiles every kSide pixels, with cells of iCell.
float Noise(int iX, int iY, int iCell, unsigned int uiSeed)
{
    const int iCells = kSide / iCell;
    const int iX0 = iX / iCell, iY0 = iY / iCell;
    const float fU = static_cast<float>(iX % iCell) / static_cast<float>(iCell);
    const float fV = static_cast<float>(iY % iCell) / static_cast<float>(iCell);
    const float fSU = fU * fU * (3.0f - 2.0f * fU), fSV = fV * fV * (3.0f - 2.0f * fV);
    auto At = [&](int i, int j) { return Hash((iX0 + i) % iCells, (iY0 + j) % iCells, uiSeed); };
    const float fTop = At(0, 0) + (At(1, 0) - At(0, 0)) * fSU;
    const float fBottom = At(0, 1) + (At(1, 1) - At(0, 1)) * fSU;
    return fTop + (fBottom - fTop) * fSV;
}

std::uint8_t Byte(float fValue)
{
    return static_cast<std::uint8_t>(std::clamp(fValue, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// One picture: each pixel's colour and alpha from the noise of its place.
template <class Paint>
Wm3::Texture* MakeTexture(const char* acName, Paint kPaint)
{
    std::vector<std::uint8_t> kPixels(static_cast<size_t>(4 * kSide * kSide));
    for (int y = 0; y < kSide; ++y)
    {
        for (int x = 0; x < kSide; ++x)
        {
            float afRGBA[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            kPaint(x, y, afRGBA);
            for (int c = 0; c < 4; ++c)
                kPixels[static_cast<size_t>(4 * (y * kSide + x) + c)] = Byte(afRGBA[c]);
        }
    }
    std::vector<std::vector<std::uint8_t>> kLevels;
    kLevels.push_back(std::move(kPixels));
    auto* pkTexture = new Wm3::Texture(new Wm3::Image(Wm3::Image::RGBA8, kSide, kSide, std::move(kLevels)));
    pkTexture->SetName(acName);
    pkTexture->Wrap = Wm3::Texture::WRAP_REPEAT;
    return pkTexture;
}

std::vector<Wm3::Vector2f> GroundCoordinates(const std::vector<Wm3::Vector3f>& rkVertices, float fTile)
{
    std::vector<Wm3::Vector2f> kUVs;
    kUVs.reserve(rkVertices.size());
    for (const Wm3::Vector3f& rkVertex : rkVertices)
        kUVs.emplace_back(rkVertex.X() / fTile, rkVertex.Z() / fTile);
    return kUVs;
}

}  // namespace

Wm3::Effect* MakeTrackEffect(TrackTexturing eKind, const std::vector<Wm3::Vector3f>& rkVertices)
{
    const bool bRoad = eKind == TrackTexturing::ROAD;
    const unsigned int uiSeed = bRoad ? 11u : 23u;
    auto* pkEffect = new Wm3::Effect;
    pkEffect->SetName(bRoad ? "track0Effect" : "track1Effect");
    // The base: fine grain (gravel) or blades (grass) round white, so the
    // material keeps its colour.
    pkEffect->AddTexture(MakeTexture(bRoad ? "roadBase" : "vergeBase", [&](int x, int y, float* afRGBA) {
        const float fFine = Noise(x, y, 2, uiSeed), fCoarse = Noise(x, y, 16, uiSeed + 1);
        const float fGrey = bRoad ? 0.7f + 0.25f * fFine + 0.1f * fCoarse : 0.75f + 0.3f * fFine * fCoarse;
        afRGBA[0] = afRGBA[1] = afRGBA[2] = fGrey;
    }));
    // Worn patches: light dry earth where the coarse noise is high.
    pkEffect->AddTexture(MakeTexture(bRoad ? "roadWorn" : "vergeWorn", [&](int x, int y, float* afRGBA) {
        const float fPatch = Noise(x, y, 32, uiSeed + 2) * 0.7f + Noise(x, y, 8, uiSeed + 3) * 0.3f;
        afRGBA[0] = 0.62f;
        afRGBA[1] = 0.5f;
        afRGBA[2] = 0.36f;
        afRGBA[3] = std::clamp((fPatch - 0.45f) * 4.0f, 0.0f, 0.85f);
    }));
    // Churned-up ground: dark wet earth with ruts. Its alpha is 0: the race
    // mixes its colour in by the first overlay's alpha, and whatever draws
    // the stages as they are stored (decals) shows the patches without it.
    pkEffect->AddTexture(MakeTexture(bRoad ? "roadChurned" : "vergeChurned", [&](int x, int y, float* afRGBA) {
        const float fRut = Noise(x, y, 4, uiSeed + 4);
        afRGBA[0] = 0.22f + 0.1f * fRut;
        afRGBA[1] = 0.16f + 0.08f * fRut;
        afRGBA[2] = 0.1f + 0.05f * fRut;
        afRGBA[3] = 0.0f;
    }));
    pkEffect->GetTexture(1)->Apply = Wm3::Texture::AM_DECAL;
    pkEffect->GetTexture(2)->Apply = Wm3::Texture::AM_DECAL;
    pkEffect->AddUVs(GroundCoordinates(rkVertices, 4.0f));
    pkEffect->AddUVs(GroundCoordinates(rkVertices, 24.0f));
    pkEffect->AddUVs(GroundCoordinates(rkVertices, 8.0f));
    return pkEffect;
}
