#pragma once

#include <memory>
#include <vector>

#include "base/core/String.h"
#include "base/random/Random.h"
#include "platform/arbor/scenery/EcoGroup.h"

namespace Wm3 {

class FeatureMap;
class SegmentCollider;

// Spreads a number of instances of its groups over the ground by a map:
// each instance's place is drawn from the map's distribution (features as
// weights), stands on the environment world's ground and keeps its
// instance area (a disc of that area) clear of the instances before it; a
// place that fails is drawn again, up to the given tries per instance. The
// groups take turns. The random generator is seeded from the id, so an eco
// system of a track looks the same every time.
class EcoSystem
{
public:
    explicit EcoSystem(const String& rkId);

    Random* GetRandom() { return &m_kRandom; }
    // The system owns its groups.
    void RegisterEcoGroup(std::unique_ptr<EcoGroup> pkGroup);
    int GetGroupQuantity() const { return static_cast<int>(m_kGroups.size()); }

    // A new node named after the id holding the instances placed (fewer
    // than asked where places run out; none without groups, map
    // distribution or environment world).
    Pointer<Node> Populate(int iQuantity, const FeatureMap* pkMap, const SegmentCollider* pkEnvironment,
                           float fInstanceArea, int iTries);

private:
    String m_kId;
    Random m_kRandom;
    std::vector<std::unique_ptr<EcoGroup>> m_kGroups;
};

}  // namespace Wm3
