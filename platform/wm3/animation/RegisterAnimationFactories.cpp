/*
 * Ties the type names of five animation classes to the functions that build them from a stream.
 */
#include "platform/wm3/animation/RegisterAnimationFactories.h"

#include "platform/wm3/animation/Animation.h"
#include "platform/wm3/animation/Bone.h"
#include "platform/wm3/animation/Mixer.h"
#include "platform/wm3/animation/ReplayCamera.h"
#include "platform/wm3/animation/SkinController.h"

namespace Wm3 {

void RegisterAnimationFactories()
{
    // Taking the key from TYPE keeps it equal to the name the class itself carries.
    Object::AddFactory(Animation::TYPE.GetName(), Animation::Factory);
    Object::AddFactory(Bone::TYPE.GetName(), Bone::Factory);
    Object::AddFactory(Mixer::TYPE.GetName(), Mixer::Factory);
    Object::AddFactory(ReplayCamera::TYPE.GetName(), ReplayCamera::Factory);
    Object::AddFactory(SkinController::TYPE.GetName(), SkinController::Factory);
}

}  // namespace Wm3
