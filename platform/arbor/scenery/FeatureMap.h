#pragma once

#include <memory>
#include <vector>

#include "platform/wm3/math/Vector2.h"

namespace Wm3 {

class FileIO;
class IlImage;
class Random;
class TriMesh;

// A picture laid over the ground: its pixels cover the x/z rectangle of a
// mesh's vertices, one row per unit of z from the smallest, one column per
// unit of x (so a picture of the rectangle's size in metres has one pixel a
// metre, row 0 at the smallest z). A point's feature is the red value (0 to
// 255) of the pixel it falls in; points outside the rectangle, and every
// point of a map whose picture or mesh is missing, have feature 0.
//
// CalculateDistribution prepares SamplePoint, which draws points spread over
// the map in proportion to their features.
class FeatureMap
{
public:
    // A missing picture or mesh gives a log line and an empty map.
    FeatureMap(const char* acFile, const FileIO* pkFiles, const TriMesh* pkMesh);
    ~FeatureMap();

    FeatureMap(const FeatureMap&) = delete;
    FeatureMap& operator=(const FeatureMap&) = delete;

    bool IsValid() const { return m_iWidth > 0; }
    int GetFeature(float fX, float fZ) const;

    // The rectangle's size and its corner of smallest x and z.
    Vector2f GetWorldSize() const { return m_kWorldSize; }
    Vector2f GetWorldOffset() const { return m_kWorldOffset; }

    void CalculateDistribution();
    // A point (x, z) drawn by the features; false for a map without
    // features (or before CalculateDistribution).
    bool SamplePoint(Random& rkRandom, Vector2f& rkPoint) const;

private:
    int m_iWidth;
    int m_iHeight;
    std::vector<unsigned char> m_kFeatures;
    Vector2f m_kWorldSize;
    Vector2f m_kWorldOffset;
    // Running sums of the features, pixel by pixel.
    std::vector<double> m_kCumulative;
};

}  // namespace Wm3
