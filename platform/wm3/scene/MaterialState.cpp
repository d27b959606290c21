/*
 * Holds the surface colours and shininess as public fields, with defaults for a dim ambient and a
 * light grey diffuse response, and streams them after the base part.
 */
#include "platform/wm3/scene/MaterialState.h"

#include "platform/wm3/scene/StreamValues.h"

namespace Wm3 {

const Rtti MaterialState::TYPE("Wm3.MaterialState", &GlobalState::TYPE);

Object* MaterialState::Factory(Stream& rkStream)
{
    MaterialState* pkObject = new MaterialState;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

MaterialState::MaterialState()
    : Ambient(0.2f, 0.2f, 0.2f, 1.0f), Diffuse(0.8f, 0.8f, 0.8f, 1.0f), Specular(0.0f, 0.0f, 0.0f, 1.0f),
      Shininess(1.0f)
{
}

const Rtti& MaterialState::GetType() const
{
    return TYPE;
}

void MaterialState::Load(Stream& rkStream, Stream::Link* pkLink)
{
    GlobalState::Load(rkStream, pkLink);
    // The fields are told apart by position only, so this order must be the one Save writes.
    ReadColor(rkStream, Ambient);
    ReadColor(rkStream, Diffuse);
    ReadColor(rkStream, Specular);
    rkStream.Read(Shininess);
}

void MaterialState::Save(Stream& rkStream) const
{
    GlobalState::Save(rkStream);
    WriteColor(rkStream, Ambient);
    WriteColor(rkStream, Diffuse);
    WriteColor(rkStream, Specular);
    rkStream.Write(Shininess);
}

int MaterialState::GetMemoryUsed() const
{
    return GlobalState::GetMemoryUsed() + static_cast<int>(sizeof(MaterialState) - sizeof(GlobalState));
}

int MaterialState::GetDiskUsed() const
{
    // Three colours of four 4-byte floats and one more float: 48 + 4 = 52 bytes after the base
    // part.
    return GlobalState::GetDiskUsed() + 3 * 16 + 4;
}

}  // namespace Wm3
