/*
 * Makes a perspective camera from a stream: the new object gets its link record first, because the
 * inherited Load stores link references there.
 */
#include "platform/wm3/scene/PerspectiveCamera.h"

namespace Wm3 {

const Rtti PerspectiveCamera::TYPE("Wm3.PerspectiveCamera", &Camera::TYPE);

Object* PerspectiveCamera::Factory(Stream& rkStream)
{
    PerspectiveCamera* pkObject = new PerspectiveCamera;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

PerspectiveCamera::PerspectiveCamera() = default;

const Rtti& PerspectiveCamera::GetType() const
{
    return TYPE;
}

}  // namespace Wm3
