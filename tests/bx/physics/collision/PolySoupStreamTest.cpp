/*
 * Checks that a polygon soup survives a trip through the object stream and that malformed records
 * are refused with a telling error. Save and Load wrap one soup as the single top-level object of
 * a stream; OddSoup supplies values that a careless round trip would alter. SoupBody writes the
 * same record by hand, so the layout is pinned independently of the soup's own saving code, and
 * tests can spoil one field at a time. Materials, normals and triangle boxes are not expected from
 * a load: BindPolySoup has to run on the loaded soup first.
 */
#include "bx/physics/collision/PhysMaterial.h"
#include "bx/physics/collision/PolySoup.h"
#include "bx/physics/collision/RegisterFactories.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/object/Stream.h"
#include "tests/bx/physics/collision/CollisionTestSupport.h"
#include "tests/platform/wm3/object/StreamBytes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

const char* const kType = "Collision.PolySoup";

class PolySoupStream : public ::testing::Test
{
protected:
    // Runs before each test of the fixture, so registration is repeated within one process. It
    // comes before any Load, which has to create a soup from nothing but the type name in the
    // bytes.
    void SetUp() override { Collision::RegisterFactories(); }

    // Saves the soup alone and answers the bytes.
    static std::vector<unsigned char> Save(Collision::PolySoup* pkSoup)
    {
        Wm3::Stream kStream;
        kStream.Insert(pkSoup);
        Wm3::TArray<unsigned char> kBytes;
        // EXPECT is used because ASSERT returns void on failure and cannot stand in a function
        // with a result. After a failed save the caller still gets whatever bytes there are.
        EXPECT_TRUE(kStream.Save(kBytes)) << kStream.GetLastError();
        return ToVector(kBytes);
    }

    // Loads the bytes and answers the soup, or null with the error.
    static Wm3::Pointer<Collision::PolySoup> Load(const std::vector<unsigned char>& rkBytes, std::string& rkError)
    {
        Wm3::Stream kStream;
        // On failure the message is copied out before the local stream goes away. On success
        // rkError is left as it was, so callers start with an empty string.
        if (!kStream.Load(rkBytes.data(), static_cast<int>(rkBytes.size())))
        {
            rkError = kStream.GetLastError();
            return nullptr;
        }
        // The counted pointer is made before kStream is destroyed, so the soup outlives the stream
        // that loaded it. The cast is unchecked and relies on the first object being a soup, as it
        // is in the records built here.
        return static_cast<Collision::PolySoup*>(kStream.GetObjectAt(0));
    }
};

// A soup whose values the stream must carry bit for bit.
Wm3::Pointer<Collision::PolySoup> OddSoup()
{
    Wm3::Pointer<Collision::PolySoup> spkSoup = new Collision::PolySoup;
    spkSoup->SetName("track");
    // Negative zero, a denormal and the largest float: values that rounding, flushing to zero or a
    // detour through text could change without an ordinary comparison always showing it.
    spkSoup->AddVertex(Vector3f(-0.0f, 1e-45f, std::numeric_limits<float>::max()));
    spkSoup->AddVertex(Vector3f(0.1f, -3.5f, 1e30f));
    spkSoup->AddVertex(Vector3f(7, 8, -9));
    spkSoup->AddTriangle(0, 1, 2, 1);
    // A triangle with a repeated corner and a negative material index, then one whose index lies
    // far past the three names. The soup stores such indices as given; they get a meaning only
    // when it is bound.
    spkSoup->AddTriangle(2, 2, 0, -5);
    spkSoup->AddTriangle(1, 0, 2, 700);
    spkSoup->AddMaterialName("physWall");
    spkSoup->AddMaterialName("");
    spkSoup->AddMaterialName("name with spaces and \xe4");
    spkSoup->AddBox(Collision::BoundingBox{Vector3f(-0.0f, -1, -2), Vector3f(3, 4, 5e-40f)});
    // The minimum lies above the maximum here. Both corners must come back as they were, without
    // being sorted.
    spkSoup->AddBox(Collision::BoundingBox{Vector3f(9, 9, 9), Vector3f(-9, -9, -9)});
    return spkSoup;
}

// Compares memory instead of using ==, which would take -0.0 for 0.0 and would call a NaN
// different from itself.
bool SameBits(const Vector3f& rkFirst, const Vector3f& rkSecond)
{
    return std::memcmp(&rkFirst, &rkSecond, sizeof(Vector3f)) == 0;
}

