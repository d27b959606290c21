/*
 * Loads one track of an installation into a RunnerTrack. Load goes from the configuration to the
 * track's id and name, from the name to its scene and soup files, and from their objects to the
 * curve, the collision soup and the map mesh. Each stage needs the one before it, and the first
 * failure ends the load with a null result and its reason in rkError.
 */
#include "tools/race_runner/RunnerTrack.h"

#include <algorithm>
#include <filesystem>

#include "bx/app/BxAppConfig.h"
#include "bx/physics/collision/PhysMaterial.h"
#include "bx/physics/collision/RegisterFactories.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/arbor/mode/ObjectFile.h"
#include "platform/arbor/xml/XmlDocumentIO.h"
#include "platform/wm3/animation/RegisterAnimationFactories.h"
#include "platform/wm3/math/Math.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/object/Stream.h"
#include "platform/wm3/scene/RegisterSceneFactories.h"
#include "platform/wm3/scene/TriMesh.h"

namespace {

// The track's id: rkTrack in decimal, or the configured track of that name.
bool FindTrackId(const BxAppConfig& rkConfig, const std::string& rkTrack, int& riId)
{
    const Wm3::TArray<int> kIds = rkConfig.GetTrackIds();
    // Goes through the tracks in the order of the configuration and takes the first match. Ids are
    // compared as text, so "7" finds track 7 and "07" does not. riId is left alone when nothing
    // matches.
    for (int i = 0; i < kIds.GetQuantity(); ++i)
    {
        Wm3::String kName, kSkybox;
        int iStart = 0;
        Wm3::TArray<int> kCheckpoints(0, 1);
        // An id whose entry cannot be read is passed over, so it does not hide the tracks after
        // it.
        if (!rkConfig.GetTrack(kIds[i], kName, kSkybox, iStart, kCheckpoints))
            continue;
        if (rkTrack == static_cast<const char*>(kName) || rkTrack == std::to_string(kIds[i]))
        {
            riId = kIds[i];
            return true;
        }
    }
    return false;
}

bool LoadObjects(const Wm3::FileIO& rkFiles, const std::string& rkPath, Wm3::Stream& rkStream, std::string& rkError)
{
    if (Wm3::LoadObjectFile(rkFiles, rkPath.c_str(), rkStream))
        return true;
    // The path is put in front of the stream's own message, since Load reads two object files
    // through here.
    rkError = rkPath + " does not load: " + rkStream.GetLastError();
    return false;
}

}  // namespace

std::unique_ptr<RunnerTrack> RunnerTrack::Load(const char* acDirectory, bool bPlain, const std::string& rkTrack,
                                               std::string& rkError)
{
    // With an error code the check does not throw; a path that cannot be examined counts as no
    // directory.
    std::error_code kCode;
    if (!std::filesystem::is_directory(acDirectory, kCode))
    {
        rkError = std::string("no installation directory ") + acDirectory;
        return nullptr;
    }
    // The factories are registered before the first object file is read, because the streams need
    // them to create the stored objects.
    Wm3::RegisterSceneFactories();
    Wm3::RegisterAnimationFactories();
    Collision::RegisterFactories();
    const Wm3::FileIO kFiles(acDirectory, bPlain ? Wm3::FileIO::Storage::PLAIN : Wm3::FileIO::Storage::SCRAMBLED);
    std::unique_ptr<TiXmlDocument> pkDocument = Wm3::LoadXmlDocument("AppConfig.xml", kFiles);
    if (!pkDocument)
    {
        rkError = std::string("AppConfig.xml does not load from ") + acDirectory;
        return nullptr;
    }
    const BxAppConfig kConfig(std::move(pkDocument), 1, "en");

    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<RunnerTrack> pkTrack(new RunnerTrack);
    pkTrack->m_kCheckpoints = Wm3::TArray<int>(0, 1);
    Wm3::String kSkybox;
    // The search reads each entry into scratch variables and yields just the id; the second read
    // fills the track's own fields.
    if (!FindTrackId(kConfig, rkTrack, pkTrack->m_iId) ||
        !kConfig.GetTrack(pkTrack->m_iId, pkTrack->m_kName, kSkybox, pkTrack->m_iStartPosition,
                          pkTrack->m_kCheckpoints))
    {
        rkError = "no track " + rkTrack + " in AppConfig.xml";
        return nullptr;
    }

    const std::string kName = static_cast<const char*>(pkTrack->m_kName);
    Wm3::Stream kScene, kSoups;
    if (!LoadObjects(kFiles, "scene/" + kName + "/scene", kScene, rkError) ||
        !LoadObjects(kFiles, "scene/" + kName + "/scene_soup", kSoups, rkError))
        return nullptr;
    // The race takes the last top-level curve of that name.
    Wm3::Pointer<Wm3::SegmentedCurvef> spkCurve;
    // There is no break, so a later match replaces an earlier one.
    for (int k = 0; k < kScene.GetObjectCount(); ++k)
    {
        auto* pkCurve = Wm3::DynamicCast<Wm3::SegmentedCurvef>(kScene.GetObjectAt(k));
        if (pkCurve && pkCurve->GetName() == "trackCurveShape")
            spkCurve = pkCurve;
    }
    // Object 0 is asked for only when the file holds one; an empty file leaves the pointer null
    // for the check below.
    Wm3::Pointer<Collision::PolySoup> spkSoup =
        kSoups.GetObjectCount() > 0 ? Wm3::DynamicCast<Collision::PolySoup>(kSoups.GetObjectAt(0)) : nullptr;
    // A plain pointer into the scene, used only while kScene is still in scope.
    Wm3::TriMesh* pkMap = kScene.GetObjectCount() > 0
                              ? Wm3::DynamicCast<Wm3::TriMesh>(kScene.GetObjectAt(0)->GetObjectByName("terrainmap_shape"))
                              : nullptr;
    // One check covers a missing object, one of another type, and a map mesh without vertices,
    // whose rectangle could not be measured.
    if (!spkCurve || !spkSoup || !pkMap || pkMap->GetVertices().empty())
    {
        rkError = "track " + kName + " lacks its centre line, track soup or map mesh";
        return nullptr;
    }

    // LoadTrack is handed rkError to give the reason itself.
    if (!pkTrack->m_kArea.LoadTrack(kFiles, kName, *pkMap, rkError))
        return nullptr;

    // The soup is bound to the material table before the collision world is built on it.
    PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), spkSoup);
    pkTrack->m_pkTrack = std::make_unique<RigTrack>(spkSoup, spkCurve);
    return pkTrack;
}
