#pragma once

#include <memory>
#include <string>

#include "base/core/String.h"
#include "base/core/TArray.h"
#include "bx/physics/rig/RigTrack.h"
#include "bx/race/ImageTrackArea.h"

// A track of an installation, loaded as the race loads it: the id, name,
// checkpoint lengths and start length from AppConfig.xml (edition 1), the
// centre line "trackCurveShape" of scene/<name>/scene, the track soup
// (object 0 of scene/<name>/scene_soup) in a collision world, and the
// track-area map textures/<name>/trackarea.png over the x/z rectangle of the
// scene's "terrainmap_shape".
class RunnerTrack
{
public:
    // The track named rkTrack (its name, or its id in decimal) of the
    // installation in acDirectory, scrambled or plain. Null with the reason
    // in rkError when the installation, the track or one of its files is
    // missing or does not load.
    static std::unique_ptr<RunnerTrack> Load(const char* acDirectory, bool bPlain, const std::string& rkTrack,
                                             std::string& rkError);

    int GetId() const { return m_iId; }
    const Wm3::String& GetName() const { return m_kName; }
    const Wm3::TArray<int>& GetCheckpoints() const { return m_kCheckpoints; }
    int GetStartPosition() const { return m_iStartPosition; }
    RigTrack& GetTrack() { return *m_pkTrack; }
    const ImageTrackArea& GetArea() const { return m_kArea; }

private:
    RunnerTrack() = default;

    int m_iId = 0;
    Wm3::String m_kName;
    Wm3::TArray<int> m_kCheckpoints;
    int m_iStartPosition = 0;
    std::unique_ptr<RigTrack> m_pkTrack;
    ImageTrackArea m_kArea;
};
