/*
 * Reads a picture's red values as weights over a mesh's ground rectangle, answers which weight
 * lies at a point, and draws random points by weight. The constructor fills the features,
 * CalculateDistribution sums them, and SamplePoint searches those sums, so it draws nothing until
 * the sums exist. Vector2f values hold z in their Y.
 */
#include "platform/arbor/scenery/FeatureMap.h"

#include <algorithm>

#include "base/log/Log.h"
#include "base/random/Random.h"
#include "platform/arbor/image/IlImage.h"
#include "platform/wm3/scene/TriMesh.h"

namespace Wm3 {

FeatureMap::FeatureMap(const char* acFile, const FileIO* pkFiles, const TriMesh* pkMesh)
    : m_iWidth(0), m_iHeight(0), m_kWorldSize(0.0f, 0.0f), m_kWorldOffset(0.0f, 0.0f)
{
    // Returning early leaves the width at 0, which is what IsValid tests.
    if (!pkMesh || pkMesh->GetVertexQuantity() == 0)
    {
        LogError("feature map %s has no ground mesh", acFile);
        return;
    }
    const std::unique_ptr<IlImage> pkImage = IlImage::Create(acFile, pkFiles, 3);
    if (!pkImage)
        return;
    // The limits start reversed, so the first vertex sets all four.
    float afMin[2] = {Mathf::MAX_REAL, Mathf::MAX_REAL}, afMax[2] = {-Mathf::MAX_REAL, -Mathf::MAX_REAL};
    for (const Vector3f& rkVertex : pkMesh->GetVertices())
    {
        afMin[0] = std::min(afMin[0], rkVertex.X());
        afMax[0] = std::max(afMax[0], rkVertex.X());
        afMin[1] = std::min(afMin[1], rkVertex.Z());
        afMax[1] = std::max(afMax[1], rkVertex.Z());
    }
    m_kWorldOffset = Vector2f(afMin[0], afMin[1]);
    m_kWorldSize = Vector2f(afMax[0] - afMin[0], afMax[1] - afMin[1]);
    m_iWidth = pkImage->GetWidth();
    m_iHeight = pkImage->GetHeight();
    m_kFeatures.resize(static_cast<size_t>(m_iWidth) * static_cast<size_t>(m_iHeight));
    // Keeps the first of each pixel's three bytes.
    for (size_t i = 0; i < m_kFeatures.size(); ++i)
        m_kFeatures[i] = pkImage->GetPixels()[3 * i];
}

FeatureMap::~FeatureMap() = default;

int FeatureMap::GetFeature(float fX, float fZ) const
{
    // A mesh without extent in x or z would mean a division by zero below.
    if (!IsValid() || m_kWorldSize.X() <= 0.0f || m_kWorldSize.Y() <= 0.0f)
        return 0;
    const float fU = (fX - m_kWorldOffset.X()) / m_kWorldSize.X();
    const float fV = (fZ - m_kWorldOffset.Y()) / m_kWorldSize.Y();
    // Written as a negated test so that a NaN coordinate also gives 0. The far edges, at exactly
    // 1, count as outside.
    if (!(fU >= 0.0f && fU < 1.0f && fV >= 0.0f && fV < 1.0f))
        return 0;
    // With offset -50, size 100 and 200 columns, x = 0 gives 0.5 and column 100. The minimum
    // catches a product that rounds up to the full width.
    const int iColumn = std::min(static_cast<int>(fU * static_cast<float>(m_iWidth)), m_iWidth - 1);
    const int iRow = std::min(static_cast<int>(fV * static_cast<float>(m_iHeight)), m_iHeight - 1);
    return m_kFeatures[static_cast<size_t>(iRow * m_iWidth + iColumn)];
}

// Features 0, 2, 1 give the sums 0, 2, 3: each pixel owns a stretch as long as its feature.
void FeatureMap::CalculateDistribution()
{
    m_kCumulative.resize(m_kFeatures.size());
    double dSum = 0.0;
    for (size_t i = 0; i < m_kFeatures.size(); ++i)
    {
        dSum += m_kFeatures[i];
        m_kCumulative[i] = dSum;
    }
}

bool FeatureMap::SamplePoint(Random& rkRandom, Vector2f& rkPoint) const
{
    if (m_kCumulative.empty() || m_kCumulative.back() <= 0.0)
        return false;
    const double dTarget = rkRandom.GetDouble() * m_kCumulative.back();
    // The first sum above the target wins. With sums 0, 2, 3 a target of 0 or 1.5 gives pixel 1
    // and a target of 2 gives pixel 2; a pixel of feature 0 has no stretch to be hit.
    const size_t uiPixel = static_cast<size_t>(
        std::upper_bound(m_kCumulative.begin(), m_kCumulative.end(), dTarget) - m_kCumulative.begin());
    // Keeps the index valid should the target reach the total.
    const size_t uiIndex = std::min(uiPixel, m_kCumulative.size() - 1);
    // The random fraction spreads points over the whole pixel instead of its corner.
    const float fColumn = static_cast<float>(uiIndex % static_cast<size_t>(m_iWidth)) + static_cast<float>(rkRandom.GetDouble());
    const float fRow = static_cast<float>(uiIndex / static_cast<size_t>(m_iWidth)) + static_cast<float>(rkRandom.GetDouble());
    rkPoint = Vector2f(m_kWorldOffset.X() + fColumn / static_cast<float>(m_iWidth) * m_kWorldSize.X(),
                       m_kWorldOffset.Y() + fRow / static_cast<float>(m_iHeight) * m_kWorldSize.Y());
    return true;
}

}  // namespace Wm3
