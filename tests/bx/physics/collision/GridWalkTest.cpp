/*
 * Checks which inner cells of a two-level grid a segment query visits, and in what order. The
 * fixture ties probe IDs to cell addresses; a query makes the probes append their IDs to one
 * shared log, which is then compared with a list. One test has hand-written lists for chosen
 * segments, the other takes its lists from ExpectedInnerCells for random ones. The grid must be
 * built before the probes are placed and not rebuilt afterwards, because the cell addresses serve
 * as keys.
 */
#include "bx/physics/collision/Object.h"
#include "bx/physics/collision/RaySegmentInfo.h"
#include "tests/bx/physics/collision/CollisionTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>

namespace {

// An object that never reports a hit but logs each time a cell asks it.
class Probe : public Collision::Object
{
public:
    Probe(int iID, std::vector<int>& rkLog) : m_iID(iID), m_rkLog(rkLog) {}

    bool IntersectSegment(Collision::RaySegmentInfo&, const Vector3f&, const Vector3f&) override
    {
        m_rkLog.push_back(m_iID);
        // With no hit reported, none can cut the walk short, so the log covers the whole segment.
        return false;
    }

private:
    int m_iID;
    // Refers to the fixture's own vector, which Visit clears in place between queries.
    std::vector<int>& m_rkLog;
};

// Outer cells of 8 (inner cells of 2) over (0, 0) to (24, 16): 3 x 2 outer
// cells, all divided except (1, 1); one probe in the middle of each inner
// cell, so the log of a query is the list of the inner cells it visited.
class GridWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Collision::Grid2DBuild kBuild;
        kBuild.SetCellSize(2.0f);
        kBuild.SetSubdivision(4);
        Wm3::TArray<Collision::BoundingBox> kBoxes;
        // This box ends at z 7, inside the first row of outer cells. The other two cover x 0 to 7
        // and x 17 to 24 of the second row; nothing reaches x 8 to 16 there, which leaves (1, 1)
        // undivided while the bounds still span 24 by 16.
        kBoxes.Append(Collision::BoundingBox{Vector3f(0, 0, 0), Vector3f(24, 0, 7)});
        kBoxes.Append(Collision::BoundingBox{Vector3f(0, 0, 8), Vector3f(7, 0, 16)});
        kBoxes.Append(Collision::BoundingBox{Vector3f(17, 0, 9), Vector3f(24, 0, 16)});
        kBuild.SetBounds(kBoxes);
        ASSERT_TRUE(m_kWorld.BuildSpatial(kBuild));
        const Collision::Grid2D& rkGrid = Grid();
        for (int z = 0; z < rkGrid.GetHeight(); ++z)
        {
            for (int x = 0; x < rkGrid.GetWidth(); ++x)
            {
                const Collision::OuterCell2D& rkOuter = rkGrid.GetOuterCell(x, z);
                if (!rkOuter.m_akInner)
                    continue;
                for (int j = 0; j < 4; ++j)
                {
                    for (int i = 0; i < 4; ++i)
                    {
                        const Collision::InnerCell2D* pkCell = &rkOuter.m_akInner[i + 4 * j];
                        const Collision::Rectangle& rkRectangle = pkCell->GetRectangle();
                        // Taken before the push, so IDs count up from 0 and match the index in
                        // m_kProbes. For outer cell (1, 0) with i = 2 and j = 2 it is 16 + 2 + 4 *
                        // 2 = 26.
                        const int iID = static_cast<int>(m_kProbes.size());
                        m_kIDs[pkCell] = iID;
                        // The world gets raw pointers, so each probe lives on the heap and keeps
                        // its address when the vector grows.
                        m_kProbes.push_back(std::make_unique<Probe>(iID, m_kLog));
                        // The box is 0.4 wide in a cell of 2, 0.8 clear of each border, so a probe
                        // belongs to one cell and a visit logs it once.
                        m_kProbes.back()->SetBox(Vector3f(-0.2f, 0, -0.2f), Vector3f(0.2f, 1, 0.2f));
                        m_kWorld.AddObject(m_kProbes.back().get(),
                                           Translation(Vector3f(rkRectangle.m_fMinX + 1, 0, rkRectangle.m_fMinZ + 1)));
                    }
                }
            }
        }
    }

    const Collision::Grid2D& Grid() const { return static_cast<const Collision::Grid2D&>(*m_kWorld.GetSpatial()); }

    // The probe of inner cell (i, j) of outer cell (x, z).
    int ID(int x, int z, int i, int j) const { return m_kIDs.at(&Grid().GetOuterCell(x, z).m_akInner[i + 4 * j]); }

    std::vector<int> Visit(const Vector3f& rkFrom, const Vector3f& rkTo)
    {
        m_kLog.clear();
        Collision::RaySegmentInfo kInfo;
        EXPECT_FALSE(m_kWorld.SegmentQuery(kInfo, rkFrom, rkTo, 0xffffffffu));
        return m_kLog;
    }

    Collision::System m_kWorld;
    std::vector<std::unique_ptr<Probe>> m_kProbes;
    std::map<const Collision::InnerCell2D*, int> m_kIDs;
    std::vector<int> m_kLog;
};

