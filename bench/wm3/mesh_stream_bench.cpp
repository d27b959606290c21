// Object-stream save and load throughput (MB/s of stream bytes) of one
// triangle mesh of 100,000 triangles: a 250 x 200 grid of quads over 50,451
// vertices with normals, as a scene node's child, so the stream holds the
// node, the mesh and their scene parts.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/core/TArray.h"
#include "platform/wm3/object/Stream.h"
#include "platform/wm3/scene/Node.h"
#include "platform/wm3/scene/RegisterSceneFactories.h"
#include "platform/wm3/scene/TriMesh.h"

namespace {

constexpr int kColumns = 250;
constexpr int kRows = 200;

Wm3::Pointer<Wm3::Node> MakeScene()
{
    std::vector<Wm3::Vector3<float>> kVertices, kNormals;
    // The bounds are inclusive because a grid has one more vertex than quads each way: 201 rows of
    // 251.
    for (int iRow = 0; iRow <= kRows; ++iRow)
    {
        for (int iColumn = 0; iColumn <= kColumns; ++iColumn)
        {
            // The height repeats through 97 steps from 0 to 0.96. Row 10, column 20 gives 200 % 97
            // = 6, so 0.06.
            kVertices.emplace_back(static_cast<float>(iColumn), 0.01f * static_cast<float>(iRow * iColumn % 97),
                                   static_cast<float>(iRow));
            kNormals.emplace_back(0.0f, 1.0f, 0.0f);
        }
    }
    std::vector<int> kIndices;
    for (int iRow = 0; iRow < kRows; ++iRow)
    {
        for (int iColumn = 0; iColumn < kColumns; ++iColumn)
        {
            const int i = iRow * (kColumns + 1) + iColumn;
            // Two triangles share the quad's diagonal from i + 1 to i + kColumns + 1. For row 1,
            // column 2, i is 253 and they are (253, 504, 254) and (254, 504, 505).
            kIndices.insert(kIndices.end(), {i, i + kColumns + 1, i + 1, i + 1, i + kColumns + 1, i + kColumns + 2});
        }
    }
    Wm3::Pointer<Wm3::TriMesh> spkMesh = new Wm3::TriMesh(std::move(kVertices), std::move(kIndices));
    spkMesh->SetNormals(kNormals);
    spkMesh->SetName("terrain");
    Wm3::Pointer<Wm3::Node> spkRoot = new Wm3::Node;
    spkRoot->AttachChild(spkMesh);
    return spkRoot;
}

void MeshSave(benchmark::State& rkState)
{
    Wm3::RegisterSceneFactories();
    Wm3::Stream kStream;
    // The scene is built once, before the loop, so the timing covers Save alone.
    kStream.Insert(MakeScene());
    Wm3::TArray<unsigned char> kBytes;
    for (auto _ : rkState)
    {
        if (!kStream.Save(kBytes))
            rkState.SkipWithError(kStream.GetLastError());
        benchmark::DoNotOptimize(kBytes.GetArray());
    }
    rkState.SetBytesProcessed(static_cast<int64_t>(rkState.iterations()) * kBytes.GetQuantity());
}

void MeshLoad(benchmark::State& rkState)
{
    // The factories have to be registered before the first Load, which recreates the scene's
    // objects from their bytes.
    Wm3::RegisterSceneFactories();
    Wm3::TArray<unsigned char> kBytes;
    {
        // This stream lives only long enough to fill kBytes, which the timed loads then read.
        Wm3::Stream kStream;
        kStream.Insert(MakeScene());
        kStream.Save(kBytes);
    }
    for (auto _ : rkState)
    {
        // A new stream for each iteration keeps loads independent, and its construction and
        // destruction count in the time.
        Wm3::Stream kStream;
        if (!kStream.Load(kBytes.GetArray(), kBytes.GetQuantity()))
            rkState.SkipWithError(kStream.GetLastError());
        benchmark::DoNotOptimize(kStream.GetObjectAt(0));
    }
    rkState.SetBytesProcessed(static_cast<int64_t>(rkState.iterations()) * kBytes.GetQuantity());
}

}  // namespace

BENCHMARK(MeshSave)->Unit(benchmark::kMillisecond);
BENCHMARK(MeshLoad)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
