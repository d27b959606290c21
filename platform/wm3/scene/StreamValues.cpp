/*
 * Turns transformations and colours into flat runs of floats and back; each reader must take the
 * values in the order its writer put them.
 */
#include "platform/wm3/scene/StreamValues.h"

namespace Wm3 {

void WriteTransformation(Stream& rkStream, const Transformation& rkTransformation)
{
    rkStream.Write(rkTransformation.GetRotate());
    rkStream.Write(rkTransformation.GetTranslate());
    rkStream.Write(rkTransformation.GetUniformScale());
}

bool ReadTransformation(Stream& rkStream, Transformation& rkTransformation)
{
    Matrix3<float> kRotate;
    Vector3<float> kTranslate;
    float fScale = 0.0f;
    const bool bRead = rkStream.Read(kRotate) && rkStream.Read(kTranslate) && rkStream.Read(fScale);
    // Reset whether or not the reads worked, so a failure leaves the identity and not a mix of old
    // and new parts. The chain above stops at the first read that fails.
    rkTransformation.MakeIdentity();
    if (bRead)
    {
        rkTransformation.SetRotate(kRotate);
        rkTransformation.SetTranslate(kTranslate);
        rkTransformation.SetUniformScale(fScale);
    }
    return bRead;
}

void WriteColor(Stream& rkStream, const ColorRGBA& rkColor)
{
    const float afChannel[4] = {rkColor.R(), rkColor.G(), rkColor.B(), rkColor.A()};
    rkStream.Write(4, afChannel);
}

bool ReadColor(Stream& rkStream, ColorRGBA& rkColor)
{
    float afChannel[4] = {};
    const bool bRead = rkStream.Read(4, afChannel);
    rkColor = ColorRGBA(afChannel[0], afChannel[1], afChannel[2], afChannel[3]);
    return bRead;
}

}  // namespace Wm3
