// Segment queries per second against a track-sized soup: a rolling terrain
// of about one million triangles (708 x 708 quads of 1 m, two triangles
// each) filed in the track grid (inner cells of 5, 20 per outer side).
// Wheel rays are vertical and 0.854 m long, as the bike casts them: at
// random places all over the track (each query meets cold caches), and along
// a ride, 0.3 m apart as at 20 m/s and 66.7 steps per second (the cells and
// vertices of consecutive rays are mostly shared). Longer segments in random
// directions cross many cells.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "bx/physics/collision/Grid2DBuild.h"
#include "bx/physics/collision/PhysMaterial.h"
#include "bx/physics/collision/PolySoup.h"
#include "bx/physics/collision/RaySegmentInfo.h"
#include "bx/physics/collision/System.h"

namespace {

using Wm3::Vector3f;

// The track is built once, on the first call of GetTrack, and shared by all three benchmarks. Each
// benchmark prepares its list of segments before timing, and Run then cycles through that list,
// one query per iteration. Height shapes the mesh and also places the segments, so the two must
// keep using the same function. Fixed random seeds make the lists repeatable from run to run.
constexpr int kQuads = 708;
constexpr int kSegments = 4096;

// Stays within 2 of zero. Between vertices the flat triangles depart from it by a few millimetres
// at most, far less than the 0.054 m a wheel ray reaches below it.
float Height(float fX, float fZ)
{
    return 2.0f * std::sin(fX / 17.0f) * std::cos(fZ / 23.0f);
}

// The world is given the soup's address, so the soup must stay in place and outlive it. Declaring
// soup first makes it the last to be destroyed.
struct Track
{
    Track()
    {
        soup.Reserve((kQuads + 1) * (kQuads + 1), 2 * kQuads * kQuads);
        for (const char* acName : {"physStreet", "physOffroad", "physTrack", "physWall", "physWood"})
            soup.AddMaterialName(acName);
        for (int j = 0; j <= kQuads; ++j)
        {
            for (int i = 0; i <= kQuads; ++i)
            {
                const float fX = static_cast<float>(i), fZ = static_cast<float>(j);
                soup.AddVertex(Vector3f(fX, Height(fX, fZ), fZ));
            }
        }
        for (int j = 0; j < kQuads; ++j)
        {
            for (int i = 0; i < kQuads; ++i)
            {
                const unsigned int uiA = static_cast<unsigned int>(i + j * (kQuads + 1));
                const unsigned int uiB = uiA + kQuads + 1;
                // The material index runs from 0 to 4, so it must stay in step with the five names
                // added above. Both triangles of a quad get the same one.
                soup.AddTriangle(uiA, uiB, uiB + 1, (i + j) % 5);
                soup.AddTriangle(uiA, uiB + 1, uiA + 1, (i + j) % 5);
            }
        }
        Wm3::TArray<Collision::BoundingBox> kBoxes;
        kBoxes.Append(Collision::BoundingBox{Vector3f(0, -3, 0), Vector3f(kQuads, 3, kQuads)});
        soup.AddBox(kBoxes[0]);
        PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), &soup);
        Collision::Grid2DBuild kBuild;
        kBuild.SetCellSize(5.0f);
        kBuild.SetSubdivision(20);
        kBuild.SetBounds(soup.GetBoxes());
        world.BuildSpatial(kBuild);
        world.AddStatic(&soup);
    }

    Collision::PolySoup soup;
    Collision::System world;
};

Track& GetTrack()
{
    // Deliberately left undeleted, so no destructor runs at exit.
    static Track* s_pkTrack = new Track;
    return *s_pkTrack;
}

struct Segment
{
    Vector3f from, to;
};

std::vector<Segment> WheelRays()
{
    std::mt19937 kRandom(1);
    // Keeps the rays 1 m inside the edges, so each one has terrain under it.
    std::uniform_real_distribution<float> kPlace(1.0f, kQuads - 1.0f);
    std::vector<Segment> kRays;
    for (int k = 0; k < kSegments; ++k)
    {
        const float fX = kPlace(kRandom), fZ = kPlace(kRandom);
        const float fGround = Height(fX, fZ);
        kRays.push_back({Vector3f(fX, fGround + 0.8f, fZ), Vector3f(fX, fGround - 0.054f, fZ)});
    }
    return kRays;
}

