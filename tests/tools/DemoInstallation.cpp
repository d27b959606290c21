/*
 * Opens the demo data for the tests and puts it together into objects they can use. LoadDemoTracks
 * reads the track list through LoadDemoAppConfig and each track's files through LoadDemoObjects,
 * which registers the stream factories before it loads. A soup from there can go into
 * BuildTrackWorld, and FindGround then queries that world. Problems are recorded as non-fatal test
 * failures, so callers still get a result and have to check it.
 */
#include "tests/tools/DemoInstallation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bx/physics/collision/Grid2DBuild.h"
#include "bx/physics/collision/PhysMaterial.h"
#include "bx/physics/collision/RaySegmentInfo.h"
#include "bx/physics/collision/RegisterFactories.h"
#include "platform/arbor/mode/ObjectFile.h"
#include "platform/arbor/xml/XmlDocumentIO.h"
#include "platform/wm3/animation/RegisterAnimationFactories.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/RegisterSceneFactories.h"
#include "sound/AudioHub/RegisterSoundFactories.h"

const std::string& GetInstalledDirectory()
{
    static const std::string s_kDirectory = DEMO_INSTALLED;
    return s_kDirectory;
}

const std::string& GetPlainDirectory()
{
    static const std::string s_kDirectory = DEMO_PLAIN;
    return s_kDirectory;
}

const Wm3::FileIO& GetInstalledFiles()
{
    // Made on the first call and kept until the process ends, so callers may hold on to the
    // reference. The storage mode has to match the installed copy, whose files are stored
    // scrambled.
    static const Wm3::FileIO s_kFiles(DEMO_INSTALLED, Wm3::FileIO::Storage::SCRAMBLED);
    return s_kFiles;
}

std::vector<std::string> ListFiles(const std::string& rkDirectory)
{
    std::vector<std::string> kPaths;
    for (const auto& rkEntry : std::filesystem::recursive_directory_iterator(rkDirectory))
    {
        if (rkEntry.is_regular_file())
            kPaths.push_back(std::filesystem::relative(rkEntry.path(), rkDirectory).string());
    }
    // The order of a directory iteration is unspecified; sorting lets the lists of two copies be
    // compared directly.
    std::sort(kPaths.begin(), kPaths.end());
    return kPaths;
}

std::vector<unsigned char> ReadStoredFile(const std::string& rkPath)
{
    std::ifstream kFile(rkPath, std::ios::binary);
    // The stream buffer is read directly, so white space is kept. A file that cannot be opened
    // gives an empty vector, the same as an empty file.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(kFile), std::istreambuf_iterator<char>());
}

void RegisterDemoFactories()
{
    Wm3::RegisterSceneFactories();
    Wm3::RegisterAnimationFactories();
    Collision::RegisterFactories();
    Sound::RegisterSoundFactories();
}

bool LoadDemoObjects(const char* acPath, Wm3::Stream& rkStream)
{
    // Registration is repeated on each load, so a test can call this without any preparation.
    RegisterDemoFactories();
    const bool bLoaded = Wm3::LoadObjectFile(GetInstalledFiles(), acPath, rkStream);
    EXPECT_TRUE(bLoaded) << acPath << ": " << rkStream.GetLastError();
    return bLoaded;
}

std::unique_ptr<BxAppConfig> LoadDemoAppConfig(int iEdition)
{
    std::unique_ptr<TiXmlDocument> pkDocument = Wm3::LoadXmlDocument("AppConfig.xml", GetInstalledFiles());
    EXPECT_NE(pkDocument, nullptr);
    return std::make_unique<BxAppConfig>(std::move(pkDocument), iEdition, "en");
}

std::vector<DemoTrack> LoadDemoTracks()
{
    const std::unique_ptr<BxAppConfig> pkConfig = LoadDemoAppConfig();
    const Wm3::TArray<int> kIds = pkConfig->GetTrackIds();
    std::vector<DemoTrack> kTracks;
    for (int i = 0; i < kIds.GetQuantity(); ++i)
    {
        DemoTrack kTrack{kIds[i], "", "", 0, Wm3::TArray<int>(0, 1), nullptr, nullptr, nullptr};
        EXPECT_TRUE(pkConfig->GetTrack(kTrack.m_iId, kTrack.m_kName, kTrack.m_kSkybox, kTrack.m_iStartPosition,
                                       kTrack.m_kCheckpoints));
        const std::string kScenes = std::string("scene/") + static_cast<const char*>(kTrack.m_kName) + "/";
        Wm3::Stream kScene, kSoups;
        // A refused scene file means the soup file is not tried. The failure is already recorded
        // by then and the track is left out, so the result can be shorter than the configured
        // list.
        if (!LoadDemoObjects((kScenes + "scene").c_str(), kScene) ||
            !LoadDemoObjects((kScenes + "scene_soup").c_str(), kSoups))
            continue;
        // The race takes the last top-level curve of that name.
        for (int k = 0; k < kScene.GetObjectCount(); ++k)
        {
            // The cast gives null for other types, so a node that happens to bear the curve's name
            // is passed over.
            auto* pkCurve = Wm3::DynamicCast<Wm3::SegmentedCurvef>(kScene.GetObjectAt(k));
            if (pkCurve && pkCurve->GetName() == "trackCurveShape")
                kTrack.m_spkCurve = pkCurve;
        }
        // The soups are told apart by position alone: object 0 is the track, object 1 the
        // environment. The smart pointers keep them and the curve alive when the two streams go at
        // the end of this round.
        kTrack.m_spkTrackSoup = Wm3::DynamicCast<Collision::PolySoup>(kSoups.GetObjectAt(0));
        kTrack.m_spkEnvironmentSoup = Wm3::DynamicCast<Collision::PolySoup>(kSoups.GetObjectAt(1));
        EXPECT_TRUE(kTrack.m_spkCurve && kTrack.m_spkTrackSoup && kTrack.m_spkEnvironmentSoup)
            << static_cast<const char*>(kTrack.m_kName);
        if (!kTrack.m_spkCurve || !kTrack.m_spkTrackSoup || !kTrack.m_spkEnvironmentSoup)
            continue;
        PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), kTrack.m_spkTrackSoup);
        PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), kTrack.m_spkEnvironmentSoup);
        kTracks.push_back(std::move(kTrack));
    }
    return kTracks;
}

std::unique_ptr<Collision::System> BuildTrackWorld(Collision::PolySoup& rkSoup)
{
    Collision::Grid2DBuild kBuild;
    // Cells of 5 units, 20 to an outer cell, make outer cells 100 units wide. Size, subdivision
    // and bounds are all set before BuildSpatial reads them.
    kBuild.SetCellSize(5.0f);
    kBuild.SetSubdivision(20);
    kBuild.SetBounds(rkSoup.GetBoxes());
    auto pkWorld = std::make_unique<Collision::System>();
    EXPECT_TRUE(pkWorld->BuildSpatial(kBuild));
    EXPECT_TRUE(pkWorld->AddStatic(&rkSoup));
    return pkWorld;
}

bool FindGround(Collision::System& rkWorld, float fX, float fZ, Collision::RaySegmentInfo& rkHit)
{
    // The segment starts at the top, so the nearest hit is the highest surface: with a bridge at y
    // = 12 over ground at y = 3 the hit is at 12. The mask has all 32 bits set and so leaves out
    // no group.
    return rkWorld.SegmentQuery(rkHit, Wm3::Vector3f(fX, 10000.0f, fZ), Wm3::Vector3f(fX, -10000.0f, fZ), 0xFFFFFFFFu);
}
