/*
 * Holds two depth buffer switches and streams them after the base's data, in the same order on
 * both sides.
 */
#include "platform/wm3/scene/ZBufferState.h"

namespace Wm3 {

const Rtti ZBufferState::TYPE("Wm3.ZBufferState", &GlobalState::TYPE);

Object* ZBufferState::Factory(Stream& rkStream)
{
    ZBufferState* pkObject = new ZBufferState;
    // CreateLink is evaluated before Load is entered, so the link exists before any of the
    // object's data is read.
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

ZBufferState::ZBufferState() : Enabled(true), Writable(true) {}

const Rtti& ZBufferState::GetType() const
{
    return TYPE;
}

void ZBufferState::Load(Stream& rkStream, Stream::Link* pkLink)
{
    GlobalState::Load(rkStream, pkLink);
    rkStream.Read(Enabled);
    rkStream.Read(Writable);
}

void ZBufferState::Save(Stream& rkStream) const
{
    GlobalState::Save(rkStream);
    rkStream.Write(Enabled);
    rkStream.Write(Writable);
}

int ZBufferState::GetMemoryUsed() const
{
    return GlobalState::GetMemoryUsed() + static_cast<int>(sizeof(ZBufferState) - sizeof(GlobalState));
}

int ZBufferState::GetDiskUsed() const
{
    // One byte for each flag that Save writes; a field added to the record must be added to Load,
    // Save and this sum together.
    return GlobalState::GetDiskUsed() + 2;
}

}  // namespace Wm3
