/*
 * Holds one light's type, colours and placement as public fields and streams them after the base
 * part. Load and Save share one field order, which GetDiskUsed has to match.
 */
#include "platform/wm3/scene/Light.h"

#include "platform/wm3/scene/StreamValues.h"

namespace Wm3 {

const Rtti Light::TYPE("Wm3.Light", &Object::TYPE);

Object* Light::Factory(Stream& rkStream)
{
    Light* pkObject = new Light;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

Light::Light(LightType eType)
    : Type(eType), Ambient(0.0f, 0.0f, 0.0f, 1.0f), Diffuse(0.0f, 0.0f, 0.0f, 1.0f), Specular(0.0f, 0.0f, 0.0f, 1.0f),
      Intensity(1.0f), Position(), Direction(0.0f, -1.0f, 0.0f)
{
}

const Rtti& Light::GetType() const
{
    return TYPE;
}

void Light::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Object::Load(rkStream, pkLink);
    // The type is read first but judged last, so the light's other fields are consumed and stored
    // even when it is refused; Type then keeps its former value.
    int iType = 0;
    rkStream.Read(iType);
    ReadColor(rkStream, Ambient);
    ReadColor(rkStream, Diffuse);
    ReadColor(rkStream, Specular);
    rkStream.Read(Intensity);
    rkStream.Read(Position);
    rkStream.Read(Direction);
    if (iType < 0 || iType >= LT_QUANTITY)
    {
        rkStream.Fail("light \"%s\" has the unknown type %d", static_cast<const char*>(GetName()), iType);
        return;
    }
    Type = static_cast<LightType>(iType);
}

void Light::Save(Stream& rkStream) const
{
    Object::Save(rkStream);
    rkStream.Write(static_cast<int>(Type));
    WriteColor(rkStream, Ambient);
    WriteColor(rkStream, Diffuse);
    WriteColor(rkStream, Specular);
    rkStream.Write(Intensity);
    rkStream.Write(Position);
    rkStream.Write(Direction);
}

int Light::GetMemoryUsed() const
{
    return Object::GetMemoryUsed() + static_cast<int>(sizeof(Light) - sizeof(Object));
}

int Light::GetDiskUsed() const
{
    // 4 bytes for the type, 48 for three colours, 4 for the intensity and 12 for each of the two
    // vectors: 80 after the base part.
    return Object::GetDiskUsed() + 4 + 3 * 16 + 4 + 12 + 12;
}

}  // namespace Wm3
