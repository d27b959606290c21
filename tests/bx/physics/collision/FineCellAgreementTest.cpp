// The grid's fine cells against its plain cell lists: the same soup filed in
// two worlds, one with fine cells and one without, must answer every segment
// query and every hull contact alike, field for field and bit for bit. The
// soups are dense: the rig's dense course, random meshes, and a mix of
// slivers, tiny and huge triangles; the queries include vertical segments
// through vertices and edges, where the line test's rounding decides.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "bx/physics/collision/ConvexHullObject.h"
#include "bx/physics/collision/InnerCell2D.h"
#include "bx/physics/collision/ObjectColInfo.h"
#include "bx/physics/collision/TriangleTestCount.h"
#include "bx/physics/rig/RigTrack.h"
#include "platform/wm3/math/Matrix3.h"
#include "tests/bx/physics/collision/CollisionTestSupport.h"

namespace {

// Compares the bit patterns and not the values, so 0.0f and -0.0f count as different, while two
// NaNs with the same bits count as equal. An ordinary == would decide both cases the other way
// round.
bool Same(float fFirst, float fSecond)
{
    return std::bit_cast<unsigned int>(fFirst) == std::bit_cast<unsigned int>(fSecond);
}

bool Same(const Vector3f& rkFirst, const Vector3f& rkSecond)
{
    return Same(rkFirst.X(), rkSecond.X()) && Same(rkFirst.Y(), rkSecond.Y()) && Same(rkFirst.Z(), rkSecond.Z());
}

// The materials are compared by address, which works because both worlds hold the same soup.
// ExpectSameQueries calls this on misses too, so whatever a query leaves in the info when nothing
// is hit has to agree as well.
bool SameInfo(const Collision::RaySegmentInfo& rkFirst, const Collision::RaySegmentInfo& rkSecond)
{
    return rkFirst.m_pkMaterial == rkSecond.m_pkMaterial && Same(rkFirst.m_fFraction, rkSecond.m_fFraction) &&
           Same(rkFirst.m_kPoint, rkSecond.m_kPoint) && Same(rkFirst.m_kNormal, rkSecond.m_kNormal);
}

// A bound soup in a world with the track grid, with or without fine cells.
std::unique_ptr<Collision::System> MakeWorld(const Collision::PolySoup& rkSoup, bool bFineCells)
{
    // The two worlds of a comparison come from two calls that differ in bFineCells alone. Inner
    // cells of 5 in groups of 20 make outer cells of 5 * 20 = 100. The world keeps the soup's
    // address, so the soup has to outlive it.
    auto pkWorld = std::make_unique<Collision::System>();
    Collision::Grid2DBuild kBuild;
    kBuild.SetCellSize(5.0f);
    kBuild.SetSubdivision(20);
    kBuild.SetFineCells(bFineCells);
    kBuild.SetBounds(rkSoup.GetBoxes());
    // The grid has to exist before the soup is added, because adding the soup files its triangles
    // in the grid's cells.
    pkWorld->BuildSpatial(kBuild);
    pkWorld->AddStatic(&rkSoup);
    return pkWorld;
}

// Thin, tiny and huge triangles over a bumpy 1 m mesh of 60 x 60.
std::unique_ptr<Collision::PolySoup> MakeMixedSoup(std::mt19937& rkRandom)
{
    auto pkSoup = std::make_unique<Collision::PolySoup>();
    AddTableNames(*pkSoup);
    for (int j = 0; j < 60; ++j)
    {
        for (int i = 0; i < 60; ++i)
        {
            // The height depends on the position alone, so neighbouring quads compute the same
            // height at a shared corner and the mesh has no cracks.
            const auto Height = [&](float fX, float fZ) { return 0.3f * std::sin(fX * 1.3f) * std::cos(fZ * 0.7f); };
            const float fX = static_cast<float>(i) - 30.0f, fZ = static_cast<float>(j) - 30.0f;
            AddQuad(*pkSoup, Vector3f(fX, Height(fX, fZ), fZ), Vector3f(fX, Height(fX, fZ + 1), fZ + 1),
                    Vector3f(fX + 1, Height(fX + 1, fZ + 1), fZ + 1), Vector3f(fX + 1, Height(fX + 1, fZ), fZ),
                    (i + j) % 5);
        }
    }
    for (int k = 0; k < 3000; ++k)
    {
        const Vector3f kA(Uniform(rkRandom, -30, 30), Uniform(rkRandom, -1, 2), Uniform(rkRandom, -30, 30));
        const Vector3f kEdge(Uniform(rkRandom, -4, 4), Uniform(rkRandom, -0.5f, 0.5f), Uniform(rkRandom, -4, 4));
        // Of every 30 triangles, 10 are slivers, 10 tiny, 1 huge and 9 walls: k = 32 gives 32 % 30
        // = 2 and is huge, while k = 35 gives 5, then 5 % 3 = 2, and is a wall. B set here serves
        // slivers and walls; the other two shapes replace it.
        Vector3f kB = kA + kEdge, kC;
        // A few huge ones; slivers, tiny ones and walls.
        switch (k % 30 == 2 ? 2 : k % 30 % 3 == 2 ? 3 : k % 30 % 3)
        {
        case 0:  // a sliver: C a hair off the line AB, beyond B or between
            // The second term is at right angles to AB in x and z, scaled by 1e-8 to 1e-3. Near a
            // coordinate of 30 neighbouring floats are about 2e-6 apart, so the smallest offsets
            // vanish in rounding and C lands as close to the line as floats allow. A factor below
            // 0 puts C before A.
            kC = kA + kEdge * Uniform(rkRandom, -0.5f, 2.0f) +
                 Vector3f(-kEdge.Z(), 0.0f, kEdge.X()) * std::pow(10.0f, Uniform(rkRandom, -8, -3));
            break;
        case 1:  // tiny
            // The edges measure at most 4 * 1e-4 along x or z, some 200 float steps at coordinates
            // near 30, so rounding visibly shapes these triangles.
            kB = kA + kEdge * 1e-4f;
            kC = kA + Vector3f(kEdge.Z(), 0.0f, -kEdge.X()) * 1e-4f;
            break;
        case 2:  // huge
            // B can lie 80 away from A along x or z, so these reach far past the mesh, cross many
            // cells and widen the outline box.
            kB = kA + kEdge * 20.0f;
            kC = kA + Vector3f(-kEdge.Z(), 0.1f, kEdge.X()) * 15.0f;
            break;
        default:  // exactly collinear in x and z (a vertical wall)
            // C stands 1 above the midpoint of AB, so the triangle has next to no area seen from
            // above.
            kC = kA + kEdge * 0.5f + Vector3f(0.0f, 1.0f, 0.0f);
            kC.X() = kA.X() + kEdge.X() * 0.5f;
            kC.Z() = kA.Z() + kEdge.Z() * 0.5f;
            break;
        }
        // The winding flips every four triangles. That period does not keep step with the choice
        // of shape, so each shape occurs facing both ways: the huge ones at k = 2 and 32 keep the
        // order A, B, C, and those at 62 and 92 reverse it.
        if (k % 8 < 4)
            AddTriangle(*pkSoup, kA, kB, kC, k % 5);
        else
            AddTriangle(*pkSoup, kA, kC, kB, k % 5);
    }
    // This follows the last triangle because the box is taken around the vertices present, and
    // MakeWorld sizes the grid from it.
    AddOutline(*pkSoup);
    PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), pkSoup.get());
    return pkSoup;
}