std::vector<Segment> RideRays()
{
    std::vector<Segment> kRays;
    for (int k = 0; k < kSegments; ++k)
    {
        // Starts the ride again after 2000 rays, at 601.7 m. The direction (0.6, 0.8) has length
        // 1, so fAlong is in metres, and the furthest point, about (381, 501), is still on the
        // track.
        const float fAlong = 2.0f + 0.3f * static_cast<float>(k % 2000);
        const float fX = 20.0f + 0.6f * fAlong, fZ = 20.0f + 0.8f * fAlong;
        const float fGround = Height(fX, fZ);
        kRays.push_back({Vector3f(fX, fGround + 0.8f, fZ), Vector3f(fX, fGround - 0.054f, fZ)});
    }
    return kRays;
}

std::vector<Segment> LongSegments(float fLength)
{
    std::mt19937 kRandom(2);
    // Starting at least fLength from each edge keeps the far end over the terrain: a length of 100
    // starts between 100 and 608. The length must stay below half of kQuads, or the range would be
    // reversed.
    std::uniform_real_distribution<float> kPlace(fLength, kQuads - fLength);
    std::uniform_real_distribution<float> kTurn(0.0f, 6.2831853f);
    std::vector<Segment> kSegmentsOut;
    for (int k = 0; k < kSegments; ++k)
    {
        const float fX = kPlace(kRandom), fZ = kPlace(kRandom), fAngle = kTurn(kRandom);
        const Vector3f kFrom(fX, Height(fX, fZ) + 1.0f, fZ);
        // Drops 0.05 per metre from 1 m above the ground. Over 10 m that is only 0.5 m, so a hit
        // needs rising ground; over 100 m it is 5 m, which ends at or below the lowest ground.
        const Vector3f kTo = kFrom + Vector3f(std::cos(fAngle), -0.05f, std::sin(fAngle)) * fLength;
        kSegmentsOut.push_back({kFrom, kTo});
    }
    return kSegmentsOut;
}

void Run(benchmark::State& rkState, const std::vector<Segment>& rkSegments)
{
    // Fetched before the loop, so the first benchmark to run does not time the building of the
    // track.
    Track& rkTrack = GetTrack();
    size_t uiNext = 0;
    long long llHits = 0;
    for (auto _ : rkState)
    {
        const Segment& rkSegment = rkSegments[uiNext++ % rkSegments.size()];
        Collision::RaySegmentInfo kInfo;
        llHits += rkTrack.world.SegmentQuery(kInfo, rkSegment.from, rkSegment.to, 0xffffffffu);
        benchmark::DoNotOptimize(kInfo.m_fFraction);
    }
    rkState.SetItemsProcessed(rkState.iterations());
    rkState.counters["hit share"] = static_cast<double>(llHits) / static_cast<double>(rkState.iterations());
    rkState.counters["triangles"] = rkTrack.soup.GetTriangleQuantity();
}

void BM_WheelRay(benchmark::State& rkState)
{
    // Static, so the rays are made once even if the library calls this function several times
    // while choosing the iteration count.
    static const std::vector<Segment> s_kRays = WheelRays();
    Run(rkState, s_kRays);
}

void BM_WheelRayAlongARide(benchmark::State& rkState)
{
    static const std::vector<Segment> s_kRays = RideRays();
    Run(rkState, s_kRays);
}

void BM_Segment(benchmark::State& rkState)
{
    // Not static, because the list depends on the length passed as the argument.
    const std::vector<Segment> kSegmentsOfLength = LongSegments(static_cast<float>(rkState.range(0)));
    Run(rkState, kSegmentsOfLength);
}

BENCHMARK(BM_WheelRay);
BENCHMARK(BM_WheelRayAlongARide);
BENCHMARK(BM_Segment)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
