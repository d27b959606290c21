/*
 * Turns one track description into everything stored for that track. The layout comes first and is
 * checked before anything is built; the road surface, map frame, terrain and centre line all
 * derive from it, so scene, collision soups, cameras and images agree in position. Objects are
 * added before images, and the first failure ends the work, leaving what was already added in the
 * file set. The summary is filled in last, from the sampled curve's length.
 */
#include "tools/demo/TrackFiles.h"

#include <algorithm>
#include <cstdio>

#include "tools/demo/TerrainGrid.h"
#include "tools/demo/TrackAreaMap.h"
#include "tools/demo/TrackCameras.h"
#include "tools/demo/TrackCentreLine.h"
#include "tools/demo/TrackLayout.h"
#include "tools/demo/TrackScene.h"
#include "tools/demo/TrackSoup.h"
#include "tools/demo/TrackSurface.h"

namespace {

// The start lies this far after the start of the centre line, the finish
// this far before its end.
constexpr int kStartPosition = 10;
constexpr int kFinishMargin = 10;

// A map whose grey values rise from 0 at iFrom metres from the track to 255
// at iTo metres.
Image RampAway(const Image& rkDistance, int iFrom, int iTo)
{
    // The result has the size of the distance map and one channel. iTo must be greater than iFrom,
    // since their difference is the divisor.
    Image kImage(rkDistance.m_iWidth, rkDistance.m_iHeight, 1);
    for (size_t i = 0; i < kImage.m_kBytes.size(); ++i)
    {
        // Multiplying before dividing keeps the fraction in integer arithmetic. With the ramp from
        // 3 to 24, a distance of 10 gives 7 * 255 / 21 = 85; distances below 3 go negative and are
        // clamped to 0.
        const int iValue = (static_cast<int>(rkDistance.m_kBytes[i]) - iFrom) * 255 / (iTo - iFrom);
        kImage.m_kBytes[i] = static_cast<unsigned char>(std::clamp(iValue, 0, 255));
    }
    return kImage;
}

bool AddImages(DemoFiles& rkFiles, const std::string& rkFolder, const TrackLayout& rkLayout, const MapFrame& rkFrame)
{
    const Image kArea = DrawTrackArea(rkLayout, rkFrame);
    const Image kDistance = MeasureDistanceToTrack(kArea);
    Image kShade(kDistance.m_iWidth, kDistance.m_iHeight, 3);
    for (size_t i = 0; i < kDistance.m_kBytes.size(); ++i)
    {
        // The grey runs from 150 at distance 0 to 250 at distance 100 and beyond, so it always
        // fits a byte.
        const int iShade = 150 + std::min(100, static_cast<int>(kDistance.m_kBytes[i]));
        for (int c = 0; c < 3; ++c)
            kShade.m_kBytes[3 * i + static_cast<size_t>(c)] = static_cast<unsigned char>(iShade);
    }
    // All five images are encoded while this list is built, before the first one is added.
    for (const auto& [rkName, kBytes] : {std::pair{"trackarea.png", EncodePng(kArea)},
                                         std::pair{"veg.png", EncodePng(RampAway(kDistance, 3, 24))},
                                         std::pair{"eco_shrubs.png", EncodePng(RampAway(kDistance, 30, 60))},
                                         std::pair{"eco_trees.png", EncodePng(RampAway(kDistance, 40, 90))},
                                         std::pair{"groundshademap.jpg", EncodeJpeg(kShade, 85)}})
    {
        // An empty byte vector counts as a failed encoding.
        if (kBytes.empty() || !rkFiles.Add(rkFolder + rkName, kBytes))
            return false;
    }
    return true;
}

}  // namespace

bool AddTrackFiles(DemoFiles& rkFiles, const TrackDescription& rkTrack, TrackSummary& rkSummary)
{
    const TrackLayout kLayout(rkTrack);
    const std::string kProblem = kLayout.FindProblem();
    if (!kProblem.empty())
    {
        std::fprintf(stderr, "make_demo: %s\n", kProblem.c_str());
        return false;
    }
    const TrackSurface kSurface = BuildTrackSurface(kLayout);
    const MapFrame kFrame = MakeMapFrame(kLayout);
    const TriangleSet kTerrain = BuildTerrain(kLayout, kFrame);
    const Wm3::Pointer<Wm3::SegmentedCurvef> spkCurve = BuildCentreLine(kLayout);

    const std::string kScenes = std::string("scene/") + rkTrack.m_acName + "/";
    const Wm3::Pointer<Wm3::Node> spkRoot = BuildTrackScene(rkTrack.m_acName, kSurface, kTerrain, kFrame);
    const Wm3::Pointer<Collision::PolySoup> spkTrackSoup = BuildTrackSoup(kSurface);
    const Wm3::Pointer<Collision::PolySoup> spkEnvironmentSoup = BuildEnvironmentSoup(kTerrain);
    // These are plain pointers for AddObjects; kCameras holds the smart pointers to the spots and
    // has to stay in scope until that call is done.
    std::vector<Wm3::Object*> kSpots;
    const std::vector<Wm3::Pointer<Wm3::ReplayCamera>> kCameras = BuildReplayCameras(*spkCurve);
    for (const Wm3::Pointer<Wm3::ReplayCamera>& rspkSpot : kCameras)
        kSpots.push_back(rspkSpot);
    if (!rkFiles.AddObjects(kScenes + "scene", {spkRoot, spkCurve}) ||
        !rkFiles.AddObjects(kScenes + "scene_soup", {spkTrackSoup, spkEnvironmentSoup}) ||
        !rkFiles.AddObjects(kScenes + "scene_cam", kSpots) ||
        !AddImages(rkFiles, std::string("textures/") + rkTrack.m_acName + "/", kLayout, kFrame))
        return false;

    const int iFinish = static_cast<int>(spkCurve->GetLength()) - kFinishMargin;
    rkSummary = TrackSummary{rkTrack.m_iId, rkTrack.m_acName, rkTrack.m_acSkybox, kStartPosition, {}};
    // With the finish at 1000 and 4 checkpoints this gives 250, 500, 750 and 1000. Multiplying
    // first makes the last checkpoint exactly iFinish, whatever the rounding of the others.
    for (int k = 1; k <= rkTrack.m_iCheckpoints; ++k)
        rkSummary.m_kCheckpoints.push_back(iFinish * k / rkTrack.m_iCheckpoints);
    return true;
}
