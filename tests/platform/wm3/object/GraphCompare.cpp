/*
 * Compares two object graphs by walking them in step and building a one-to-one map between their
 * objects. SameGraph starts the walk at each pair of roots, and Match checks one pair, records it
 * and recurses through the links. The two maps persist across roots, so sharing between roots has
 * to agree as well. The walk stops at the first difference and passes its message up.
 */
#include "tests/platform/wm3/object/GraphCompare.h"

#include <cstring>
#include <unordered_map>

#include "platform/wm3/object/DynamicCast.h"
#include "tests/platform/wm3/object/TestObjects.h"

using Wm3::Object;
using Wm3::TArray;

namespace {

using ObjectMap = std::unordered_map<const Object*, const Object*>;

// Compares bytes, so equal NaN patterns match while 0.0 and -0.0 differ. This suits element types
// without padding. Empty arrays are settled by their counts and do not reach memcmp, which must
// not be given null pointers even for zero bytes.
template <class T>
bool SameArray(const TArray<T>& rkFirst, const TArray<T>& rkSecond)
{
    return rkFirst.GetQuantity() == rkSecond.GetQuantity() &&
           (rkFirst.GetQuantity() == 0 ||
            std::memcmp(rkFirst.GetArray(), rkSecond.GetArray(), sizeof(T) * rkFirst.GetQuantity()) == 0);
}

// Covers what a leaf adds to a node; the inherited fields are compared in Match.
bool SameLeaf(const TestLeaf& rkFirst, const TestLeaf& rkSecond)
{
    return rkFirst.m_uiCode == rkSecond.m_uiCode &&
           std::memcmp(&rkFirst.m_kPosition, &rkSecond.m_kPosition, sizeof(rkFirst.m_kPosition)) == 0 &&
           std::memcmp(&rkFirst.m_kOrientation, &rkSecond.m_kOrientation, sizeof(rkFirst.m_kOrientation)) == 0;
}

::testing::AssertionResult Match(const Object* pkFirst, const Object* pkSecond, ObjectMap& rkForward,
                                 ObjectMap& rkBackward)
{
    if (!pkFirst || !pkSecond)
    {
        if (pkFirst == pkSecond)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "a link is null on one side only";
    }
    // A known object must meet the same partner again. This is also what ends the walk on a cycle,
    // since a repeated pair returns here without recursing.
    const auto kForward = rkForward.find(pkFirst);
    if (kForward != rkForward.end())
    {
        if (kForward->second == pkSecond)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << pkFirst->GetTypeAndName() << " corresponds to two objects";
    }
    // The reverse map catches sharing on one side only: if two objects in the first graph both
    // lead to X in the second, the second of them is new to the forward map but X is already
    // taken.
    if (rkBackward.count(pkSecond))
        return ::testing::AssertionFailure() << pkSecond->GetTypeAndName() << " corresponds to two objects";
    // The pair is entered before its links are followed; otherwise a cycle would come back to an
    // unknown object and recurse without end.
    rkForward[pkFirst] = pkSecond;
    rkBackward[pkSecond] = pkFirst;

    if (pkFirst == pkSecond)
        return ::testing::AssertionFailure() << pkFirst->GetTypeAndName() << " is in both graphs";
    // Exact type equality is what permits the static_casts of pkSecond further down, where only
    // pkFirst is cast with a check.
    if (!pkFirst->IsExactly(pkSecond->GetType()) || pkFirst->GetName() != pkSecond->GetName())
        return ::testing::AssertionFailure() << pkFirst->GetTypeAndName() << " vs " << pkSecond->GetTypeAndName();

    if (const auto* pkTape = Wm3::DynamicCast<TestTape>(pkFirst))
    {
        if (!SameArray(pkTape->m_kEvents, static_cast<const TestTape*>(pkSecond)->m_kEvents))
            return ::testing::AssertionFailure() << pkFirst->GetTypeAndName() << ": events differ";
    }
    // A tape is not a node, so it ends here with its events already compared.
    const auto* pkA = Wm3::DynamicCast<TestNode>(pkFirst);
    if (!pkA)
        return ::testing::AssertionSuccess();
    const auto* pkB = static_cast<const TestNode*>(pkSecond);
    const auto* pkLeafA = Wm3::DynamicCast<TestLeaf>(pkFirst);
    // The child counts must agree before the loop below, which uses the first node's count to
    // index both arrays.
    if (pkA->m_iValue != pkB->m_iValue || pkA->m_kLabel != pkB->m_kLabel || pkA->m_bFlag != pkB->m_bFlag ||
        std::memcmp(&pkA->m_dScale, &pkB->m_dScale, sizeof(double)) != 0 ||
        !SameArray(pkA->m_kFloats, pkB->m_kFloats) || !SameArray(pkA->m_kInts, pkB->m_kInts) ||
        pkA->m_kChildren.GetQuantity() != pkB->m_kChildren.GetQuantity() ||
        (pkLeafA && !SameLeaf(*pkLeafA, *static_cast<const TestLeaf*>(pkSecond))))
    {
        return ::testing::AssertionFailure() << pkFirst->GetTypeAndName() << ": values differ";
    }
    ::testing::AssertionResult kResult = Match(pkA->m_spkNext, pkB->m_spkNext, rkForward, rkBackward);
    for (int i = 0; kResult && i < pkA->m_kChildren.GetQuantity(); ++i)
        kResult = Match(pkA->m_kChildren[i], pkB->m_kChildren[i], rkForward, rkBackward);
    if (kResult)
        kResult = Match(pkA->m_pkOwner, pkB->m_pkOwner, rkForward, rkBackward);
    return kResult;
}

}  // namespace

::testing::AssertionResult SameGraph(const std::vector<Object*>& rkFirst, const std::vector<Object*>& rkSecond)
{
    if (rkFirst.size() != rkSecond.size())
        return ::testing::AssertionFailure() << rkFirst.size() << " roots vs " << rkSecond.size();
    // Declared outside the loop so that an object reached from two roots keeps one partner
    // throughout.
    ObjectMap kForward, kBackward;
    for (size_t i = 0; i < rkFirst.size(); ++i)
    {
        ::testing::AssertionResult kResult = Match(rkFirst[i], rkSecond[i], kForward, kBackward);
        if (!kResult)
            return kResult;
    }
    return ::testing::AssertionSuccess();
}
