#pragma once

#include "platform/wm3/math/Box3.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/SegmentedCurve.h"
#include "platform/wm3/scene/Spatial.h"

namespace Wm3 {

// A camera spot of a track's replay: where the replay camera stands (the
// world translation) and looks (the world rotation's third column), the zone
// in which the spot applies, how the camera travels along the optional path
// curve and aims (at the bike, along the optional look curve, or along the
// spot's direction), and how its field of view changes. The replay camera
// reads spots; nothing here moves.
//
// Stream part (after Spatial's): the zone (centre, three axes, three
// extents: 15 floats), StartSpeed, PathAcceleration, PathDeceleration,
// StartFov, Fov, ZoomFactor, LookAccelerationLimit, FovRate, Roll (floats),
// Priority, LookMode (ints), the look curve and the path curve (links, 0 for
// none). Loading refuses values that are not finite and negative extents.
class ReplayCamera : public Spatial
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    // Look modes: at the bike, along the look curve, along the spot's
    // direction.
    enum LookModeType
    {
        LOOK_AT_BIKE = 0,
        LOOK_ALONG_CURVE = 1,
        LOOK_ALONG_DIRECTION = 2
    };

    // A zone of one point at the origin; every value 0, look mode 0, no
    // curves.
    ReplayCamera();
    ~ReplayCamera() override;

    const Rtti& GetType() const override;

    Box3<float> Zone;
    float StartSpeed;
    float PathAcceleration;
    float PathDeceleration;
    // Fields of view in degrees.
    float StartFov;
    float Fov;
    float ZoomFactor;
    float LookAccelerationLimit;
    float FovRate;
    float Roll;
    int Priority;
    int LookMode;
    Pointer<SegmentedCurve<float>> LookCurve;
    Pointer<SegmentedCurve<float>> PathCurve;

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Link(Stream& rkStream, Stream::Link* pkLink) override;
    bool Register(Stream& rkStream, const Object* pkParent = nullptr, const char* acName = nullptr) const override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

private:
    static constexpr int kZoneFloats = 15;
    static constexpr int kSettingFloats = 9;
};

}  // namespace Wm3
