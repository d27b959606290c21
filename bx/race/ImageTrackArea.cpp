#include "bx/race/ImageTrackArea.h"

#include "platform/arbor/file/FileIO.h"
#include "platform/wm3/math/Math.h"
#include "platform/wm3/scene/TriMesh.h"

#include <SDL_image.h>

#include <algorithm>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

struct SurfaceRelease
{
    void operator()(SDL_Surface* pkSurface) const { SDL_FreeSurface(pkSurface); }
};

struct StreamClose
{
    void operator()(SDL_RWops* pkStream) const { SDL_RWclose(pkStream); }
};

// The PNG signature, then the header chunk: its length (13) and type.
const unsigned char kPngStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};

unsigned int ReadBigEndian(const std::vector<char>& rkBytes, size_t uiAt)
{
    unsigned int uiValue = 0;
    for (size_t i = 0; i < 4; ++i)
        uiValue = (uiValue << 8) | static_cast<unsigned char>(rkBytes[uiAt + i]);
    return uiValue;
}

// Whether every chunk up to the end chunk lies inside the bytes. The image
// library reads a chunk for as long as its header says, past the end of the
// bytes too (inflating whatever it read last, for seconds or hours).
bool CheckPngChunks(const std::vector<char>& rkBytes, std::string& rkError)
{
    size_t uiAt = 8;
    while (uiAt + 8 <= rkBytes.size())
    {
        const unsigned long long ullEnd = uiAt + 12ull + ReadBigEndian(rkBytes, uiAt);
        if (ullEnd > rkBytes.size())
        {
            rkError = "the track-area image is cut off: its chunk at byte " + std::to_string(uiAt) + " ends at byte " +
                      std::to_string(ullEnd) + ", past its " + std::to_string(rkBytes.size()) + " bytes";
            return false;
        }
        if (std::memcmp(&rkBytes[uiAt + 4], "IEND", 4) == 0)
            return true;
        uiAt = static_cast<size_t>(ullEnd);
    }
    rkError = "the track-area image is cut off: it has no end chunk";
    return false;
}

// The size the PNG header gives and the chunks' layout, checked before
// anything is decoded; false with the reason when the bytes are no PNG
// image, one too large or one cut off.
bool CheckPngHeader(const std::vector<char>& rkBytes, std::string& rkError)
{
    if (rkBytes.size() < sizeof(kPngStart) + 8 || std::memcmp(rkBytes.data(), kPngStart, sizeof(kPngStart)) != 0)
    {
        rkError = "the track-area image is not a PNG image";
        return false;
    }
    const unsigned int uiWidth = ReadBigEndian(rkBytes, sizeof(kPngStart));
    const unsigned int uiHeight = ReadBigEndian(rkBytes, sizeof(kPngStart) + 4);
    if (uiWidth == 0 || uiHeight == 0 ||
        static_cast<unsigned long long>(uiWidth) * uiHeight > ImageTrackArea::MAX_PIXELS)
    {
        rkError = "the track-area image is " + std::to_string(uiWidth) + " x " + std::to_string(uiHeight) +
                  " pixels; 1 to " + std::to_string(ImageTrackArea::MAX_PIXELS) + " pixels are taken";
        return false;
    }
    return CheckPngChunks(rkBytes, rkError);
}

}  // namespace

bool ImageTrackArea::Load(const std::vector<char>& rkBytes, float fX0, float fZ0, std::string& rkError)
{
    if (!CheckPngHeader(rkBytes, rkError))
        return false;
    const std::unique_ptr<SDL_RWops, StreamClose> spkBytes(
        SDL_RWFromConstMem(rkBytes.data(), static_cast<int>(rkBytes.size())));
    std::unique_ptr<SDL_Surface, SurfaceRelease> spkImage(spkBytes ? IMG_LoadPNG_RW(spkBytes.get()) : nullptr);
    if (!spkImage)
    {
        rkError = std::string("the track-area image does not decode: ") + IMG_GetError();
        return false;
    }
    std::unique_ptr<SDL_Surface, SurfaceRelease> spkRgb(SDL_ConvertSurfaceFormat(spkImage.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!spkRgb)
    {
        rkError = std::string("the track-area image does not convert: ") + SDL_GetError();
        return false;
    }
    m_iWidth = spkRgb->w;
    m_iHeight = spkRgb->h;
    m_fX0 = fX0;
    m_fZ0 = fZ0;
    m_kValues.assign(static_cast<size_t>(m_iWidth) * static_cast<size_t>(m_iHeight), 0);
    const auto* pucPixels = static_cast<const unsigned char*>(spkRgb->pixels);
    for (int r = 0; r < m_iHeight; ++r)
    {
        for (int c = 0; c < m_iWidth; ++c)
            m_kValues[static_cast<size_t>(r) * m_iWidth + c] = pucPixels[r * spkRgb->pitch + 3 * c];
    }
    return true;
}

int ImageTrackArea::GetFeature(float fX, float fZ) const
{
    const float fC = std::floor(fX - m_fX0);
    const float fR = std::floor(fZ - m_fZ0);
    // Compared as floats first, so that far or non-finite points never
    // reach an integer conversion.
    if (!(fC >= 0.0f && fC < static_cast<float>(m_iWidth) && fR >= 0.0f && fR < static_cast<float>(m_iHeight)))
        return 0;
    return m_kValues[static_cast<size_t>(fR) * m_iWidth + static_cast<size_t>(fC)];
}

bool ImageTrackArea::LoadTrack(const Wm3::FileIO& rkFiles, const std::string& rkName, const Wm3::TriMesh& rkMapMesh,
                               std::string& rkError)
{
    if (rkMapMesh.GetVertices().empty())
    {
        rkError = "the map mesh of track " + rkName + " has no vertices";
        return false;
    }
    float fX0 = Wm3::Mathf::MAX_REAL, fZ0 = Wm3::Mathf::MAX_REAL;
    for (const Wm3::Vector3f& rkVertex : rkMapMesh.GetVertices())
    {
        fX0 = std::min(fX0, rkVertex.X());
        fZ0 = std::min(fZ0, rkVertex.Z());
    }
    const std::string kPath = "textures/" + rkName + "/trackarea.png";
    std::vector<char> kBytes;
    if (!rkFiles.Load(kPath.c_str(), kBytes))
    {
        rkError = kPath + " does not load";
        return false;
    }
    return Load(kBytes, fX0, fZ0, rkError);
}
