// Time and memory of building the track grid (Grid2D::Build and
// InsertStatic, inner cells of 5 and 20 per outer side) for terrain soups of
// 0.1 to 4 million triangles (square terrains of 1 m quads, two triangles
// each). Memory is the grid's own: its cells and their triangle lists.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

#include "bx/physics/collision/Grid2D.h"
#include "bx/physics/collision/Grid2DBuild.h"
#include "bx/physics/collision/PhysMaterial.h"
#include "bx/physics/collision/PolySoup.h"
#include "bx/physics/collision/System.h"

namespace {

using Wm3::Vector3f;

// A bound square terrain of about iTriangles triangles.
const Collision::PolySoup& Terrain(int iTriangles)
{
    // Keeps each terrain for the life of the process, keyed by the requested count, so a repeated
    // size costs only a lookup. The returned reference stays valid because the map holds pointers.
    static std::map<int, std::unique_ptr<Collision::PolySoup>> s_kSoups;
    std::unique_ptr<Collision::PolySoup>& rpkSoup = s_kSoups[iTriangles];
    if (rpkSoup)
        return *rpkSoup;
    // Rounds to a whole square: 100000 gives sqrt(50000) = 223.6, so 224 quads a side and 100352
    // triangles. The counters therefore report the soup's real count, not the argument.
    const int iQuads = static_cast<int>(std::lround(std::sqrt(iTriangles / 2.0)));
    rpkSoup = std::make_unique<Collision::PolySoup>();
    rpkSoup->Reserve((iQuads + 1) * (iQuads + 1), 2 * iQuads * iQuads);
    rpkSoup->AddMaterialName("physTrack");
    for (int j = 0; j <= iQuads; ++j)
    {
        for (int i = 0; i <= iQuads; ++i)
        {
            const float fX = static_cast<float>(i), fZ = static_cast<float>(j);
            rpkSoup->AddVertex(Vector3f(fX, 2.0f * std::sin(fX / 17.0f) * std::cos(fZ / 23.0f), fZ));
        }
    }
    for (int j = 0; j < iQuads; ++j)
    {
        for (int i = 0; i < iQuads; ++i)
        {
            // Vertices lie row by row, iQuads + 1 to a row, so uiB is the same x one row further
            // in z. With 224 quads, i = 1 and j = 2 give 451 and 676.
            const unsigned int uiA = static_cast<unsigned int>(i + j * (iQuads + 1));
            const unsigned int uiB = uiA + static_cast<unsigned int>(iQuads) + 1;
            // Both halves share the diagonal from uiA to uiB + 1 and wind the same way, so their
            // right-hand normals point up.
            rpkSoup->AddTriangle(uiA, uiB, uiB + 1, 0);
            rpkSoup->AddTriangle(uiA, uiB + 1, uiA + 1, 0);
        }
    }
    // Heights stay within 2 of zero, so the box from -3 to 3 encloses every vertex with room to
    // spare.
    rpkSoup->AddBox(Collision::BoundingBox{Vector3f(0, -3, 0), Vector3f(static_cast<float>(iQuads), 3,
                                                                         static_cast<float>(iQuads))});
    PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), rpkSoup.get());
    return *rpkSoup;
}

void BM_BuildTrackGrid(benchmark::State& rkState)
{
    // Made before the loop, so generating the terrain is not timed.
    const Collision::PolySoup& rkSoup = Terrain(static_cast<int>(rkState.range(0)));
    Collision::Grid2DBuild kBuild;
    kBuild.SetCellSize(5.0f);
    kBuild.SetSubdivision(20);
    kBuild.SetBounds(rkSoup.GetBoxes());
    double dMemory = 0.0, dInnerCells = 0.0;
    for (auto _ : rkState)
    {
        auto pkWorld = std::make_unique<Collision::System>();
        pkWorld->BuildSpatial(kBuild);
        pkWorld->AddStatic(&rkSoup);
        // Reading the figures and destroying the world stay outside the timing. Without the
        // explicit reset, the destructor would run at the end of the loop body, with the clock
        // going again.
        rkState.PauseTiming();
        const Collision::Grid2D& rkGrid = static_cast<const Collision::Grid2D&>(*pkWorld->GetSpatial());
        dMemory = static_cast<double>(rkGrid.GetMemoryUsed());
        dInnerCells = rkGrid.GetInnerCellQuantity();
        pkWorld.reset();
        rkState.ResumeTiming();
    }
    rkState.counters["triangles"] = rkSoup.GetTriangleQuantity();
    rkState.counters["inner cells"] = dInnerCells;
    rkState.counters["grid MB"] = dMemory / (1024.0 * 1024.0);
    rkState.counters["bytes per triangle"] = dMemory / rkSoup.GetTriangleQuantity();
}

BENCHMARK(BM_BuildTrackGrid)
    ->Arg(100000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Arg(2000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
