/*
 * Streams and measures a render state made of one flag. The stream and size overrides call
 * GlobalState's version first and then add the flag's share, so Load and Save walk the data in the
 * same order.
 */
#include "platform/wm3/scene/AlphaState.h"

namespace Wm3 {

const Rtti AlphaState::TYPE("Wm3.AlphaState", &GlobalState::TYPE);

Object* AlphaState::Factory(Stream& rkStream)
{
    AlphaState* pkObject = new AlphaState;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

AlphaState::AlphaState() : BlendEnabled(false) {}

const Rtti& AlphaState::GetType() const
{
    return TYPE;
}

void AlphaState::Load(Stream& rkStream, Stream::Link* pkLink)
{
    GlobalState::Load(rkStream, pkLink);
    rkStream.Read(BlendEnabled);
}

void AlphaState::Save(Stream& rkStream) const
{
    GlobalState::Save(rkStream);
    rkStream.Write(BlendEnabled);
}

int AlphaState::GetMemoryUsed() const
{
    return GlobalState::GetMemoryUsed() + static_cast<int>(sizeof(AlphaState) - sizeof(GlobalState));
}

int AlphaState::GetDiskUsed() const
{
    // The flag takes one byte in the stream.
    return GlobalState::GetDiskUsed() + 1;
}

}  // namespace Wm3
