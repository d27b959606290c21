// Segment queries through the grid against references that test every
// triangle of the soup, on generated soups and thousands of random segments,
// hit for hit and bit for bit.
#include "bx/physics/collision/RaySegmentInfo.h"
#include "bx/physics/collision/TriangleOverlap2D.h"
#include "tests/bx/physics/collision/CollisionTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>

namespace {

constexpr float kNoHitFraction = 1.05f;

struct Hit
{
    float fraction;
    Vector3f point;
    int triangle;
};

// Every triangle's line hit below 1.05, in triangle order.
std::vector<Hit> LineHits(const Collision::PolySoup& rkSoup, const Vector3f& rkFrom, const Vector3f& rkTo)
{
    std::vector<Hit> kHits;
    for (int t = 0; t < rkSoup.GetTriangleQuantity(); ++t)
    {
        Hit kHit{0.0f, Vector3f(), t};
        if (rkSoup.GetTriangle(t).IntersectLine(kHit.fraction, kHit.point, rkFrom, rkTo, rkSoup.GetVertices()) &&
            kHit.fraction < kNoHitFraction)
        {
            kHits.push_back(kHit);
        }
    }
    return kHits;
}

bool ToInfo(const Collision::PolySoup& rkSoup, const Hit* pkBest, Collision::RaySegmentInfo& rkInfo)
{
    rkInfo.m_fFraction = kNoHitFraction;
    if (!pkBest)
        return false;
    rkInfo.m_pkMaterial = rkSoup.GetTriangle(pkBest->triangle).m_pkMaterial;
    rkInfo.m_fFraction = pkBest->fraction;
    rkInfo.m_kPoint = pkBest->point;
    rkInfo.m_kNormal = rkSoup.GetTriangle(pkBest->triangle).m_kNormal;
    return true;
}

// The nearest of the line hits, the first in soup order on equal fractions.
bool Nearest(const Collision::PolySoup& rkSoup, const std::vector<Hit>& rkHits, Collision::RaySegmentInfo& rkInfo)
{
    const Hit* pkBest = nullptr;
    for (const Hit& rkHit : rkHits)
    {
        if (!pkBest || rkHit.fraction < pkBest->fraction)
            pkBest = &rkHit;
    }
    return ToInfo(rkSoup, pkBest, rkInfo);
}

// The nearest of the line hits of triangles that overlap one of the inner
// cells the walk visits; on equal fractions the first in visiting order and,
// within a cell, in soup order.
// rbAmbiguous is set for segments whose cells single precision may decide
// otherwise (see ExpectedWalk).
bool NearestInTheWalksCells(const TestWorld& rkWorld, const std::vector<Hit>& rkHits, const Vector3f& rkFrom,
                            const Vector3f& rkTo, Collision::RaySegmentInfo& rkInfo, bool& rbAmbiguous)
{
    const Collision::PolySoup& rkSoup = *rkWorld.m_pkSoup;
    const Vector3f* akVertex = rkSoup.GetVertices();
    const Hit* pkBest = nullptr;
    for (const Collision::InnerCell2D* pkCell : ExpectedInnerCells(rkWorld.Grid(), rkFrom, rkTo, &rbAmbiguous))
    {
        for (const Hit& rkHit : rkHits)
        {
            const Collision::Triangle& rkTriangle = rkSoup.GetTriangle(rkHit.triangle);
            if ((!pkBest || rkHit.fraction < pkBest->fraction) &&
                Collision::TriangleOverlapsRectangle(akVertex[rkTriangle.m_auiIndex[0]],
                                                     akVertex[rkTriangle.m_auiIndex[1]],
                                                     akVertex[rkTriangle.m_auiIndex[2]], pkCell->GetRectangle()))
            {
                pkBest = &rkHit;
            }
        }
    }
    return ToInfo(rkSoup, pkBest, rkInfo);
}

struct SoupCase
{
    const char* name;
    std::function<std::unique_ptr<Collision::PolySoup>(std::mt19937&)> make;
};

const SoupCase kSoups[] = {
    {"flat ground", MakeFlatGround},
    {"ramps", MakeRamps},
    {"walls", MakeWalls},
    {"dense random mesh", MakeDenseMesh},
};

// The track grid's shape and a small one whose segments cross many outer
// cells.
struct GridCase
{
    float cellSize;
    int subdivision;
};
const GridCase kGrids[] = {{5.0f, 20}, {3.0f, 4}};

constexpr int kSegments = 3000;

// One soup filed in a world per grid shape.
struct Worlds
{
    Worlds(const SoupCase& rkSoup, unsigned int uiSeed)
    {
        for (const GridCase& rkGrid : kGrids)
        {
            std::mt19937 kRandom(uiSeed);
            worlds.push_back(std::make_unique<TestWorld>(rkSoup.make(kRandom), rkGrid.cellSize, rkGrid.subdivision));
        }
    }