TEST_F(PolySoupStream, SaveAndLoadGiveBackEveryListBitForBit)
{
    Wm3::Pointer<Collision::PolySoup> spkSoup = OddSoup();
    const std::vector<unsigned char> kBytes = Save(spkSoup);
    // Header (16 + 4 for the one top-level id), type name, record length.
    EXPECT_EQ(static_cast<int>(kBytes.size()), 20 + 4 + 18 + 4 + spkSoup->GetDiskUsed());

    std::string kError;
    Wm3::Pointer<Collision::PolySoup> spkLoaded = Load(kBytes, kError);
    ASSERT_TRUE(spkLoaded) << kError;
    EXPECT_EQ(std::string(spkLoaded->GetName()), "track");
    ASSERT_EQ(spkLoaded->GetVertexQuantity(), spkSoup->GetVertexQuantity());
    for (int i = 0; i < spkSoup->GetVertexQuantity(); ++i)
        EXPECT_TRUE(SameBits(spkLoaded->GetVertices()[i], spkSoup->GetVertices()[i])) << "vertex " << i;
    ASSERT_EQ(spkLoaded->GetTriangleQuantity(), spkSoup->GetTriangleQuantity());
    for (int t = 0; t < spkSoup->GetTriangleQuantity(); ++t)
    {
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(spkLoaded->GetTriangle(t).m_auiIndex[k], spkSoup->GetTriangle(t).m_auiIndex[k]);
        // The material is a pointer into this process's table, so it is not stored; it stays null
        // until binding.
        EXPECT_EQ(spkLoaded->GetTriangle(t).m_pkMaterial, nullptr);
    }
    ASSERT_EQ(spkLoaded->GetMaterialNames().GetQuantity(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(spkLoaded->GetMaterialNames()[i], spkSoup->GetMaterialNames()[i]);
    // The indices 1, -5 and 700 have to return unchanged, including the two that name no entry of
    // the list.
    ASSERT_EQ(spkLoaded->GetMaterialIndices().GetQuantity(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(spkLoaded->GetMaterialIndices()[i], spkSoup->GetMaterialIndices()[i]);
    ASSERT_EQ(spkLoaded->GetBoxes().GetQuantity(), 2);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(SameBits(spkLoaded->GetBoxes()[i].m_kMin, spkSoup->GetBoxes()[i].m_kMin));
        EXPECT_TRUE(SameBits(spkLoaded->GetBoxes()[i].m_kMax, spkSoup->GetBoxes()[i].m_kMax));
    }
    // Saving the loaded soup must give the same bytes, which also covers stored data that the
    // comparisons above do not look at.
    EXPECT_EQ(Save(spkLoaded), kBytes);

    // Binding recomputes what the stream leaves out.
    ASSERT_TRUE(PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), spkLoaded));
    ASSERT_TRUE(PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), spkSoup));
    for (int t = 0; t < spkSoup->GetTriangleQuantity(); ++t)
    {
        EXPECT_TRUE(SameBits(spkLoaded->GetTriangle(t).m_kNormal, spkSoup->GetTriangle(t).m_kNormal));
        EXPECT_TRUE(SameBits(spkLoaded->GetTriangle(t).m_kBox.m_kMin, spkSoup->GetTriangle(t).m_kBox.m_kMin));
        EXPECT_EQ(spkLoaded->GetTriangle(t).m_pkMaterial, spkSoup->GetTriangle(t).m_pkMaterial);
    }
}

TEST_F(PolySoupStream, AnEmptySoupLoadsBindsAndFilesNothing)
{
    Wm3::Pointer<Collision::PolySoup> spkSoup = new Collision::PolySoup;
    const std::vector<unsigned char> kBytes = Save(spkSoup);
    // 4 bytes for the length of the soup's own name, which is not set, and 20 for five list counts
    // of 4 bytes each: vertices, triangles, material names, material indices and boxes.
    EXPECT_EQ(spkSoup->GetDiskUsed(), 4 + 20);
    std::string kError;
    Wm3::Pointer<Collision::PolySoup> spkLoaded = Load(kBytes, kError);
    ASSERT_TRUE(spkLoaded) << kError;
    EXPECT_EQ(spkLoaded->GetVertexQuantity() + spkLoaded->GetTriangleQuantity(), 0);
    EXPECT_TRUE(PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), spkLoaded));

    // Filed in a grid built from other bounds, it leaves every cell empty.
    Collision::Grid2DBuild kBuild;
    kBuild.SetCellSize(5.0f);
    kBuild.SetSubdivision(2);
    Wm3::TArray<Collision::BoundingBox> kBoxes;
    // The soup has no boxes of its own to give the grid an extent, so one from (0, 0) to (10, 10)
    // is supplied. The bounds have to be set before BuildSpatial.
    kBoxes.Append(Collision::BoundingBox{Vector3f(0, 0, 0), Vector3f(10, 0, 10)});
    kBuild.SetBounds(kBoxes);
    Collision::System kWorld;
    ASSERT_TRUE(kWorld.BuildSpatial(kBuild));
    EXPECT_TRUE(kWorld.AddStatic(spkLoaded));
    Collision::RaySegmentInfo kInfo;
    // The segment runs down through the middle of the bounds with all mask bits set, so neither
    // its position nor the mask explains the missing hit.
    EXPECT_FALSE(kWorld.SegmentQuery(kInfo, Vector3f(5, 5, 5), Vector3f(5, -5, 5), 0xffffffffu));
}