// Slivers: C beyond B a hair off the line AB, facing up or down. A vertical
// line through a point on that line beyond the triangle's box can pass the
// line test by its rounding.
std::unique_ptr<Collision::PolySoup> MakeSlivers(std::mt19937& rkRandom)
{
    auto pkSoup = std::make_unique<Collision::PolySoup>();
    AddTableNames(*pkSoup);
    for (int k = 0; k < 4000; ++k)
    {
        const Vector3f kA(Uniform(rkRandom, -30, 30), Uniform(rkRandom, -1, 1), Uniform(rkRandom, -30, 30));
        const Vector3f kEdge(Uniform(rkRandom, -1, 1), 0.0f, Uniform(rkRandom, -1, 1));
        const Vector3f kB = kA + kEdge;
        // B is at factor 1 on the line, so 1.5 to 2.5 places C beyond it.
        Vector3f kC = kA + kEdge * Uniform(rkRandom, 1.5f, 2.5f) +
                      Vector3f(-kEdge.Z(), 0.0f, kEdge.X()) * std::pow(10.0f, Uniform(rkRandom, -8, -4));
        // Only C changes height. A and B stay level, and since C is a mere hair to the side, the
        // triangle's plane usually stands almost upright.
        kC.Y() += Uniform(rkRandom, -1, 1);
        if (k % 2 == 0)
            AddTriangle(*pkSoup, kA, kB, kC, k % 5);
        else
            AddTriangle(*pkSoup, kA, kC, kB, k % 5);
    }
    AddOutline(*pkSoup);
    PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), pkSoup.get());
    return pkSoup;
}

