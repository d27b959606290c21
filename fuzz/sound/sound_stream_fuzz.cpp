// Loads arbitrary bytes as an object stream of the sound library's classes
// with the scene library's. A refused stream must say why and leave the
// stream empty; a stream that loads must save and load again, and from then
// on save and load to the same bytes (a 3D channel's first load can change
// it once: linked to its source it takes the source's angles, and its next
// load sets the inside angle to the outside one), and its scenes must take the updates and the render-update
// walk (sound emitters), be bound to a sound renderer, and their channels
// and groups take requests. Nothing may crash, leak or read out of bounds.
#include "fuzz/wm3/StreamRoundTrip.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/Camera.h"
#include "platform/wm3/scene/RegisterSceneFactories.h"
#include "platform/wm3/scene/Spatial.h"
#include "sound/AudioHub/Group.h"
#include "sound/AudioHub/RegisterSoundFactories.h"
#include "sound/AudioHub/SilentRenderer.h"

#include <cstdint>

namespace {

void Exercise(const Wm3::Stream& rkStream)
{
    Sound::SilentRenderer kRenderer;
    kRenderer.Init(0);
    Wm3::Pointer<Wm3::Camera> spkCamera = new Wm3::Camera;
    for (int i = 0; i < rkStream.GetOrderedQuantity(); ++i)
    {
        Wm3::Object* pkObject = rkStream.GetOrderedObject(i);
        if (auto* pkSpatial = Wm3::DynamicCast<Wm3::Spatial>(pkObject); pkSpatial && !pkSpatial->GetParent())
        {
            pkSpatial->UpdateGS(2.0);
            pkSpatial->UpdateRS();
            pkSpatial->RenderUpdate(spkCamera);
            pkSpatial->Bind(nullptr, &kRenderer);
        }
        else if (auto* pkChannel = Wm3::DynamicCast<Sound::Channel>(pkObject))
        {
            kRenderer.Bind(pkChannel);
            pkChannel->SetVolume(0.5f, 1.0f, true);
            pkChannel->SetFrequency(22050, 0.5f);
        }
        else if (auto* pkGroup = Wm3::DynamicCast<Sound::Group>(pkObject))
        {
            pkGroup->Pause();
            pkGroup->Play();
            pkGroup->Stop();
        }
    }
    kRenderer.Update(2.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aucData, std::size_t uiSize)
{
    static const bool s_bRegistered = (Wm3::RegisterSceneFactories(), Sound::RegisterSoundFactories(), true);
    (void)s_bRegistered;
    Wm3::Stream kStream;
    if (uiSize > static_cast<std::size_t>(INT_MAX))
        return 0;
    if (!kStream.Load(aucData, static_cast<int>(uiSize)))
    {
        if (kStream.GetLastError()[0] == '\0' || kStream.GetObjectCount() != 0 || kStream.GetOrderedQuantity() != 0)
            __builtin_trap();
        return 0;
    }
    std::vector<unsigned char> kFirst, kSecond, kThird;
    Wm3::Stream kAgain, kSettled;
    if (!SaveStreamTo(kStream, kFirst) || !kAgain.Load(kFirst.data(), static_cast<int>(kFirst.size())) ||
        !SaveStreamTo(kAgain, kSecond) || !kSettled.Load(kSecond.data(), static_cast<int>(kSecond.size())) ||
        !SaveStreamTo(kSettled, kThird) || kSecond != kThird)
    {
        __builtin_trap();
    }
    Exercise(kStream);
    return 0;
}
