/*
 * Gathers the factory registration of the scene, animation, collision, camera, race and sound code
 * in one call, so main() needn't know the separate parts.
 */
#include "bx/RegisterGameFactories.h"

#include "bx/physics/camera/CameraPhysicsController.h"
#include "bx/physics/collision/RegisterFactories.h"
#include "bx/race/RegisterRaceFactories.h"
#include "platform/wm3/animation/RegisterAnimationFactories.h"
#include "platform/wm3/scene/RegisterSceneFactories.h"
#include "sound/AudioHub/RegisterSoundFactories.h"

void RegisterGameFactories()
{
    Wm3::RegisterSceneFactories();
    Wm3::RegisterAnimationFactories();
    Collision::RegisterFactories();
    RegisterCameraFactories();
    RegisterRaceFactories();
    Sound::RegisterSoundFactories();
}