    std::vector<std::unique_ptr<TestWorld>> worlds;
};

std::string Describe(const char* acSoup, int iGrid, int k, const Vector3f& rkFrom, const Vector3f& rkTo)
{
    return std::string(acSoup) + ", cells " + std::to_string(kGrids[iGrid].cellSize) + " x " +
           std::to_string(kGrids[iGrid].subdivision) + ", segment " + std::to_string(k) + " from (" +
           std::to_string(rkFrom.X()) + ", " + std::to_string(rkFrom.Y()) + ", " + std::to_string(rkFrom.Z()) +
           ") to (" + std::to_string(rkTo.X()) + ", " + std::to_string(rkTo.Y()) + ", " + std::to_string(rkTo.Z()) +
           ")";
}

// Vertical segments, as wheels, placement and respawn cast them: one cell
// answers, so the grid must agree with the whole soup.
TEST(BruteForceAgreement, VerticalSegmentsMatchEveryTriangleOfTheSoup)
{
    for (const SoupCase& rkSoup : kSoups)
    {
        const Worlds kWorlds(rkSoup, 7);
        std::mt19937 kRandom(8);
        int iHits = 0;
        for (int k = 0; k < kSegments; ++k)
        {
            const float fX = Uniform(kRandom, -45, 45);
            const float fZ = Uniform(kRandom, -45, 45);
            const float fStart = Uniform(kRandom, -6, 20);
            const float fLength = k % 3 == 0 ? 0.854f : Uniform(kRandom, 0.01f, 30.0f);
            const float fEnd = k % 4 == 0 ? fStart + fLength : fStart - fLength;
            const Vector3f kFrom(fX, fStart, fZ), kTo(fX, fEnd, fZ);
            Collision::RaySegmentInfo kReference;
            const bool bReference =
                Nearest(*kWorlds.worlds[0]->m_pkSoup, LineHits(*kWorlds.worlds[0]->m_pkSoup, kFrom, kTo), kReference);
            iHits += bReference;
            for (size_t g = 0; g < kWorlds.worlds.size(); ++g)
            {
                Collision::RaySegmentInfo kGrid;
                const bool bGrid = kWorlds.worlds[g]->kSystem.SegmentQuery(kGrid, kFrom, kTo, 0xffffffffu);
                ASSERT_TRUE(SameResult(bGrid, kGrid, bReference, kReference))
                    << Describe(rkSoup.name, static_cast<int>(g), k, kFrom, kTo) << ": grid " << bGrid << " "
                    << kGrid.m_fFraction << ", reference " << bReference << " " << kReference.m_fFraction;
            }
        }
        // Enough hits for the comparison to mean something.
        EXPECT_GT(iHits, kSegments / 3) << rkSoup.name;
        std::printf("%s: %d of %d vertical segments hit\n", rkSoup.name, iHits, kSegments);
    }
}

// Segments in every direction and of every length, across many cells: the
// grid must agree with every triangle that overlaps a cell the walk visits.
TEST(BruteForceAgreement, SegmentsInAnyDirectionMatchEveryTriangleOfTheWalksCells)
{
    for (const SoupCase& rkSoup : kSoups)
    {
        const Worlds kWorlds(rkSoup, 11);
        std::mt19937 kRandom(12);
        std::vector<int> kHits(kWorlds.worlds.size(), 0);
        std::vector<int> kAmbiguous(kWorlds.worlds.size(), 0);
        for (int k = 0; k < kSegments; ++k)
        {
            // Mostly from above the ground and pointing down a little, so
            // that many segments meet something.
            const Vector3f kFrom(Uniform(kRandom, -70, 70), Uniform(kRandom, -2, 8), Uniform(kRandom, -70, 70));
            Vector3f kDirection(Uniform(kRandom, -1, 1), Uniform(kRandom, -1, 0.3f), Uniform(kRandom, -1, 1));
            if (k % 6 == 0)
                kDirection.Z() = 0.0f;
            kDirection.Normalize();
            const float fLength = std::exp(Uniform(kRandom, std::log(0.05f), std::log(250.0f)));
            const Vector3f kTo = kFrom + kDirection * fLength;
            const std::vector<Hit> kLineHits = LineHits(*kWorlds.worlds[0]->m_pkSoup, kFrom, kTo);
            for (size_t g = 0; g < kWorlds.worlds.size(); ++g)
            {
                Collision::RaySegmentInfo kGrid, kReference;
                const bool bGrid = kWorlds.worlds[g]->kSystem.SegmentQuery(kGrid, kFrom, kTo, 0xffffffffu);
                bool bAmbiguous = false;
                const bool bReference =
                    NearestInTheWalksCells(*kWorlds.worlds[g], kLineHits, kFrom, kTo, kReference, bAmbiguous);
                kAmbiguous[g] += bAmbiguous;
                if (bAmbiguous)
                    continue;
                ASSERT_TRUE(SameResult(bGrid, kGrid, bReference, kReference))
                    << Describe(rkSoup.name, static_cast<int>(g), k, kFrom, kTo) << ": grid " << bGrid << " "
                    << kGrid.m_fFraction << ", reference " << bReference << " " << kReference.m_fFraction;
                kHits[g] += bGrid;
            }
        }
        for (size_t g = 0; g < kHits.size(); ++g)
        {
            EXPECT_GT(kHits[g], kSegments / 8) << rkSoup.name;
            EXPECT_LT(kAmbiguous[g], kSegments / 20) << rkSoup.name;
            std::printf("%s, cells %g x %d: %d of %d segments hit (%d left out: their cells are a matter of "
                        "rounding)\n",
                        rkSoup.name, static_cast<double>(kGrids[g].cellSize), kGrids[g].subdivision, kHits[g],
                        kSegments, kAmbiguous[g]);
        }
    }
}

}  // namespace