// A point for a vertical segment: anywhere, at a vertex, on an edge or its
// line, or a float step or two beside one of those.
void PickPoint(std::mt19937& rkRandom, const Collision::PolySoup& rkSoup, float& rfX, float& rfZ)
{
    const Vector3f* akVertex = rkSoup.GetVertices();
    const Collision::Triangle& rkTriangle =
        rkSoup.GetTriangle(static_cast<int>(rkRandom() % static_cast<unsigned int>(rkSoup.GetTriangleQuantity())));
    // The two corners are drawn independently, so they coincide in a third of the draws, and the
    // edge cases below then yield that vertex itself.
    const Vector3f& rkA = akVertex[rkTriangle.m_auiIndex[rkRandom() % 3]];
    const Vector3f& rkB = akVertex[rkTriangle.m_auiIndex[rkRandom() % 3]];
    // Reads the first outline box, so the soup must have at least one.
    const Wm3::Vector3f kBox0 = rkSoup.GetBoxes()[0].m_kMin, kBox1 = rkSoup.GetBoxes()[0].m_kMax;
    switch (rkRandom() % 5)
    {
    case 0:
        // The margin of 2 lets some points fall outside the outline. This case returns at once,
        // since moving an arbitrary point by a float step would add nothing.
        rfX = Uniform(rkRandom, kBox0.X() - 2, kBox1.X() + 2);
        rfZ = Uniform(rkRandom, kBox0.Z() - 2, kBox1.Z() + 2);
        return;
    case 1:
        rfX = rkA.X();
        rfZ = rkA.Z();
        break;
    case 2:  // on the line of an edge, beyond its ends, where slivers meet the line test's rounding
    {
        // A is at 0 and B at 1, so about one draw in seven still falls on the edge itself.
        const float fT = Uniform(rkRandom, -3, 4);
        rfX = rkA.X() + (rkB.X() - rkA.X()) * fT;
        rfZ = rkA.Z() + (rkB.Z() - rkA.Z()) * fT;
        break;
    }
    default:
    {
        const float fT = Uniform(rkRandom, 0, 1);
        rfX = rkA.X() + (rkB.X() - rkA.X()) * fT;
        rfZ = rkA.Z() + (rkB.Z() - rkA.Z()) * fT;
        break;
    }
    }
    // Gives -2 to 2; with 0 the point stays exactly where it was put. All steps in x go the same
    // way, but z draws a direction for each step and may come back to its start.
    const int iSteps = static_cast<int>(rkRandom() % 5) - 2;
    for (int i = 0; i < std::abs(iSteps); ++i)
    {
        rfX = std::nextafter(rfX, iSteps > 0 ? INFINITY : -INFINITY);
        rfZ = std::nextafter(rfZ, rkRandom() % 2 ? INFINITY : -INFINITY);
    }
}

