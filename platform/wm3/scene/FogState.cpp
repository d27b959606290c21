/*
 * Holds the fog settings as plain public fields and streams them after the base part. Load and
 * Save must go through the fields in the same order, and GetDiskUsed must count the same bytes.
 */
#include "platform/wm3/scene/FogState.h"

#include "platform/wm3/scene/StreamValues.h"

namespace Wm3 {

const Rtti FogState::TYPE("Wm3.FogState", &GlobalState::TYPE);

Object* FogState::Factory(Stream& rkStream)
{
    FogState* pkObject = new FogState;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

FogState::FogState()
    : Enabled(false), Start(0.0f), End(1.0f), Density(1.0f), Color(0.0f, 0.0f, 0.0f, 1.0f),
      DensityFunction(DF_LINEAR), ApplyFunction(AF_PER_VERTEX)
{
}

const Rtti& FogState::GetType() const
{
    return TYPE;
}

void FogState::Load(Stream& rkStream, Stream::Link* pkLink)
{
    GlobalState::Load(rkStream, pkLink);
    rkStream.Read(Enabled);
    rkStream.Read(Start);
    rkStream.Read(End);
    rkStream.Read(Density);
    ReadColor(rkStream, Color);
    // Both values are read as ints and checked before the cast, so an unknown number never reaches
    // the enum fields. On refusal the two functions keep their former values, while the fields
    // read above are already replaced.
    int iDensityFunction = 0;
    int iApplyFunction = 0;
    rkStream.Read(iDensityFunction);
    rkStream.Read(iApplyFunction);
    if (iDensityFunction < 0 || iDensityFunction >= DF_QUANTITY || iApplyFunction < 0 || iApplyFunction >= AF_QUANTITY)
    {
        rkStream.Fail("fog state \"%s\" has density function %d and apply function %d",
                      static_cast<const char*>(GetName()), iDensityFunction, iApplyFunction);
        return;
    }
    DensityFunction = static_cast<DensityFunctionType>(iDensityFunction);
    ApplyFunction = static_cast<ApplyFunctionType>(iApplyFunction);
}

void FogState::Save(Stream& rkStream) const
{
    GlobalState::Save(rkStream);
    rkStream.Write(Enabled);
    rkStream.Write(Start);
    rkStream.Write(End);
    rkStream.Write(Density);
    WriteColor(rkStream, Color);
    rkStream.Write(static_cast<int>(DensityFunction));
    rkStream.Write(static_cast<int>(ApplyFunction));
}

int FogState::GetMemoryUsed() const
{
    return GlobalState::GetMemoryUsed() + static_cast<int>(sizeof(FogState) - sizeof(GlobalState));
}

int FogState::GetDiskUsed() const
{
    // 1 byte for Enabled, 12 for three floats, 16 for the four colour floats and 8 for two ints:
    // 37 bytes after the base part.
    return GlobalState::GetDiskUsed() + 1 + 12 + 16 + 8;
}

}  // namespace Wm3
