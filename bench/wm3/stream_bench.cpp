// Object-stream save and load throughput (MB/s of stream bytes) for the
// shape a triangle mesh has: per object a vertex, normal and texture
// coordinate array of floats and an index array of ints. The whole stream
// always holds 100,000 triangles over 50,000 vertices, split among 1, 100 or
// 10,000 objects, so the per-object cost shows against the array cost.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "base/core/TArray.h"
#include "platform/wm3/object/Object.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/object/Stream.h"

namespace {

constexpr int kTriangles = 100000;
constexpr int kVertices = 50000;

// Reads what WriteArray wrote: the element count, then the elements in one block.
template <class T>
void ReadArray(Wm3::Stream& rkStream, Wm3::TArray<T>& rkArray)
{
    int iQuantity = 0;
    rkStream.ReadQuantity(iQuantity, static_cast<int>(sizeof(T)));
    rkArray.SetMaxQuantity(iQuantity, false);
    // Setting the last element brings the array's quantity up to iQuantity, so Read can fill the
    // storage directly. A count of 150,000 sets index 149,999; an empty array has no last element
    // and skips this.
    if (iQuantity > 0)
        rkArray.SetElement(iQuantity - 1, T());
    rkStream.Read(iQuantity, rkArray.GetArray());
}

template <class T>
void WriteArray(Wm3::Stream& rkStream, const Wm3::TArray<T>& rkArray)
{
    // The count goes out as four bytes ahead of the elements; GetDiskUsed adds 16 for the four
    // arrays' counts.
    rkStream.Write(static_cast<unsigned int>(rkArray.GetQuantity()));
    rkStream.Write(rkArray.GetQuantity(), rkArray.GetArray());
}

// A stand-alone streamable object made of four flat arrays. Factory, Load, Save and GetDiskUsed
// must agree on their order and sizes, so a new array has to be added to the last three together.
class BenchMesh : public Wm3::Object
{
public:
    static const Wm3::Rtti TYPE;

    static Wm3::Object* Factory(Wm3::Stream& rkStream)
    {
        // The object starts empty and takes its contents from Load, with a link that the same
        // stream makes for it.
        BenchMesh* pkMesh = new BenchMesh;
        pkMesh->Load(rkStream, rkStream.CreateLink(pkMesh));
        return pkMesh;
    }

    BenchMesh() = default;

    BenchMesh(int iVertices, int iTriangles)
    {
        // Positions and normals take three floats for each vertex, texture coordinates two.
        for (int i = 0; i < 3 * iVertices; ++i)
        {
            m_kVertices.Append(static_cast<float>(i) * 0.25f);
            m_kNormals.Append(static_cast<float>(i % 3));
        }
        for (int i = 0; i < 2 * iVertices; ++i)
            m_kUVs.Append(static_cast<float>(i) / 1024.0f);
        // The remainder keeps each index within 0 to iVertices - 1, so iVertices must be above
        // zero when there are triangles.
        for (int i = 0; i < 3 * iTriangles; ++i)
            m_kIndices.Append(std::rand() % iVertices);
    }

    const Wm3::Rtti& GetType() const override { return TYPE; }

    void Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink) override
    {
        // The base part comes first and the arrays follow in the order Save writes them; any other
        // order would misread the counts.
        Object::Load(rkStream, pkLink);
        ReadArray(rkStream, m_kVertices);
        ReadArray(rkStream, m_kNormals);
        ReadArray(rkStream, m_kUVs);
        ReadArray(rkStream, m_kIndices);
    }

    void Save(Wm3::Stream& rkStream) const override
    {
        Object::Save(rkStream);
        WriteArray(rkStream, m_kVertices);
        WriteArray(rkStream, m_kNormals);
        WriteArray(rkStream, m_kUVs);
        WriteArray(rkStream, m_kIndices);
    }

    int GetDiskUsed() const override
    {
        // Every element is a four-byte float or int. With 5 vertices and 10 triangles the arrays
        // hold 15 + 15 + 10 + 30 = 70 elements, so 16 + 280 = 296 bytes on top of the base part.
        return Object::GetDiskUsed() + 16 +
               4 * (m_kVertices.GetQuantity() + m_kNormals.GetQuantity() + m_kUVs.GetQuantity() +
                    m_kIndices.GetQuantity());
    }

private:
    Wm3::TArray<float> m_kVertices, m_kNormals, m_kUVs;
    Wm3::TArray<int> m_kIndices;
};

const Wm3::Rtti BenchMesh::TYPE("Bench.Mesh", &Wm3::Object::TYPE);

// A stream holding the meshes as its top-level objects.
void FillStream(Wm3::Stream& rkStream, int iObjects)
{
    Wm3::Object::AddFactory(BenchMesh::TYPE.GetName(), BenchMesh::Factory);
    // The totals are split by integer division: 10,000 objects get 5 vertices and 10 triangles
    // each. A count that doesn't divide both totals would shrink the stream.
    for (int i = 0; i < iObjects; ++i)
        rkStream.Insert(new BenchMesh(kVertices / iObjects, kTriangles / iObjects));
}

void StreamSave(benchmark::State& rkState)
{
    Wm3::Stream kStream;
    FillStream(kStream, static_cast<int>(rkState.range(0)));
    Wm3::TArray<unsigned char> kBytes;
    for (auto _ : rkState)
    {
        if (!kStream.Save(kBytes))
            rkState.SkipWithError(kStream.GetLastError());
        benchmark::DoNotOptimize(kBytes.GetArray());
    }
    rkState.SetBytesProcessed(static_cast<int64_t>(rkState.iterations()) * kBytes.GetQuantity());
}

void StreamLoad(benchmark::State& rkState)
{
    Wm3::TArray<unsigned char> kBytes;
    {
        Wm3::Stream kStream;
        // This also registers the BenchMesh factory that the timed loads below depend on.
        FillStream(kStream, static_cast<int>(rkState.range(0)));
        kStream.Save(kBytes);
    }
    for (auto _ : rkState)
    {
        Wm3::Stream kStream;
        if (!kStream.Load(kBytes.GetArray(), kBytes.GetQuantity()))
            rkState.SkipWithError(kStream.GetLastError());
        benchmark::DoNotOptimize(kStream.GetObjectAt(0));
    }
    rkState.SetBytesProcessed(static_cast<int64_t>(rkState.iterations()) * kBytes.GetQuantity());
}

}  // namespace

// The argument is the object count that range(0) hands to FillStream.
BENCHMARK(StreamSave)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(StreamLoad)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
