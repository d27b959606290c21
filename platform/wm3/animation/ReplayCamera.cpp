/*
 * Carries the settings of a camera spot to and from a stream as two float arrays, two ints and two
 * curve links. Load reads the floats into local arrays and copies them to the fields once they
 * pass its checks; Link then fills in the curves. Load and Save share the array positions and
 * GetDiskUsed the sizes, so a layout change concerns all three.
 */
#include "platform/wm3/animation/ReplayCamera.h"

#include <cmath>

namespace Wm3 {

const Rtti ReplayCamera::TYPE("Wm3.ReplayCamera", &Spatial::TYPE);

namespace {

bool AllFinite(const float* afValue, int iQuantity)
{
    for (int i = 0; i < iQuantity; ++i)
    {
        if (!std::isfinite(afValue[i]))
            return false;
    }
    return true;
}

}  // namespace

Object* ReplayCamera::Factory(Stream& rkStream)
{
    ReplayCamera* pkObject = new ReplayCamera;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

ReplayCamera::ReplayCamera()
    : StartSpeed(0.0f), PathAcceleration(0.0f), PathDeceleration(0.0f), StartFov(0.0f), Fov(0.0f), ZoomFactor(0.0f),
      LookAccelerationLimit(0.0f), FovRate(0.0f), Roll(0.0f), Priority(0), LookMode(LOOK_AT_BIKE)
{
}

ReplayCamera::~ReplayCamera() = default;

const Rtti& ReplayCamera::GetType() const
{
    return TYPE;
}

void ReplayCamera::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Spatial::Load(rkStream, pkLink);
    float afZone[kZoneFloats] = {};
    float afSetting[kSettingFloats] = {};
    rkStream.Read(kZoneFloats, afZone);
    rkStream.Read(kSettingFloats, afSetting);
    rkStream.Read(Priority);
    rkStream.Read(LookMode);
    // Look curve first, then path curve. Both have the same type, so a different order in Link or
    // Save would swap them without a type error.
    rkStream.ReadLink<SegmentedCurve<float>>(pkLink);
    rkStream.ReadLink<SegmentedCurve<float>>(pkLink);
    if (rkStream.HasFailed())
        return;
    // The finite test is needed beside the sign tests, because NaN compares false with 0 and would
    // pass them.
    if (!AllFinite(afZone, kZoneFloats) || !AllFinite(afSetting, kSettingFloats) || afZone[12] < 0.0f ||
        afZone[13] < 0.0f || afZone[14] < 0.0f)
    {
        rkStream.Fail("replay camera \"%s\": a zone or setting value is not finite, or an extent is negative",
                      static_cast<const char*>(GetName()));
        return;
    }
    Zone.Center = Vector3<float>(afZone[0], afZone[1], afZone[2]);
    for (int i = 0; i < 3; ++i)
    {
        // Floats 0 to 2 are the centre, 3 to 11 the axes and 12 to 14 the extents; axis 1 takes 6,
        // 7 and 8.
        Zone.Axis[i] = Vector3<float>(afZone[3 + 3 * i], afZone[4 + 3 * i], afZone[5 + 3 * i]);
        Zone.Extent[i] = afZone[12 + i];
    }
    StartSpeed = afSetting[0];
    PathAcceleration = afSetting[1];
    PathDeceleration = afSetting[2];
    StartFov = afSetting[3];
    Fov = afSetting[4];
    ZoomFactor = afSetting[5];
    LookAccelerationLimit = afSetting[6];
    FovRate = afSetting[7];
    Roll = afSetting[8];
}

void ReplayCamera::Link(Stream& rkStream, Stream::Link* pkLink)
{
    Spatial::Link(rkStream, pkLink);
    if (rkStream.HasFailed())
        return;
    // A curve may stay null here, unlike a mixer's animations, so later uses have to test it.
    rkStream.ResolveLink(pkLink, LookCurve);
    rkStream.ResolveLink(pkLink, PathCurve);
}

bool ReplayCamera::Register(Stream& rkStream, const Object* pkParent, const char* acName) const
{
    if (!Spatial::Register(rkStream, pkParent, acName))
        return false;
    if (LookCurve)
        LookCurve->Register(rkStream, this);
    if (PathCurve)
        PathCurve->Register(rkStream, this);
    return true;
}

void ReplayCamera::Save(Stream& rkStream) const
{
    Spatial::Save(rkStream);
    float afZone[kZoneFloats] = {Zone.Center.X(), Zone.Center.Y(), Zone.Center.Z()};
    for (int i = 0; i < 3; ++i)
    {
        afZone[3 + 3 * i] = Zone.Axis[i].X();
        afZone[4 + 3 * i] = Zone.Axis[i].Y();
        afZone[5 + 3 * i] = Zone.Axis[i].Z();
        afZone[12 + i] = Zone.Extent[i];
    }
    // The order must match the indices 0 to 8 that Load assigns from.
    const float afSetting[kSettingFloats] = {StartSpeed, PathAcceleration,      PathDeceleration,
                                             StartFov,   Fov,                   ZoomFactor,
                                             LookAccelerationLimit, FovRate,    Roll};
    rkStream.Write(kZoneFloats, afZone);
    rkStream.Write(kSettingFloats, afSetting);
    rkStream.Write(Priority);
    rkStream.Write(LookMode);
    // A missing curve still takes its place in the stream, as Load always reads two links.
    rkStream.Write(static_cast<const Object*>(LookCurve));
    rkStream.Write(static_cast<const Object*>(PathCurve));
}

int ReplayCamera::GetMemoryUsed() const
{
    return Spatial::GetMemoryUsed() + static_cast<int>(sizeof(ReplayCamera) - sizeof(Spatial));
}

int ReplayCamera::GetDiskUsed() const
{
    // 24 floats make 96 bytes; the two ints and two links add 16, so 112 on top of the base.
    return Spatial::GetDiskUsed() + 4 * (kZoneFloats + kSettingFloats) + 4 + 4 + 4 + 4;
}

}  // namespace Wm3