// Vertical segments (downward and upward, wheel-length and long) and
// segments in any direction.
void ExpectSameQueries(const char* acSoup, const Collision::PolySoup& rkSoup, Collision::System& rkFine,
                       Collision::System& rkPlain, int iSegments)
{
    // The fixed seed makes the segment number in a failure message lead to the same segment on the
    // next run.
    std::mt19937 kRandom(31);
    int iHits = 0;
    uint64_t uiFineTests = 0, uiPlainTests = 0;
    for (int k = 0; k < iSegments; ++k)
    {
        float fX = 0, fZ = 0;
        PickPoint(kRandom, rkSoup, fX, fZ);
        Vector3f kFrom(fX, Uniform(kRandom, -3, 5), fZ), kTo;
        switch (k % 4)
        {
        case 0:
            kTo = kFrom - Vector3f(0.0f, 0.854f, 0.0f);
            break;
        case 1:
            // Runs through all heights of the soup, so the random start height no longer matters
            // and only x and z decide what is crossed.
            kFrom.Y() = 10000.0f;
            kTo = Vector3f(fX, -10000.0f, fZ);
            break;
        case 2:
            kTo = kFrom + Vector3f(0.0f, Uniform(kRandom, 0.01f, 8.0f), 0.0f);
            break;
        default:
            kTo = kFrom + Vector3f(Uniform(kRandom, -3, 3), Uniform(kRandom, -3, 1), Uniform(kRandom, -3, 3));
            break;
        }
        Collision::RaySegmentInfo kFineInfo, kPlainInfo;
        // The counter is static and shared by both worlds, so it is read before, between and after
        // the two queries, and the differences are credited to each. Nothing else may run line
        // tests in between.
        const uint64_t uiBefore = Collision::TriangleTestCount::s_uiLineTests;
        const bool bFine = rkFine.SegmentQuery(kFineInfo, kFrom, kTo, 0xffffffffu);
        const uint64_t uiBetween = Collision::TriangleTestCount::s_uiLineTests;
        const bool bPlain = rkPlain.SegmentQuery(kPlainInfo, kFrom, kTo, 0xffffffffu);
        uiFineTests += uiBetween - uiBefore;
        uiPlainTests += Collision::TriangleTestCount::s_uiLineTests - uiBetween;
        iHits += bPlain;
        // A failed ASSERT returns from this function only, not from the test, so the caller still
        // goes on to the hull contacts.
        ASSERT_TRUE(bFine == bPlain && SameInfo(kFineInfo, kPlainInfo))
            << acSoup << ", segment " << k << " from (" << kFrom.X() << ", " << kFrom.Y() << ", " << kFrom.Z()
            << ") to (" << kTo.X() << ", " << kTo.Y() << ", " << kTo.Z() << "): fine " << bFine << " "
            << kFineInfo.m_fFraction << ", plain " << bPlain << " " << kPlainInfo.m_fFraction;
    }
    // Enough hits to mean something (slivers are seldom hit).
    EXPECT_GT(iHits, iSegments / 40) << acSoup;
    // The averages are only printed. No check demands that the fine cells need fewer tests.
    std::printf("%s: %d of %d segments hit; line tests per segment: fine %.1f, plain %.1f\n", acSoup, iHits,
                iSegments, static_cast<double>(uiFineTests) / iSegments, static_cast<double>(uiPlainTests) / iSegments);
}

Wm3::Matrix4f RandomPose(std::mt19937& rkRandom, const Collision::PolySoup& rkSoup)
{
    float fX = 0, fZ = 0;
    PickPoint(rkRandom, rkSoup, fX, fZ);
    Wm3::Vector3f kAxis(Uniform(rkRandom, -1, 1), Uniform(rkRandom, -1, 1), Uniform(rkRandom, -1, 1));
    // FromAxisAngle expects an axis of unit length.
    kAxis.Normalize();
    // Mostly upright, as a bike rides; some at any angle.
    const float fAngle = rkRandom() % 3 == 0 ? Uniform(rkRandom, -3.1f, 3.1f) : Uniform(rkRandom, -0.3f, 0.3f);
    const Wm3::Matrix3f kRotation = Wm3::Matrix3f::FromAxisAngle(kAxis, fAngle);
    // The origin's height keeps the boxes near the ground: upright, the first box of
    // ExpectSameHullContacts, with y from 0.5 to 1.5, spans -1.1 to -0.1 at the lowest and 1.1 to
    // 2.1 at the highest.
    return Wm3::Matrix4f(kRotation, Vector3f(fX, Uniform(rkRandom, -1.6f, 0.6f), fZ));
}

// Leaves the objects in the pair out of the comparison, since each world has its own hull and
// those could not match.
bool SamePair(const Collision::ObjectPair& rkFirst, const Collision::ObjectPair& rkSecond)
{
    const Collision::ObjectColInfo& rkA = rkFirst.m_kInfo;
    const Collision::ObjectColInfo& rkB = rkSecond.m_kInfo;
    return rkFirst.m_bCollided == rkSecond.m_bCollided && rkA.m_pkMaterial == rkB.m_pkMaterial &&
           Same(rkA.m_kPoint, rkB.m_kPoint) && Same(rkA.m_kNormal, rkB.m_kNormal) &&
           Same(rkA.m_kPenetration, rkB.m_kPenetration);
}

