#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/core/String.h"
#include "base/core/TArray.h"
#include "bx/app/BxAppConfig.h"
#include "bx/physics/collision/PolySoup.h"
#include "bx/physics/collision/System.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/wm3/object/Stream.h"
#include "platform/wm3/scene/SegmentedCurve.h"

// The demo installation the build made: its installed (scrambled) and plain
// copies, read as the game reads them.

const std::string& GetInstalledDirectory();
const std::string& GetPlainDirectory();

// The installed copy's file access, as the game makes it.
const Wm3::FileIO& GetInstalledFiles();

// The relative paths of every file of a copy, sorted.
std::vector<std::string> ListFiles(const std::string& rkDirectory);
// A file's bytes, as stored.
std::vector<unsigned char> ReadStoredFile(const std::string& rkPath);

// Loads an object file of the installed copy through the checked loader, with
// the stream factories the game enters at its start (a test failure, and
// false, when it is refused).
bool LoadDemoObjects(const char* acPath, Wm3::Stream& rkStream);

// AppConfig.xml of the installed copy for the edition, in English.
std::unique_ptr<BxAppConfig> LoadDemoAppConfig(int iEdition = 1);

// A configured track with what its files hold.
struct DemoTrack
{
    int m_iId;
    Wm3::String m_kName;
    Wm3::String m_kSkybox;
    int m_iStartPosition;
    Wm3::TArray<int> m_kCheckpoints;
    Wm3::Pointer<Wm3::SegmentedCurvef> m_spkCurve;
    Wm3::Pointer<Collision::PolySoup> m_spkTrackSoup;
    Wm3::Pointer<Collision::PolySoup> m_spkEnvironmentSoup;
};

// Every track of AppConfig.xml, its centre line and soups loaded (the soups
// bound to the game's materials); a test failure when any is missing.
std::vector<DemoTrack> LoadDemoTracks();

// A collision world of the soup, built as the race builds its track world
// (inner cells of 5 units, 20 per outer cell).
std::unique_ptr<Collision::System> BuildTrackWorld(Collision::PolySoup& rkSoup);

// The nearest hit of the vertical line through (x, z) from y = 10000 down to
// y = -10000, as the race places bikes; false when there is none.
bool FindGround(Collision::System& rkWorld, float fX, float fZ, Collision::RaySegmentInfo& rkHit);
