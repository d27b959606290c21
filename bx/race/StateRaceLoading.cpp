/*
 * Loads a track's files and turns them into a race scene. AddLoaders queues the files, OnLoaded
 * builds the bike and the scene from them, and OnFinished starts the race. If the scene fails,
 * OnLoaded returns false and switches to the menu mode when there is one. A missing track-area map
 * is only logged and does not stop the race.
 */
#include "bx/race/StateRaceLoading.h"

#include "base/log/Log.h"
#include "bx/app/BX.h"
#include "bx/race/RaceMode.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/TriMesh.h"

#include <string>

const Wm3::Rtti StateRaceLoading::TYPE("StateRaceLoading", &Wm3::StateLoading::TYPE);

StateRaceLoading::StateRaceLoading(RaceMode* pkMode) : Wm3::StateLoading(pkMode), m_pkRaceMode(pkMode)
{
}

const Wm3::Rtti& StateRaceLoading::GetType() const
{
    return TYPE;
}

bool StateRaceLoading::AddLoaders()
{
    const RaceMode& rkMode = *m_pkRaceMode;
    AddLoader(rkMode.GetSceneFile());
    AddLoader(rkMode.GetSoupFile());
    // The cameras' file name is derived from the scene's: a scene "a/b" gives "a/b_cam".
    AddLoader(rkMode.GetSceneFile() + "_cam");
    AddLoader(rkMode.GetSkyboxFile());
    AddLoader("scene/bike");
    AddLoader("scene/veg");
    for (const Wm3::String& rkFile : rkMode.GetLoaderArray())
        AddLoader(rkFile);
    if (const BX* pkGame = BX::Get())
        pkGame->AddBikeLoaders(*this);
    return true;
}

bool StateRaceLoading::OnLoaded()
{
    BX* pkGame = BX::Get();
    if (pkGame)
        pkGame->SetupBike(*this);
    RaceMode& rkMode = *m_pkRaceMode;
    const RaceScene::Files kFiles{rkMode.GetSceneFile(),        rkMode.GetSoupFile(),
                                  rkMode.GetSkyboxFile(),       rkMode.GetTextureDirectory(),
                                  pkGame ? pkGame->GetBxAppConfig() : nullptr, rkMode.GetTrackID()};
    // LoadTrackArea is an argument, so the map is read before SetupScene begins. It may be null,
    // and the scene is set up all the same.
    if (rkMode.SetupScene(*this, kFiles, RaceMode::GetEffectsLevel(), RaceMode::GetViewDistance(),
                          rkMode.GetTrackID(), rkMode.GetRaceType(), rkMode.GetCheckpoints(),
                          rkMode.GetStartPosition(), LoadTrackArea()))
        return true;
    // The scene has logged what it lacks; this race cannot start.
    Wm3::LogError("the race on track %d (%s) does not start: its scene is incomplete", rkMode.GetTrackID(),
                  static_cast<const char*>(rkMode.GetTrackName()));
    // Without a menu mode the game stays in its present mode, with only the log to tell why.
    if (pkGame && pkGame->mpMenuMode)
        pkGame->SetMode(pkGame->mpMenuMode);
    return false;
}

const TrackAreaMap* StateRaceLoading::LoadTrackArea()
{
    Wm3::TArray<Wm3::String> kPath;
    kPath.Append("terrainmap_shape");
    const Wm3::TriMesh* pkMap = Wm3::DynamicCast<Wm3::TriMesh>(GetObject(m_pkRaceMode->GetSceneFile(), kPath));
    const Wm3::ArkSystem* pkSystem = Wm3::ArkSystem::mpSystem;
    const std::string kName = static_cast<const char*>(m_pkRaceMode->GetTrackName());
    // Stands for the case where the mesh is not found, since LoadTrack is then not called and
    // cannot set an error of its own.
    std::string kError = "missing terrain map terrainmap_shape";
    // The caller gets a pointer to the member, not a copy, so this state must live as long as the
    // map is in use.
    if (pkMap && pkSystem && m_kArea.LoadTrack(pkSystem->GetFileIO(), kName, *pkMap, kError))
        return &m_kArea;
    Wm3::LogError("track %s has no track-area map (%s): no bike falls off the track", kName.c_str(), kError.c_str());
    return nullptr;
}

void StateRaceLoading::OnFinished()
{
    Wm3::LogInfo("track %d (%s) loaded", m_pkRaceMode->GetTrackID(),
                 static_cast<const char*>(m_pkRaceMode->GetTrackName()));
    // Reached after the scene is built; from here the mode decides which state comes next.
    m_pkRaceMode->StartRace();
}
