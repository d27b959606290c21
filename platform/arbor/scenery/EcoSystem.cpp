/*
 * Places instances by drawing a point from the feature map, dropping it onto the environment's
 * ground and testing it against the places already taken. Groups and map share the system's one
 * random generator, so the order of draws decides the result. A second Populate continues the
 * sequence and gives other places.
 */
#include "platform/arbor/scenery/EcoSystem.h"

#include "platform/arbor/scenery/FeatureMap.h"
#include "platform/arbor/scenery/SegmentCollider.h"

#include <algorithm>

namespace Wm3 {

namespace {

// FNV-1a over the id's bytes; unsigned overflow wraps, as the hash needs.
unsigned int Seed(const String& rkId)
{
    unsigned int uiSeed = 2166136261u;
    for (int i = 0; i < rkId.GetLength(); ++i)
        uiSeed = (uiSeed ^ static_cast<unsigned char>(static_cast<const char*>(rkId)[i])) * 16777619u;
    return uiSeed;
}

// The ground is searched from this height down to its negative.
constexpr float kGroundTop = 10000.0f;

}  // namespace

EcoSystem::EcoSystem(const String& rkId) : m_kId(rkId), m_kRandom(Seed(rkId)) {}

void EcoSystem::RegisterEcoGroup(std::unique_ptr<EcoGroup> pkGroup)
{
    if (pkGroup)
        m_kGroups.push_back(std::move(pkGroup));
}

Pointer<Node> EcoSystem::Populate(int iQuantity, const FeatureMap* pkMap, const SegmentCollider* pkEnvironment,
                                  float fInstanceArea, int iTries)
{
    Pointer<Node> spkNode = new Node;
    spkNode->SetName(m_kId);
    if (m_kGroups.empty() || !pkMap || !pkEnvironment)
        return spkNode;
    // The squared radius of the instance's disc. Two discs stay apart at twice the radius, hence
    // the factor 4 below: an area of 3.14 gives a radius of 1 and a least distance of 2.
    const float fClearance2 = std::max(fInstanceArea, 0.0f) / Mathf::PI;
    std::vector<Vector3f> kPlaced;
    for (int i = 0; i < iQuantity; ++i)
    {
        for (int t = 0; t < std::max(iTries, 1); ++t)
        {
            Vector2f kPoint;
            Vector3f kGround;
            // The map has no distribution to draw from, so further tries would fail too.
            if (!pkMap->SamplePoint(m_kRandom, kPoint))
                return spkNode;
            if (!pkEnvironment->FindGround(kPoint.X(), kPoint.Y(), kGroundTop, -kGroundTop, kGround))
                continue;
            bool bClear = true;
            for (const Vector3f& rkOther : kPlaced)
            {
                const float fX = rkOther.X() - kGround.X(), fZ = rkOther.Z() - kGround.Z();
                bClear = bClear && fX * fX + fZ * fZ >= 4.0f * fClearance2;
            }
            if (!bClear)
                continue;
            // The turn goes by i, so an instance that finds no place uses up its group's turn.
            Pointer<Spatial> spkInstance =
                m_kGroups[static_cast<size_t>(i) % m_kGroups.size()]->CreateInstance(kGround);
            if (spkInstance)
                spkNode->AttachChild(spkInstance);
            // The place counts as taken even when the group made nothing.
            kPlaced.push_back(kGround);
            break;
        }
    }
    return spkNode;
}

}  // namespace Wm3
