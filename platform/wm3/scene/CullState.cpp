/*
 * Streams and measures a render state made of two culling flags. Load and Save let GlobalState
 * handle its part first and then take Enabled before FrontCCW; both are single bytes, so a changed
 * order on one side would swap them unnoticed.
 */
#include "platform/wm3/scene/CullState.h"

namespace Wm3 {

const Rtti CullState::TYPE("Wm3.CullState", &GlobalState::TYPE);

Object* CullState::Factory(Stream& rkStream)
{
    CullState* pkObject = new CullState;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

CullState::CullState() : Enabled(true), FrontCCW(true) {}

const Rtti& CullState::GetType() const
{
    return TYPE;
}

void CullState::Load(Stream& rkStream, Stream::Link* pkLink)
{
    GlobalState::Load(rkStream, pkLink);
    rkStream.Read(Enabled);
    rkStream.Read(FrontCCW);
}

void CullState::Save(Stream& rkStream) const
{
    GlobalState::Save(rkStream);
    rkStream.Write(Enabled);
    rkStream.Write(FrontCCW);
}

int CullState::GetMemoryUsed() const
{
    return GlobalState::GetMemoryUsed() + static_cast<int>(sizeof(CullState) - sizeof(GlobalState));
}

int CullState::GetDiskUsed() const
{
    // One byte for each flag.
    return GlobalState::GetDiskUsed() + 2;
}

}  // namespace Wm3