TEST_F(GridWalk, VisitsTheCellsTheRuleNamesInOrder)
{
    struct Case
    {
        const char* what;
        Vector3f from, to;
        // Compared as a whole vector, so order and repeats count, not just membership.
        std::vector<int> cells;
    };
    // The slope cases add the slope per cell, step the minor index once the sum reaches 1/2, then
    // subtract 1. For 2/3 the sums are 2/3 (step, leaves -1/3), 1/3 (stay) and 1 (step), giving
    // rows 0, 1, 1, 2.
    const std::vector<Case> kCases = {
        {"both ends in one inner cell", {1, 0, 1}, {1.9f, 5, 0.1f}, {ID(0, 0, 0, 0)}},
        {"a diagonal step skips the corner cells", {1, 0, 1}, {3, 0, 3}, {ID(0, 0, 0, 0), ID(0, 0, 1, 1)}},
        {"backwards, from the far end, the minor index moving toward the start",
         {7, 0, 1},
         {1, 0, 3},
         {ID(0, 0, 0, 1), ID(0, 0, 1, 1), ID(0, 0, 2, 0), ID(0, 0, 3, 0)}},
        {"across an undivided outer cell",
         {4, 0, 12},
         {20, 0, 12},
         {ID(0, 1, 2, 2), ID(0, 1, 3, 2), ID(2, 1, 0, 2), ID(2, 1, 1, 2), ID(2, 1, 2, 2)}},
        {"ends outside the grid clamp to its border cells",
         {-30, 0, 1},
         {30, 2, 1},
         {ID(0, 0, 0, 0), ID(0, 0, 1, 0), ID(0, 0, 2, 0), ID(0, 0, 3, 0), ID(1, 0, 0, 0), ID(1, 0, 1, 0),
          ID(1, 0, 2, 0), ID(1, 0, 3, 0), ID(2, 0, 0, 0), ID(2, 0, 1, 0), ID(2, 0, 2, 0), ID(2, 0, 3, 0)}},
        {"a vertical segment", {13, 10, 5}, {13, -10, 5}, {ID(1, 0, 2, 2)}},
        {"a slope of 2/3 steps after the first and the third cell",
         {0.5f, 0, 0.5f},
         {7.5f, 0, 5.5f},
         {ID(0, 0, 0, 0), ID(0, 0, 1, 1), ID(0, 0, 2, 1), ID(0, 0, 3, 2)}},
        {"a slope of 1/2 steps as soon as the summed slope is a half",
         {0.5f, 0, 0.5f},
         {4.5f, 0, 2.5f},
         {ID(0, 0, 0, 0), ID(0, 0, 1, 1), ID(0, 0, 2, 1)}},
        {"a slope of 1/3 steps after the second cell",
         {0.5f, 0, 0.5f},
         {7.5f, 0, 3.5f},
         {ID(0, 0, 0, 0), ID(0, 0, 1, 0), ID(0, 0, 2, 1), ID(0, 0, 3, 1)}},
        {"z is the major axis on a tie of the ranges",
         {0.5f, 0, 0.5f},
         {4.5f, 0, 4.5f},
         {ID(0, 0, 0, 0), ID(0, 0, 1, 1), ID(0, 0, 2, 2)}},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.what);
        EXPECT_EQ(Visit(rkCase.from, rkCase.to), rkCase.cells);
    }
}

TEST_F(GridWalk, RandomSegmentsVisitExactlyTheRulesCells)
{
    // A fixed seed repeats the number sequence, so a failing segment k can be found again.
    std::mt19937 kRandom(20240611);
    // The limit of 200 in 4000 keeps the test from passing by skipping most segments.
    int iAmbiguous = 0;
    for (int k = 0; k < 4000; ++k)
    {
        // The ranges reach 5 past the grid on each side, so clamped ends are drawn too.
        const Vector3f kFrom(Uniform(kRandom, -5, 29), Uniform(kRandom, -3, 3), Uniform(kRandom, -5, 21));
        Vector3f kTo(Uniform(kRandom, -5, 29), Uniform(kRandom, -3, 3), Uniform(kRandom, -5, 21));
        // Some segments along an axis or a diagonal, where ties of the two
        // index ranges occur.
        if (k % 5 == 1)
            kTo.Z() = kFrom.Z();
        else if (k % 5 == 2)
            kTo.Z() = kFrom.Z() + (kTo.X() - kFrom.X());
        std::vector<int> kExpected;
        bool bAmbiguous = false;
        for (const Collision::InnerCell2D* pkCell : ExpectedInnerCells(Grid(), kFrom, kTo, &bAmbiguous))
            kExpected.push_back(m_kIDs.at(pkCell));
        iAmbiguous += bAmbiguous;
        if (!bAmbiguous)
        {
            ASSERT_EQ(Visit(kFrom, kTo), kExpected) << "segment " << k;
        }
    }
    // Segments whose cells are a matter of rounding are left out; few are.
    EXPECT_LT(iAmbiguous, 200);
}

}  // namespace
