#include "bx/race/StateRaceLoading.h"

#include "base/log/Log.h"
#include "bx/app/BX.h"
#include "bx/race/RaceMode.h"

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
    if (BX* pkGame = BX::Get())
        pkGame->SetupBike(*this);
    RaceMode& rkMode = *m_pkRaceMode;
    const RaceScene::Files kFiles{rkMode.GetSceneFile(), rkMode.GetSoupFile(), rkMode.GetSkyboxFile()};
    if (rkMode.SetupScene(*this, kFiles, RaceMode::GetEffectsLevel(), RaceMode::GetViewDistance(),
                          rkMode.GetTrackID(), rkMode.GetRaceType(), rkMode.GetCheckpoints(),
                          rkMode.GetStartPosition(), rkMode.GetTrackArea()))
        return true;
    // The scene has logged what it lacks; this race cannot start.
    Wm3::LogError("the race on track %d (%s) does not start: its scene is incomplete", rkMode.GetTrackID(),
                  static_cast<const char*>(rkMode.GetTrackName()));
    BX* pkGame = BX::Get();
    if (pkGame && pkGame->mpMenuMode)
        pkGame->SetMode(pkGame->mpMenuMode);
    return false;
}

void StateRaceLoading::OnFinished()
{
    m_pkRaceMode->StartRace();
}
