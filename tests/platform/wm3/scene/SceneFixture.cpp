/*
 * Builds a small scene graph and a free-standing curve for tests to save, load and copy. The
 * constructor makes the objects first, then links them into a tree with shared lights and states,
 * hangs controllers on three spatials and sets the transforms. One update of the root closes the
 * tree's setup, since it needs the links, controllers and transforms in place. The curve is not
 * reachable from the root, so it is a top-level object of its own.
 */
#include "tests/platform/wm3/scene/SceneFixture.h"

using Wm3::Matrix3;
using Wm3::Pointer;
using Wm3::Vector3;

namespace {

using Vec = Vector3<float>;

template <class T>
Pointer<T> Named(T* pkObject, const char* acName)
{
    pkObject->SetName(acName);
    return pkObject;
}

}  // namespace

SceneFixture::SceneFixture()
{
    RegisterSceneTestFactories();
    Root = Named(new Wm3::Node(2, 1), "root");
    Group = Named(new Wm3::Node, "group");
    Placed = Named(new Wm3::Node, "placed");
    Ground = Named(new Wm3::TriMesh({Vec(0, 0, 0), Vec(10, 0, 0), Vec(10, 0, 10), Vec(0, 0, 10)}, {0, 1, 2, 0, 2, 3}),
                   "ground");
    Ground->SetNormals({Vec(0, 1, 0), Vec(0, 1, 0), Vec(0, 1, 0), Vec(0, 1, 0)});
    Rock = Named(new Wm3::TriMesh({Vec(0, 0, 0), Vec(1, 0, 0), Vec(0, 1, 0)}, {0, 1, 2}), "rock");
    Debug = Named(new Wm3::LineBatch, "debug");
    Debug->AddLine(Vec(0, 0, 0), Vec(1, 1, 1), Wm3::ColorRGB(1, 0, 0));
    Debug->AddLine(Vec(0, 0, 0), Vec(0, -1, 0), Wm3::ColorRGB(0, 0, 1));
    View = Named(new Wm3::PerspectiveCamera, "view");
    View->SetFrustum(-0.55f, 0.55f, -0.4125f, 0.4125f, 1.0f, 1000.0f);
    View->SetLocation(Vec(0, 2.5f, 5));
    View->SetAxes(Vec(1, 0, 0), Vec(0, 1, 0), Vec(0, 0, -1));

    Sun = Named(new Wm3::Light(Wm3::Light::LT_DIRECTIONAL), "sun");
    Sun->Ambient = Wm3::ColorRGBA(0.6f, 0.5f, 0.5f, 1);
    Sun->Direction = Vec(0.5f, -1, -1);
    Paint = Named(new Wm3::MaterialState, "paint");
    Paint->Shininess = 20;
    Pointer<Wm3::FogState> spkFog = Named(new Wm3::FogState, "fog");
    spkFog->Enabled = true;
    spkFog->DensityFunction = Wm3::FogState::DF_EXP;
    Pointer<Wm3::ZBufferState> spkDepth = Named(new Wm3::ZBufferState, "depth");
    spkDepth->Writable = false;
    Pointer<Wm3::AlphaState> spkBlend = Named(new Wm3::AlphaState, "blend");
    spkBlend->BlendEnabled = true;

    Root->AttachChild(Ground);
    // This unnamed node only fills slot 1 until DetachChildAt(1) below empties it. The children
    // attached after it keep slots 2 to 4, which leaves the root with a null slot in the middle.
    Root->AttachChild(new Wm3::Node);
    Root->AttachChild(Group);
    Root->AttachChild(View);
    Root->AttachChild(Placed);
    Root->DetachChildAt(1);
    Group->AttachChild(Rock);
    Group->AttachChild(Debug);

    Root->SetLight(Sun);
    Group->SetLight(Sun);
    Group->SetGlobalState(spkFog);
    Ground->SetGlobalState(Paint);
    Rock->SetGlobalState(Paint);
    Rock->SetGlobalState(spkBlend);
    Rock->SetGlobalState(spkDepth);

    Spin = new TestController("spin", 7);
    Spin->SetActive(false);
    Group->SetController(Spin);
    Wobble = new TestController("wobble", -3);
    Rock->SetController(Wobble);
    Follow = new TestController("follow", 1);
    View->SetController(Follow);

    Root->Local.SetTranslate(Vec(1, 2, 3));
    Group->Local.SetRotate(Matrix3<float>(0, 0, 1, 0, 1, 0, -1, 0, 0));
    Rock->Local.SetUniformScale(0.25f);
    // The world transform is written by hand, so WorldIsCurrent has to be set before UpdateGS
    // runs; without it the update would replace (-5, 6, 7) with a transform derived from the root.
    Placed->World.SetTranslate(Vec(-5, 6, 7));
    Placed->WorldIsCurrent = true;
    Placed->ForceCull = true;
    // Time 0 applies "wobble" and "follow" once; "spin" is inactive and stays at zero updates.
    Root->UpdateGS(0.0);

    Curve = Named(new Wm3::SegmentedCurvef(
                      new Wm3::BSplineCurve3f({Vec(0, 0, 0), Vec(30, 0, 0), Vec(30, 0, 40)}, 2, false, true), 2.0f),
                  "trackCurveShape");
}
