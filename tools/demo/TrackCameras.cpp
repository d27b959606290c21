#include "tools/demo/TrackCameras.h"

#include <algorithm>
#include <string>

#include "platform/wm3/scene/BSplineCurve3.h"

namespace {

constexpr int kSpotSpacing = 200;
constexpr float kSideOffset = 20.0f;
constexpr float kHeight = 6.0f;
const Wm3::Vector3f kUp(0.0f, 1.0f, 0.0f);

// The centre line's point and horizontal unit direction at arc length s
// (whole metres: the samples lie every metre).
void GetFrame(const Wm3::SegmentedCurvef& rkCurve, int s, Wm3::Vector3f& rkPoint, Wm3::Vector3f& rkForward)
{
    rkPoint = rkCurve.GetSample(s).Position;
    rkForward = rkCurve.GetSample(s + 1).Position - rkCurve.GetSample(s - 1).Position;
    rkForward.Y() = 0.0f;
    rkForward.Normalize();
}

// A spot at rkPosition looking at rkTarget, its zone the box about
// rkCentre with the axes along the track, up and across.
Wm3::ReplayCamera* MakeSpot(const std::string& rkName, const Wm3::Vector3f& rkPosition,
                            const Wm3::Vector3f& rkTarget, const Wm3::Vector3f& rkCentre,
                            const Wm3::Vector3f& rkForward, float fAlong, float fUp, float fAcross)
{
    auto* pkSpot = new Wm3::ReplayCamera;
    pkSpot->SetName(rkName.c_str());
    Wm3::Vector3f kDirection = rkTarget - rkPosition;
    kDirection.Normalize();
    Wm3::Vector3f kRight = kUp.Cross(kDirection);
    kRight.Normalize();
    pkSpot->Local.SetTranslate(rkPosition);
    pkSpot->Local.SetRotate(Wm3::Matrix3f(kRight, kDirection.Cross(kRight), kDirection));
    pkSpot->World = pkSpot->Local;
    pkSpot->Zone = Wm3::Box3f(rkCentre, rkForward, kUp, kUp.Cross(rkForward), fAlong, fUp, fAcross);
    pkSpot->StartFov = 55.0f;
    pkSpot->Fov = 55.0f;
    pkSpot->FovRate = 20.0f;
    pkSpot->Priority = 1;
    pkSpot->LookMode = Wm3::ReplayCamera::LOOK_AT_BIKE;
    return pkSpot;
}

}  // namespace

std::vector<Wm3::Pointer<Wm3::ReplayCamera>> BuildReplayCameras(const Wm3::SegmentedCurvef& rkCentreLine)
{
    std::vector<Wm3::Pointer<Wm3::ReplayCamera>> kSpots;
    Wm3::Vector3f kPoint, kForward;

    // The start: a path 8 m beside the first 80 m, 3 m up.
    std::vector<Wm3::Vector3f> kPath;
    for (int s = 0; s <= 80; s += 5)
    {
        GetFrame(rkCentreLine, s, kPoint, kForward);
        kPath.push_back(kPoint + kUp.Cross(kForward) * 8.0f + kUp * 3.0f);
    }
    GetFrame(rkCentreLine, 40, kPoint, kForward);
    Wm3::ReplayCamera* pkStart = MakeSpot("spot_start", kPath.front(), kPoint, kPoint, kForward, 50.0f, 30.0f, 40.0f);
    auto* pkPathSpline = new Wm3::BSplineCurve3f(std::move(kPath), 1, false, true);
    pkPathSpline->SetName("spot_start_path");
    pkStart->PathCurve = new Wm3::SegmentedCurvef(pkPathSpline, 1.0f);
    pkStart->PathCurve->SetName("spot_start_pathShape");
    pkStart->StartSpeed = 4.0f;
    pkStart->PathAcceleration = 3.0f;
    pkStart->PathDeceleration = 3.0f;
    pkStart->Priority = 2;
    kSpots.emplace_back(pkStart);

    // The last spot stands at the end of the centre line.
    const int iLength = static_cast<int>(rkCentreLine.GetLength());
    for (int s = kSpotSpacing / 2, k = 0; s - kSpotSpacing / 2 < iLength; s += kSpotSpacing, ++k)
    {
        GetFrame(rkCentreLine, std::min(s, iLength), kPoint, kForward);
        const float fSide = k % 2 == 0 ? kSideOffset : -kSideOffset;
        const Wm3::Vector3f kPosition = kPoint + kUp.Cross(kForward) * fSide + kUp * kHeight;
        kSpots.emplace_back(MakeSpot("spot" + std::to_string(k + 1), kPosition, kPoint, kPoint, kForward, 150.0f,
                                     60.0f, 90.0f));
    }
    return kSpots;
}