// The body of a soup record, field by field.
struct SoupBody
{
    std::vector<std::array<float, 3>> vertices{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    std::vector<std::array<std::uint32_t, 3>> triangles{{0, 1, 2}};
    std::vector<std::string> names{"physTrack"};
    std::vector<std::int32_t> indices{0};
    std::vector<std::array<float, 6>> boxes{{0, 0, 0, 1, 0, 1}};

    // Writes the soup's name, then the five lists in the order the loader reads them, each behind
    // its count. Counts come from the lists and therefore always agree with them; a false count
    // has to be written by hand, as WithCount does below.
    StreamBytes Bytes() const
    {
        StreamBytes kBody;
        kBody.Text("soup").U32(static_cast<std::uint32_t>(vertices.size()));
        for (const auto& rkVertex : vertices)
            kBody.F32(rkVertex[0]).F32(rkVertex[1]).F32(rkVertex[2]);
        kBody.U32(static_cast<std::uint32_t>(triangles.size()));
        for (const auto& rkTriangle : triangles)
            kBody.U32(rkTriangle[0]).U32(rkTriangle[1]).U32(rkTriangle[2]);
        kBody.U32(static_cast<std::uint32_t>(names.size()));
        for (const std::string& rkName : names)
            kBody.Text(rkName);
        kBody.U32(static_cast<std::uint32_t>(indices.size()));
        for (const std::int32_t iIndex : indices)
            kBody.I32(iIndex);
        kBody.U32(static_cast<std::uint32_t>(boxes.size()));
        for (const auto& rkBox : boxes)
        {
            for (const float fValue : rkBox)
                kBody.F32(fValue);
        }
        return kBody;
    }

    std::vector<unsigned char> Stream() const { return StreamBytes::Header(1, {1}).Record(kType, Bytes()).Get(); }
};

TEST_F(PolySoupStream, HandBuiltRecordsLoadAsTheLayoutSays)
{
    SoupBody kBody;
    // The index list may be shorter than the triangle list. Binding then treats the triangle like
    // one with an unknown name and gives it table entry 0.
    kBody.indices.clear();  // a triangle without a material index
    std::string kError;
    Wm3::Pointer<Collision::PolySoup> spkSoup = Load(kBody.Stream(), kError);
    ASSERT_TRUE(spkSoup) << kError;
    EXPECT_EQ(spkSoup->GetTriangle(0).m_auiIndex[1], 1u);
    EXPECT_EQ(spkSoup->GetBoxes()[0].m_kMax, Vector3f(1, 0, 1));
    ASSERT_TRUE(PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), spkSoup));
    EXPECT_EQ(spkSoup->GetTriangle(0).m_pkMaterial, &PhysMaterial::GetTable()[0]);
}