// Box hulls of the bike's sizes and larger, in both normal modes, recording
// their contacts, at random poses on the ground: every pair of the world
// step and every recorded contact must agree.
void ExpectSameHullContacts(const char* acSoup, const Collision::PolySoup& rkSoup, Collision::System& rkFine,
                            Collision::System& rkPlain, int iPoses)
{
    std::mt19937 kRandom(41);
    // Each row is the minimum corner followed by the maximum corner.
    const float aafBoxes[3][6] = {{-0.2f, 0.5f, -0.7f, 0.2f, 1.5f, 0.9f},
                                  {-0.2f, -0.5f, -0.7f, 0.2f, 0.5f, 0.9f},
                                  {-1.0f, -0.6f, -1.2f, 0.8f, 0.7f, 1.4f}};
    Collision::ConvexHull akShape[3];
    for (int i = 0; i < 3; ++i)
        akShape[i].MakeBox(aafBoxes[i]);
    Collision::ConvexHullObject kFineHull, kPlainHull;
    Collision::ConvexHullObject* apkHull[2] = {&kFineHull, &kPlainHull};
    Collision::System* apkWorld[2] = {&rkFine, &rkPlain};
    // Both hulls get the same settings, and each enters only its own world, so that pairs with the
    // same index can be compared.
    for (int w = 0; w < 2; ++w)
    {
        apkHull[w]->SetFlags(apkHull[w]->GetFlags() | Collision::Object::DYNAMIC);
        apkHull[w]->SetGroup(2u);
        apkHull[w]->SetMask(1u);
        apkHull[w]->SetRecordContacts(true);
        apkHull[w]->SetHull(&akShape[0]);
        apkWorld[w]->AddObject(apkHull[w], Wm3::Matrix4f(Wm3::Matrix3f::IDENTITY, Vector3f(0, 0, 0)));
    }
    int iContacts = 0;
    uint64_t auiTests[2] = {0, 0};
    for (int k = 0; k < iPoses; ++k)
    {
        // Drawn once per k and outside the inner loop; drawing it per world would put the two
        // hulls at different poses.
        const Wm3::Matrix4f kPose = RandomPose(kRandom, rkSoup);
        for (int w = 0; w < 2; ++w)
        {
            // The shape repeats every 3 poses and the normal mode every 2, so 6 poses cover all
            // combinations: shape 0 has NORMAL_NEAREST at k = 0 and NORMAL_SUM at k = 3. Both are
            // set before the hull is filed again and the world steps.
            apkHull[w]->SetHull(&akShape[k % 3]);
            apkHull[w]->SetNormalMode(k % 2 == 0 ? Collision::ConvexHullObject::NORMAL_NEAREST
                                                 : Collision::ConvexHullObject::NORMAL_SUM);
            apkWorld[w]->UpdateObject(apkHull[w], kPose);
            // Read after UpdateObject, so only the tests made by Step are counted.
            const uint64_t uiBefore = Collision::TriangleTestCount::s_uiHullTests;
            apkWorld[w]->Step();
            auiTests[w] += Collision::TriangleTestCount::s_uiHullTests - uiBefore;
        }
        // Equal counts come first, so the loop below covers both lists completely. Comparing by
        // index also requires the same order of pairs.
        ASSERT_EQ(rkFine.GetPairQuantity(), rkPlain.GetPairQuantity()) << acSoup << ", pose " << k;
        for (int i = 0; i < rkFine.GetPairQuantity(); ++i)
        {
            ASSERT_TRUE(SamePair(rkFine.GetPair(i), rkPlain.GetPair(i))) << acSoup << ", pose " << k << ", pair " << i;
            iContacts += rkPlain.GetPair(i).m_bCollided;
        }
        ASSERT_EQ(kFineHull.GetContactQuantity(), kPlainHull.GetContactQuantity()) << acSoup << ", pose " << k;
        for (int i = 0; i < kFineHull.GetContactQuantity(); ++i)
        {
            const Collision::Object::Contact& rkA = kFineHull.GetContact(i);
            const Collision::Object::Contact& rkB = kPlainHull.GetContact(i);
            ASSERT_TRUE(Same(rkA.m_akCorner[0], rkB.m_akCorner[0]) && Same(rkA.m_akCorner[1], rkB.m_akCorner[1]) &&
                        Same(rkA.m_akCorner[2], rkB.m_akCorner[2]) && Same(rkA.m_kNormal, rkB.m_kNormal))
                << acSoup << ", pose " << k << ", contact " << i;
        }
    }
    // Guards against agreement on nothing: 4000 poses need more than 1000 colliding pairs. One
    // pose can contribute several.
    EXPECT_GT(iContacts, iPoses / 4) << acSoup;
    std::printf("%s: %d cell contacts at %d poses; hull tests per pose: fine %.1f, plain %.1f\n", acSoup, iContacts,
                iPoses, static_cast<double>(auiTests[0]) / iPoses, static_cast<double>(auiTests[1]) / iPoses);
    // The hulls are locals while the worlds belong to the caller, so they are taken out before
    // they go out of scope.
    for (int w = 0; w < 2; ++w)
        apkWorld[w]->RemoveObject(apkHull[w]);
}

