#pragma once

#include <vector>

#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/AlphaState.h"
#include "platform/wm3/scene/FogState.h"
#include "platform/wm3/scene/Light.h"
#include "platform/wm3/scene/LineBatch.h"
#include "platform/wm3/scene/MaterialState.h"
#include "platform/wm3/scene/Node.h"
#include "platform/wm3/scene/PerspectiveCamera.h"
#include "platform/wm3/scene/SegmentedCurve.h"
#include "platform/wm3/scene/TriMesh.h"
#include "platform/wm3/scene/ZBufferState.h"
#include "tests/platform/wm3/scene/SceneTestSupport.h"

// A scene with every scene class, shared references and back links:
//
//   root (light "sun")                         curve "trackCurveShape"
//     0 "ground" mesh  (material "paint")        -> its B-spline curve
//     1 hole
//     2 "group" node   (light "sun", controller "spin", fog)
//         0 "rock" mesh   (material "paint", alpha, z-buffer; controller "wobble")
//         1 "debug" lines
//     3 "view" camera  (controller "follow")
//     4 "placed" node  (world marked current, hidden)
struct SceneFixture
{
    SceneFixture();

    std::vector<Wm3::Object*> TopLevel() const { return {Root, Curve}; }

    Wm3::Pointer<Wm3::Node> Root, Group, Placed;
    Wm3::Pointer<Wm3::TriMesh> Ground, Rock;
    Wm3::Pointer<Wm3::LineBatch> Debug;
    Wm3::Pointer<Wm3::PerspectiveCamera> View;
    Wm3::Pointer<Wm3::Light> Sun;
    Wm3::Pointer<Wm3::MaterialState> Paint;
    Wm3::Pointer<TestController> Spin, Wobble, Follow;
    Wm3::Pointer<Wm3::SegmentedCurvef> Curve;
};
