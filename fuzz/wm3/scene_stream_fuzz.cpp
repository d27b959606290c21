// Loads arbitrary bytes as an object stream of the scene library's classes,
// bones, mixers and animations (and one controller class). A refused stream
// must say why and leave the stream empty; a stream that loads must save,
// load again and then save to the same bytes, and its scenes must take the
// geometric and render-state updates, the render-update walk, binding and
// drawing. Nothing may crash,
// leak or read out of bounds.
#include <cstdint>

#include "platform/wm3/object/Controller.h"
#include "platform/wm3/object/DynamicCast.h"
#include "fuzz/wm3/StreamRoundTrip.h"
#include "platform/wm3/object/Stream.h"
#include "platform/wm3/renderer/NullRenderer.h"
#include "platform/wm3/scene/Camera.h"
#include "platform/wm3/animation/RegisterAnimationFactories.h"
#include "platform/wm3/scene/RegisterSceneFactories.h"
#include "platform/wm3/scene/SegmentedCurve.h"
#include "platform/wm3/scene/Spatial.h"

namespace {

class FuzzController : public Wm3::Controller
{
public:
    static const Wm3::Rtti TYPE;

    static Wm3::Object* Factory(Wm3::Stream& rkStream)
    {
        FuzzController* pkObject = new FuzzController;
        pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
        return pkObject;
    }

    const Wm3::Rtti& GetType() const override { return TYPE; }
};

const Wm3::Rtti FuzzController::TYPE("Fuzz.Controller", &Wm3::Controller::TYPE);


void Exercise(const Wm3::Stream& rkStream)
{
    Wm3::NullRenderer kRenderer;
    Wm3::Pointer<Wm3::Camera> spkCamera = new Wm3::Camera;
    for (int i = 0; i < rkStream.GetOrderedQuantity(); ++i)
    {
        Wm3::Object* pkObject = rkStream.GetOrderedObject(i);
        if (auto* pkSpatial = Wm3::DynamicCast<Wm3::Spatial>(pkObject); pkSpatial && !pkSpatial->GetParent())
        {
            pkSpatial->UpdateGS(1.0);
            pkSpatial->UpdateRS();
            pkSpatial->RenderUpdate(spkCamera);
            pkSpatial->Bind(&kRenderer, nullptr);
            if (kRenderer.BeginScene(spkCamera))
            {
                kRenderer.DrawScene(pkSpatial);
                kRenderer.EndScene();
            }
        }
        else if (auto* pkCurve = Wm3::DynamicCast<Wm3::SegmentedCurvef>(pkObject))
        {
            for (const float fTime : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f})
                (void)pkCurve->GetCurve()->GetPosition(fTime);
            (void)pkCurve->GetSample(pkCurve->GetSampleQuantity());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aucData, std::size_t uiSize)
{
    static const bool s_bRegistered = (Wm3::RegisterSceneFactories(), Wm3::RegisterAnimationFactories(),
                                       Wm3::Object::AddFactory(FuzzController::TYPE.GetName(), FuzzController::Factory),
                                       true);
    (void)s_bRegistered;
    Wm3::Stream kStream, kAgain;
    if (LoadAndRoundTrip(aucData, uiSize, kStream, kAgain))
        Exercise(kStream);
    return 0;
}
