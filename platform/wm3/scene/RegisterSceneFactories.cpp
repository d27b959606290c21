/*
 * Ties the type name of each streamable scene class to the function that makes such an object from
 * a stream.
 */
#include "platform/wm3/scene/RegisterSceneFactories.h"

#include "platform/wm3/scene/AlphaState.h"
#include "platform/wm3/scene/BSplineCurve3.h"
#include "platform/wm3/scene/Camera.h"
#include "platform/wm3/scene/CullState.h"
#include "platform/wm3/scene/Effect.h"
#include "platform/wm3/scene/FogState.h"
#include "platform/wm3/scene/Light.h"
#include "platform/wm3/scene/LineBatch.h"
#include "platform/wm3/scene/MaterialState.h"
#include "platform/wm3/scene/Node.h"
#include "platform/wm3/scene/PerspectiveCamera.h"
#include "platform/wm3/scene/SegmentedCurve.h"
#include "platform/wm3/scene/TriMesh.h"
#include "platform/wm3/scene/ZBufferState.h"

namespace Wm3 {

namespace {

template <class T>
void Enter()
{
    // The key comes from the class itself, so T needs a static TYPE and a static Factory;
    // PerspectiveCamera is entered as "Wm3.PerspectiveCamera".
    Object::AddFactory(T::TYPE.GetName(), T::Factory);
}

}  // namespace

void RegisterSceneFactories()
{
    Enter<Node>();
    Enter<TriMesh>();
    Enter<LineBatch>();
    Enter<Camera>();
    Enter<PerspectiveCamera>();
    Enter<Light>();
    Enter<AlphaState>();
    Enter<FogState>();
    Enter<MaterialState>();
    Enter<ZBufferState>();
    Enter<Effect>();
    // Texture has no include of its own here; its declaration arrives through the headers above.
    Enter<Texture>();
    Enter<CullState>();
    Enter<BSplineCurve3<float>>();
    // SegmentedCurve compiles for float only.
    Enter<SegmentedCurve<float>>();
}

}  // namespace Wm3
