#pragma once

#include <string>
#include <vector>

#include "bx/race/TrackAreaMap.h"

namespace Wm3 {
class FileIO;
class TriMesh;
}  // namespace Wm3

// A track-area map read from an image: one pixel per metre over the ground
// rectangle starting at (x0, z0), column floor(x - x0), row floor(z - z0),
// row 0 the image's first; the value is the pixel's first channel. Points
// outside the image are off the track (0).
class ImageTrackArea : public TrackAreaMap
{
public:
    // The most pixels a map may have: 4096 x 4096, say, or 65536 by 256.
    static constexpr unsigned int MAX_PIXELS = 1u << 24;

    ImageTrackArea() = default;

    // Decodes the PNG file's bytes; false with the reason in rkError when
    // they are no PNG image, its header gives more than MAX_PIXELS pixels,
    // a chunk runs past the end or there is no end chunk (all refused before
    // anything is decoded), or it does not decode.
    bool Load(const std::vector<char>& rkBytes, float fX0, float fZ0, std::string& rkError);

    // The map of a track, as a race reads it: the picture
    // "textures/<name>/trackarea.png" through the file access, over the
    // ground rectangle that starts at the smallest x and z of the map mesh's
    // vertices. False with the reason in rkError.
    bool LoadTrack(const Wm3::FileIO& rkFiles, const std::string& rkName, const Wm3::TriMesh& rkMapMesh,
                   std::string& rkError);

    int GetFeature(float fX, float fZ) const override;

    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }

private:
    std::vector<unsigned char> m_kValues;
    int m_iWidth = 0;
    int m_iHeight = 0;
    float m_fX0 = 0.0f;
    float m_fZ0 = 0.0f;
};
