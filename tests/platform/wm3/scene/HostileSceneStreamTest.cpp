/*
 * Builds one valid scene, saves it, and then damages a fresh copy of the bytes in one place per
 * case, expecting the load to fail for the stated reason and to leave the stream empty. To hit the
 * right field, the fixture indexes the saved records by object name and computes each offset by
 * walking the counts stored ahead of it. The offset helpers therefore repeat the stream's layout
 * and must change along with it. A last test builds long chains of nodes to check the depth limit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/wm3/scene/AlphaState.h"
#include "platform/wm3/scene/FogState.h"
#include "platform/wm3/scene/Light.h"
#include "platform/wm3/scene/LineBatch.h"
#include "platform/wm3/scene/MaterialState.h"
#include "platform/wm3/scene/Node.h"
#include "platform/wm3/scene/SegmentedCurve.h"
#include "platform/wm3/scene/TriMesh.h"
#include "tests/platform/wm3/scene/SceneTestSupport.h"

using Wm3::Node;
using Wm3::Pointer;
using Wm3::Vector3;

namespace {

using Vec = Vector3<float>;

// Returns the object with its own type so that a new object can be named inside the expression
// that creates it. The names matter: the offsets and link numbers below are looked up by them.
template <class T>
T* Named(T* pkObject, const char* acName)
{
    pkObject->SetName(acName);
    return pkObject;
}

// root (light "sun", controller "c1")
//   "a" node (controller "c2", states "m" material and "al" alpha)
//     "x" mesh (three vertices with normals, one triangle)
//   "b" node
//     "y" line batch (one line)
// and the top-level "curve" on the curve "spline", and the fog state "fog".
struct HostileScene
{
    HostileScene()
    {
        RegisterSceneTestFactories();
        Root = Named(new Node, "root");
        Node* pkA = Named(new Node, "a");
        Node* pkB = Named(new Node, "b");
        Wm3::TriMesh* pkX = Named(new Wm3::TriMesh({Vec(0, 0, 0), Vec(1, 0, 0), Vec(0, 1, 0)}, {0, 1, 2}), "x");
        // One normal per vertex, so that a case can break the match between the two counts.
        pkX->SetNormals({Vec(0, 0, 1), Vec(0, 0, 1), Vec(0, 0, 1)});
        Wm3::LineBatch* pkY = Named(new Wm3::LineBatch, "y");
        pkY->AddLine(Vec(0, 0, 0), Vec(1, 0, 0), Wm3::ColorRGB(1, 1, 1));
        Root->AttachChild(pkA);
        Root->AttachChild(pkB);
        pkA->AttachChild(pkX);
        pkB->AttachChild(pkY);
        Root->SetLight(Named(new Wm3::Light(Wm3::Light::LT_DIRECTIONAL), "sun"));
        Root->SetController(new TestController("c1"));
        pkA->SetController(new TestController("c2"));
        pkA->SetGlobalState(Named(new Wm3::MaterialState, "m"));
        pkA->SetGlobalState(Named(new Wm3::AlphaState, "al"));
        Wm3::BSplineCurve3f* pkSpline =
            Named(new Wm3::BSplineCurve3f({Vec(0, 0, 0), Vec(5, 0, 0)}, 1, false, true), "spline");
        Curve = Named(new Wm3::SegmentedCurvef(pkSpline, 1.0f), "curve");
        Fog = Named(new Wm3::FogState, "fog");
        // The curve and the fog state hang on nothing in the tree, so they are saved as top-level
        // objects of their own. The spline needs no entry, since the curve links to it.
        Bytes = SaveBytes({Root, Curve, Fog});
        Records = ParseRecords(Bytes);
        for (size_t i = 0; i < Records.size(); ++i)
        {
            // A record's body opens with the name: a four-byte length, then the characters without
            // a terminator being relied on. A second object of the same name would replace the
            // first in the map, so the names have to be distinct.
            const std::uint32_t uiLength = GetU32(Bytes, Records[i].BodyAt);
            ByName[std::string(reinterpret_cast<const char*>(Bytes.data()) + Records[i].BodyAt + 4, uiLength)] = i;
        }
    }

    const RecordView& Record(const char* acName) const { return Records[ByName.at(acName)]; }
    // Links between records are numbered from 1 in record order, which leaves 0 for a null link.
    // The first record has the number 1.
    std::uint32_t Id(const char* acName) const { return static_cast<std::uint32_t>(ByName.at(acName)) + 1; }

    // Where the Object part ends (after the name).
    size_t ObjectEnd(const char* acName) const
    {
        const RecordView& rkRecord = Record(acName);
        return rkRecord.BodyAt + 4 + GetU32(Bytes, rkRecord.BodyAt);
    }
    // The controllers follow the name as a four-byte count and then four bytes per link, so link 1
    // is 8 bytes past the name's end.
    size_t ControllerLinkAt(const char* acName, int i) const { return ObjectEnd(acName) + 4 + 4 * i; }
    // The global-state count, after the controllers, transformations and flags.
    size_t StateCountAt(const char* acName) const
    {
        const size_t uiControllers = ObjectEnd(acName);
        // After the controller links come two transformations of 52 bytes and two flag bytes. For
        // "a", with one controller, the count lies 4 + 4 + 104 + 2 = 114 bytes after the name.
        return uiControllers + 4 + 4 * GetU32(Bytes, uiControllers) + 2 * 52 + 2;
    }
    size_t StateLinkAt(const char* acName, int i) const { return StateCountAt(acName) + 4 + 4 * i; }
    size_t LightCountAt(const char* acName) const
    {
        // Skips the state count and its links: "a" has two states, so its light count is 12 bytes
        // further on.
        return StateCountAt(acName) + 4 + 4 * GetU32(Bytes, StateCountAt(acName));
    }
    size_t LightLinkAt(const char* acName, int i) const { return LightCountAt(acName) + 4 + 4 * i; }
    // The effect link follows the lights.
    size_t EffectLinkAt(const char* acName) const
    {
        return LightCountAt(acName) + 4 + 4 * GetU32(Bytes, LightCountAt(acName));
    }
    // From here on the layout depends on the class: a node goes on with its slot count and child
    // links, a mesh or line batch with its vertices.
    size_t SpatialEnd(const char* acName) const { return EffectLinkAt(acName) + 4; }
    // Geometry arrays: vertices, then normals (12 bytes each), then the
    // class's own array.
    size_t NormalCountAt(const char* acName) const
    {
        // For "x", 3 vertices take 4 + 36 bytes, so the normal count lies 40 bytes after the
        // shared part.
        return SpatialEnd(acName) + 4 + 12 * GetU32(Bytes, SpatialEnd(acName));
    }
    size_t OwnArrayAt(const char* acName) const
    {
        // This leads to the count of the indices in a mesh and of the segments in a line batch.
        // The normal count is read, not assumed, so an object without normals works too.
        return NormalCountAt(acName) + 4 + 12 * GetU32(Bytes, NormalCountAt(acName));
    }

    Pointer<Node> Root;
    Pointer<Wm3::SegmentedCurvef> Curve;
    Pointer<Wm3::FogState> Fog;
    std::vector<unsigned char> Bytes;
    std::vector<RecordView> Records;
    std::map<std::string, size_t> ByName;
};

struct HostileCase
{
    const char* Name;
    // Gets the untouched scene for its offsets and a separate copy of the bytes to change. Since
    // the offsets are computed from the scene's own bytes, they stay right while the copy is being
    // edited.
    std::function<void(const HostileScene&, std::vector<unsigned char>&)> Mutate;
    const char* Reason;  // a part of the error text
};

// Matching a part of the message makes sure the load failed for the intended reason and not at
// some earlier check. The last two lines require that a failed load leaves no objects behind.
void ExpectRefused(const std::vector<unsigned char>& rkBytes, const char* acReason)
{
    Wm3::Stream kStream;
    EXPECT_FALSE(kStream.Load(rkBytes.data(), static_cast<int>(rkBytes.size())));
    EXPECT_NE(std::strstr(kStream.GetLastError(), acReason), nullptr) << kStream.GetLastError();
    EXPECT_EQ(kStream.GetObjectCount(), 0);
    EXPECT_EQ(kStream.GetOrderedQuantity(), 0);
}

void SetFloat(std::vector<unsigned char>& rkBytes, size_t uiAt, float fValue)
{
    std::uint32_t uiBits = 0;
    // Copies the bit pattern, because a cast would convert the value: 1.0f has to become
    // 0x3F800000, not 1.
    std::memcpy(&uiBits, &fValue, 4);
    SetU32(rkBytes, uiAt, uiBits);
}

}  // namespace

TEST(HostileSceneStream, RefusesStreamsWhoseScenesCannotBe)
{
    using S = HostileScene;
    using B = std::vector<unsigned char>;
    // Most cases overwrite one link or count. The single slot of "b" holds "y", so pointing it at
    // "x" gives "x" two parents, and pointing it at "root" closes a circle. The count 0x40000000
    // is worth noting: times four bytes it is 2 to the power 32, which wraps to 0 in 32 bits, so a
    // size check has to avoid that product. The third index of "x" lies 4 + 8 bytes into its
    // array, and 0xFFFFFFFF reads as -1.
    const std::vector<HostileCase> kCases = {
        {"a child listed by two nodes", [](const S& k, B& b) { SetU32(b, k.SpatialEnd("b") + 4, k.Id("x")); },
         "listed as a child twice"},
        {"a node listing its ancestor", [](const S& k, B& b) { SetU32(b, k.SpatialEnd("b") + 4, k.Id("root")); },
         "itself or one of its ancestors"},
        {"a node listing itself", [](const S& k, B& b) { SetU32(b, k.SpatialEnd("b") + 4, k.Id("b")); },
         "itself or one of its ancestors"},
        {"a child link to a light", [](const S& k, B& b) { SetU32(b, k.SpatialEnd("b") + 4, k.Id("sun")); },
         "where a Wm3.Spatial belongs"},
        {"a slot count beyond the stream", [](const S& k, B& b) { SetU32(b, k.SpatialEnd("b"), 0x40000000); },
         "a count of 1073741824"},
        {"a controller listed twice", [](const S& k, B& b) { SetU32(b, k.ControllerLinkAt("a", 0), k.Id("c1")); },
         "listed twice"},
        {"a null controller", [](const S& k, B& b) { SetU32(b, k.ControllerLinkAt("a", 0), 0); }, "null controller"},
        {"a controller link to a node", [](const S& k, B& b) { SetU32(b, k.ControllerLinkAt("a", 0), k.Id("b")); },
         "where a Wm3.Controller belongs"},
        {"two global states of one type", [](const S& k, B& b) { SetU32(b, k.StateLinkAt("a", 1), k.Id("m")); },
         "two global states"},
        {"a null global state", [](const S& k, B& b) { SetU32(b, k.StateLinkAt("a", 0), 0); }, "null global state"},
        {"a state link to a light", [](const S& k, B& b) { SetU32(b, k.StateLinkAt("a", 0), k.Id("sun")); },
         "where a Wm3.GlobalState belongs"},
        {"a null light", [](const S& k, B& b) { SetU32(b, k.LightLinkAt("root", 0), 0); }, "null light"},
        {"a light link to a fog state", [](const S& k, B& b) { SetU32(b, k.LightLinkAt("root", 0), k.Id("fog")); },
         "where a Wm3.Light belongs"},
        {"an effect link to a light", [](const S& k, B& b) { SetU32(b, k.EffectLinkAt("a"), k.Id("sun")); },
         "where a Wm3.Effect belongs"},
        {"an index past the vertices", [](const S& k, B& b) { SetU32(b, k.OwnArrayAt("x") + 4 + 8, 99); },
         "index 2 is 99"},
        {"a negative index", [](const S& k, B& b) { SetU32(b, k.OwnArrayAt("x") + 4, 0xFFFFFFFFu); },
         "index 0 is -1"},
        {"indices that make no whole triangle",
         [](const S& k, B& b)
         {
             SetU32(b, k.OwnArrayAt("x"), 2);
             // Lowering the count alone would leave four stray bytes, and the record could be
             // refused for its length instead. Taking out one index as well keeps the bytes in
             // step with the count of 2.
             RemoveBytes(b, k.Record("x"), k.OwnArrayAt("x") + 4, 4);
         },
         "no whole number of triangles"},
        {"normals of another count than the vertices",
         [](const S& k, B& b)
         {
             SetU32(b, k.NormalCountAt("x"), 2);
             // One normal is 12 bytes, so the array stays well formed with two normals and
             // disagrees with the three vertices.
             RemoveBytes(b, k.Record("x"), k.NormalCountAt("x") + 4, 12);
         },
         "2 normals for 3 vertices"},
        {"a vertex count beyond the stream", [](const S& k, B& b) { SetU32(b, k.SpatialEnd("x"), 0x7FFFFFFF); },
         "a count of 2147483647"},
        {"line end points that do not pair up",
         [](const S& k, B& b)
         {
             SetU32(b, k.OwnArrayAt("y"), 0);
             // The batch's one segment has a colour of three floats. With the count at 0 and those
             // 12 bytes gone, two end points remain without a segment.
             RemoveBytes(b, k.Record("y"), k.OwnArrayAt("y") + 4, 12);
         },
         "2 end points for 0 segments"},
        {"an unknown light type", [](const S& k, B& b) { SetU32(b, k.ObjectEnd("sun"), 7); }, "unknown type 7"},
        {"an unknown fog density function", [](const S& k, B& b) { SetU32(b, k.ObjectEnd("fog") + 1 + 12 + 16, 9); },
         "density function 9"},
        {"a curve of degree 0", [](const S& k, B& b) { SetU32(b, k.ObjectEnd("spline"), 0); }, "degree"},
        {"a curve of more degrees than points", [](const S& k, B& b) { SetU32(b, k.ObjectEnd("spline"), 2); },
         "at least degree + 1"},
        {"a segmented curve without its curve", [](const S& k, B& b) { SetU32(b, k.ObjectEnd("curve"), 0); },
         "has no curve"},
        {"samples with a spacing of 0", [](const S& k, B& b) { SetFloat(b, k.ObjectEnd("curve") + 4, 0.0f); },
         "spacing 0"},
        {"samples with an endless length",
         [](const S& k, B& b) { SetFloat(b, k.ObjectEnd("curve") + 8, INFINITY); }, "length inf"},
    };

    const HostileScene kScene;
    {
        Wm3::Stream kStream;
        // The undamaged bytes have to load first. If they didn't, the refusals below would prove
        // nothing about the damage.
        ASSERT_TRUE(kStream.Load(kScene.Bytes.data(), static_cast<int>(kScene.Bytes.size()))) << kStream.GetLastError();
    }
    for (const HostileCase& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.Name);
        std::vector<unsigned char> kBytes = kScene.Bytes;
        rkCase.Mutate(kScene, kBytes);
        ExpectRefused(kBytes, rkCase.Reason);
    }
}

// Chains of nodes are followed recursively (registering, updating,
// releasing), so loading bounds their depth, whatever the record order.
TEST(HostileSceneStream, RefusesChainsOfNodesDeeperThanTheLimit)
{
    RegisterSceneTestFactories();
    for (const bool bDeepestFirst : {false, true})
    {
        // The limit itself must still load and one level more must not: 512 nodes in a chain pass,
        // 513 fail.
        for (const int iLevels : {Node::kMaxStreamDepth, Node::kMaxStreamDepth + 1})
        {
            SCOPED_TRACE(std::to_string(iLevels) + (bDeepestFirst ? " levels, deepest record first" : " levels"));
            std::vector<Pointer<Node>> kChain;
            for (int i = 0; i < iLevels; ++i)
            {
                kChain.push_back(new Node);
                // Each new node becomes the child of the one before, so the chain's front is the
                // root.
                if (i > 0)
                    kChain[static_cast<size_t>(i) - 1]->AttachChild(kChain.back());
            }
            std::vector<Wm3::Object*> kTopLevel;
            if (bDeepestFirst)
            {
                // Naming each node as top-level, from the last to the first, puts children ahead
                // of their parents in the stream. A depth counted while reading from the root down
                // would miss such a chain.
                for (auto kIter = kChain.rbegin(); kIter != kChain.rend(); ++kIter)
                    kTopLevel.push_back(*kIter);
            }
            else
            {
                // The root alone is enough here, since saving follows the child links.
                kTopLevel.push_back(kChain.front());
            }
            const std::vector<unsigned char> kBytes = SaveBytes(kTopLevel);
            Wm3::Stream kStream;
            const bool bLoaded = kStream.Load(kBytes.data(), static_cast<int>(kBytes.size()));
            EXPECT_EQ(bLoaded, iLevels <= Node::kMaxStreamDepth) << kStream.GetLastError();
            if (!bLoaded)
            {
                EXPECT_NE(std::strstr(kStream.GetLastError(), "deeper than 512 levels"), nullptr);
            }
        }
    }
}
