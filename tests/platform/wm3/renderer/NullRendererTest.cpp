/*
 * Checks what the null renderer records when a small scene is drawn or bound. The fixture builds
 * one tree with some parts force-culled; drawing must skip these and work only between BeginScene
 * and EndScene, while binding must reach them as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/wm3/renderer/NullRenderer.h"
#include "platform/wm3/scene/Camera.h"
#include "platform/wm3/scene/LineBatch.h"
#include "platform/wm3/scene/Node.h"
#include "platform/wm3/scene/TriMesh.h"

using Wm3::Geometry;
using Wm3::Node;
using Wm3::Pointer;

namespace {

// root: a, inner (b hidden, c), hidden node (d), camera.
class Drawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_spkRoot = new Node;
        Pointer<Node> spkInner = new Node, spkHidden = new Node;
        m_spkRoot->AttachChild(m_spkA);
        m_spkRoot->AttachChild(spkInner);
        m_spkRoot->AttachChild(spkHidden);
        m_spkRoot->AttachChild(m_spkCamera);
        spkInner->AttachChild(m_spkB);
        spkInner->AttachChild(m_spkC);
        spkHidden->AttachChild(m_spkD);
        // The two ways to be hidden: b is culled itself, while d is culled only through its parent
        // node.
        m_spkB->ForceCull = true;
        spkHidden->ForceCull = true;
    }

    Pointer<Node> m_spkRoot;
    Pointer<Geometry> m_spkA = new Wm3::TriMesh, m_spkB = new Wm3::TriMesh, m_spkC = new Wm3::LineBatch,
                      m_spkD = new Wm3::TriMesh;
    Pointer<Wm3::Camera> m_spkCamera = new Wm3::Camera;
    Wm3::NullRenderer m_kRenderer;
};

}  // namespace

TEST_F(Drawing, DrawsEveryGeometryNotForceCulledInSlotOrderWithinAFrame)
{
    ASSERT_TRUE(m_kRenderer.BeginScene(m_spkCamera));
    EXPECT_EQ(m_kRenderer.GetCamera(), m_spkCamera);
    m_kRenderer.DrawScene(m_spkRoot);
    m_kRenderer.EndScene();
    // b and d are culled and the camera is no geometry, which leaves a and then c, in the order of
    // the child slots.
    EXPECT_EQ(m_kRenderer.GetDrawn(), (std::vector<const Geometry*>{m_spkA, m_spkC}));
    EXPECT_EQ(m_kRenderer.GetFrameQuantity(), 1);
    EXPECT_EQ(m_kRenderer.GetCamera(), nullptr);

    // Outside a frame nothing is drawn; a frame without a camera never begins.
    m_kRenderer.DrawScene(m_spkRoot);
    // Still the two from the finished frame: EndScene keeps the list for reading.
    EXPECT_EQ(m_kRenderer.GetDrawn().size(), 2u);
    EXPECT_FALSE(m_kRenderer.BeginScene(nullptr));
    // No frame was begun, so this call must not raise the frame count.
    m_kRenderer.EndScene();
    EXPECT_EQ(m_kRenderer.GetFrameQuantity(), 1);

    m_spkRoot->ForceCull = true;
    ASSERT_TRUE(m_kRenderer.BeginScene(m_spkCamera));
    m_kRenderer.DrawScene(m_spkRoot);
    m_kRenderer.EndScene();
    // An empty list shows both that culling the root hides everything and that a new frame drops
    // the previous list.
    EXPECT_TRUE(m_kRenderer.GetDrawn().empty());
}

TEST_F(Drawing, BindingReachesEveryGeometryCulledOrNot)
{
    m_spkRoot->Bind(&m_kRenderer, nullptr);
    // All four geometries count, b and d included.
    EXPECT_EQ(m_kRenderer.GetBindQuantity(), 4);
    m_spkRoot->Bind(nullptr, nullptr);
    // Binding to a null renderer leaves the count as it was.
    EXPECT_EQ(m_kRenderer.GetBindQuantity(), 4);
    EXPECT_EQ(m_kRenderer.GetType(), 1);
    EXPECT_TRUE(m_kRenderer.IsLoadingFinished());
}
