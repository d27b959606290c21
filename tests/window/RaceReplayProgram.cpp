// The game replaying two rides on one track, for the window tests: the race
// mode loads the track through its loading state as every race does, then
// replays a rider beside a ghost who sets off first, the rider following a
// moment later (option "ghostlead", steps of 15 ms, 40 by default). Option
// "trackid" picks the track (1 by default), "camera" the camera (0 the
// follow camera, by default; 1 the replay camera at the track's spots).
#include "base/main/Main.h"
#include "base/options/Command.h"
#include "bx/RegisterGameFactories.h"
#include "bx/app/BX.h"
#include "bx/physics/BikeP.h"
#include "bx/race/RaceData.h"
#include "bx/race/RaceMode.h"
#include "bx/race/StateRaceReplay.h"
#include "platform/arbor/app/ArkMain.h"

#include <memory>
#include <new>

namespace {

Wm3::Pointer<RaceData> PedallingRide(const char16_t* acName, bool bFemale, int iTrack, int iFirstStep)
{
    Wm3::Pointer<RaceData> spkRide =
        new RaceData(new PlayerData(acName, 1, bFemale), iTrack, RaceData::Training, 7, false);
    spkRide->m_spkKeyEvents->Push(iFirstStep, BikeP::CONTROL_ACCELERATE, true);
    // A ride that was given up after two minutes: the replay ends there.
    spkRide->m_iTime = 120000;
    return spkRide;
}

// The replay seen by the chosen camera.
class CameraReplay : public StateRaceReplay
{
public:
    CameraReplay(RaceMode* pkMode, int iCamera) : StateRaceReplay(pkMode), m_iCamera(iCamera) {}

    void NotifyActivation(Wm3::ModeState* pkPrevious) override
    {
        StateRaceReplay::NotifyActivation(pkPrevious);
        GetRaceMode()->SetCamera(m_iCamera, GetBike());
    }

private:
    int m_iCamera;
};

class ReplayMode : public RaceMode
{
public:
    ReplayMode(int iTrack, int iGhostLead, int iCamera) : m_kReplay(this, iCamera)
    {
        m_kReplay.SetRecords(PedallingRide(u"Rider", false, iTrack, iGhostLead),
                             PedallingRide(u"Ghost", true, iTrack, 0));
    }

    ~ReplayMode() override { SetState(nullptr); }

    void StartRace() override { SetState(&m_kReplay); }

private:
    CameraReplay m_kReplay;
};

class ReplayGame : public BX
{
public:
    bool PostStartup(Wm3::Command& rkCommand) override
    {
        const bool bStarted = BX::PostStartup(rkCommand);
        int iTrack = 1;
        if (rkCommand.Integer("trackid", iTrack) <= 0)
            iTrack = 1;
        int iGhostLead = 40;
        if (rkCommand.Integer("ghostlead", iGhostLead) <= 0)
            iGhostLead = 40;
        int iCamera = RaceMode::CAMERA_FOLLOW;
        if (rkCommand.Integer("camera", iCamera) <= 0)
            iCamera = RaceMode::CAMERA_FOLLOW;
        ReplaceRaceMode(std::make_unique<ReplayMode>(iTrack, iGhostLead, iCamera), iTrack, RaceData::Training);
        return bStarted;
    }
};

}  // namespace

extern "C" Wm3::ArkApplication* createApplication()
{
    return new (std::nothrow) ReplayGame;
}

int main()
{
    RegisterGameFactories();
    return Main(ArkMain, "game.log", u"ArkRunOnceMutex", false);
}