TEST_F(PolySoupStream, HostileRecordsAreRefusedWithTheirFault)
{
    // The largest positive 32-bit int: it does not turn negative when converted, so a test for
    // negative counts alone would let it pass.
    constexpr std::uint32_t kHuge = 0x7fffffff;
    const float kNaN = std::nanf("");
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* error;
    };
    // Starts from a valid body, applies one change and wraps the result. The parameter is auto so
    // that lambdas with and without captures both fit.
    auto Edited = [](auto oEdit) {
        SoupBody kBody;
        oEdit(kBody);
        return kBody.Stream();
    };
    auto WithCount = [](int iField, std::uint32_t uiCount) {
        // The record with the count of field iField (0 vertices .. 4 boxes)
        // replaced and the lists after it left out.
        SoupBody kBody;
        StreamBytes kBytes;
        kBytes.Text("soup");
        if (iField == 0)
            return StreamBytes::Header(1, {1}).Record(kType, kBytes.U32(uiCount)).Get();
        // Three vertices as nine floats, so that a later field is reached through a valid vertex
        // list. The lists between it and the tested field get a count of 0.
        kBytes.U32(3).F32(0).F32(0).F32(0).F32(0).F32(0).F32(1).F32(1).F32(0).F32(0);
        if (iField == 1)
            return StreamBytes::Header(1, {1}).Record(kType, kBytes.U32(uiCount)).Get();
        kBytes.U32(0);
        if (iField == 2)
            return StreamBytes::Header(1, {1}).Record(kType, kBytes.U32(uiCount)).Get();
        kBytes.U32(0);
        if (iField == 3)
            return StreamBytes::Header(1, {1}).Record(kType, kBytes.U32(uiCount)).Get();
        kBytes.U32(0);
        return StreamBytes::Header(1, {1}).Record(kType, kBytes.U32(uiCount)).Get();
    };
    // The error column is a part of the expected message. Vertex index 3 with 3 vertices is the
    // smallest index out of range. A box takes six floats, so 2 boxes need 48 bytes where none
    // follow. The NUL case passes the length 9 because a string built from the literal alone would
    // end after "phys".
    const std::vector<Case> kCases = {
        {"a vertex count past the record", WithCount(0, kHuge), "count of 2147483647"},
        {"a triangle count past the record", WithCount(1, kHuge), "count of 2147483647"},
        {"a name count past the record", WithCount(2, 1000), "count of 1000"},
        {"an index count past the record", WithCount(3, 0xffffffffu), "count of 4294967295"},
        {"a box count past the record", WithCount(4, 2), "count of 2"},
        {"a vertex index past the vertices", Edited([](SoupBody& b) { b.triangles[0][2] = 3; }),
         "triangle 0 names vertex 3, the soup has 3 vertices"},
        {"a huge vertex index", Edited([](SoupBody& b) { b.triangles[0][0] = 0xffffffffu; }), "names vertex"},
        {"indices without vertices", Edited([](SoupBody& b) { b.vertices.clear(); }), "the soup has 0 vertices"},
        {"a NaN vertex", Edited([&](SoupBody& b) { b.vertices[1][1] = kNaN; }), "vertex 1 of 3 is not finite"},
        {"an infinite vertex", Edited([](SoupBody& b) { b.vertices[2][0] = -INFINITY; }), "not finite"},
        {"a NaN box", Edited([&](SoupBody& b) { b.boxes[0][4] = kNaN; }), "box 0 of 1 is not finite"},
        {"an infinite box", Edited([](SoupBody& b) { b.boxes[0][0] = INFINITY; }), "not finite"},
        {"a name holding a NUL", Edited([](SoupBody& b) { b.names[0] = std::string("phys\0Wall", 9); }),
         "holds a NUL"},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.what);
        std::string kError;
        EXPECT_FALSE(Load(rkCase.bytes, kError));
        // Checking the text shows that the record failed for the intended reason and not for an
        // earlier one.
        EXPECT_NE(kError.find(rkCase.error), std::string::npos) << kError;
    }
}

TEST_F(PolySoupStream, EveryTruncationAndEveryExtraByteIsRefused)
{
    const StreamBytes kBody = SoupBody().Bytes();
    // Cuts run from an empty body to one byte short of the whole. A cut that falls exactly between
    // two lists must fail too, since the next count is then absent.
    for (int iSize = 0; iSize < kBody.Size(); ++iSize)
    {
        StreamBytes kCut;
        kCut.Raw(std::string(kBody.Get().begin(), kBody.Get().begin() + iSize));
        std::string kError;
        EXPECT_FALSE(Load(StreamBytes::Header(1, {1}).Record(kType, kCut).Get(), kError)) << "cut at " << iSize;
        EXPECT_FALSE(kError.empty());
    }
    std::string kError;
    // The byte goes onto a copy because kBody is const. All lists are complete here, so the
    // refusal comes from the demand that a record be read to its end.
    EXPECT_FALSE(Load(StreamBytes::Header(1, {1}).Record(kType, StreamBytes(kBody).Byte(0)).Get(), kError));
    EXPECT_NE(kError.find("left unread"), std::string::npos) << kError;
}

}  // namespace