// The fine cells did index the soup.
int IndexedCells(Collision::System& rkWorld)
{
    // The cast is unchecked, so the world's spatial structure must be a Grid2D.
    const Collision::Grid2D& rkGrid = static_cast<const Collision::Grid2D&>(*rkWorld.GetSpatial());
    int iIndexed = 0;
    for (int z = 0; z < rkGrid.GetHeight(); ++z)
    {
        for (int x = 0; x < rkGrid.GetWidth(); ++x)
        {
            const Collision::OuterCell2D& rkOuter = rkGrid.GetOuterCell(x, z);
            // An outer cell that was not divided has a null m_akInner and is skipped.
            for (int i = 0; rkOuter.m_akInner && i < rkOuter.m_kInnerSpace.m_iCountX * rkOuter.m_kInnerSpace.m_iCountZ; ++i)
                iIndexed += rkOuter.m_akInner[i].HasFineCells();
        }
    }
    return iIndexed;
}

TEST(FineCellAgreement, DenseCourseAnswersAsThePlainCellLists)
{
    RigTrack::Shape kShape = RigTrack::Dense();
    kShape.m_fLength = 150.0f;
    kShape.m_fHalfWidth = 60.0f;
    RigTrack kFine(kShape);
    // Built from the first track with fine cells off, so that only the filing differs. The queries
    // for both worlds are drawn from the first track's soup.
    RigTrack kPlain(kFine, false);
    // Without indexed cells here both worlds would use plain lists and agree trivially.
    ASSERT_GT(IndexedCells(kFine.GetWorld()), 0);
    EXPECT_EQ(IndexedCells(kPlain.GetWorld()), 0);
    ExpectSameQueries("dense course", kFine.GetSoup(), kFine.GetWorld(), kPlain.GetWorld(), 40000);
    ExpectSameHullContacts("dense course", kFine.GetSoup(), kFine.GetWorld(), kPlain.GetWorld(), 4000);
}

TEST(FineCellAgreement, GeneratedSoupsAnswerAsThePlainCellLists)
{
    struct SoupCase
    {
        const char* name;
        std::unique_ptr<Collision::PolySoup> (*make)(std::mt19937&);
    };
    const SoupCase kSoups[] = {
        {"slivers", MakeSlivers},
        {"slivers, tiny and huge triangles over a mesh", MakeMixedSoup},
        {"dense random mesh", MakeDenseMesh},
        {"ramps", MakeRamps},
        {"walls", MakeWalls},
    };
    for (const SoupCase& rkCase : kSoups)
    {
        // Seeded anew for each soup, so adding or reordering cases leaves the other soups
        // unchanged.
        std::mt19937 kRandom(5);
        const std::unique_ptr<Collision::PolySoup> pkSoup = rkCase.make(kRandom);
        PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), pkSoup.get());
        // Both worlds refer to the one soup, which is declared first and therefore destroyed last.
        const std::unique_ptr<Collision::System> pkFine = MakeWorld(*pkSoup, true);
        const std::unique_ptr<Collision::System> pkPlain = MakeWorld(*pkSoup, false);
        ASSERT_GT(IndexedCells(*pkFine), 0) << rkCase.name;
        ExpectSameQueries(rkCase.name, *pkSoup, *pkFine, *pkPlain, 40000);
        ExpectSameHullContacts(rkCase.name, *pkSoup, *pkFine, *pkPlain, 3000);
    }
}

}  // namespace
