#pragma once

#include "bx/race/RaceCheckpointRanking.h"
#include "bx/race/RaceData.h"
#include "platform/arbor/mode/ModeState.h"
#include "platform/wm3/object/Pointer.h"

class RaceBike;
class RaceMode;

// The replay of one recorded ride, with a second one beside it as a ghost:
// each activation (and each restart) throws the mode's bikes away and
// builds the replay bikes anew, seen by the replay camera of the first.
// Its clock stops at the recorded finish; the checkpoint ranking popup
// compares the two rides.
class StateRaceReplay : public Wm3::ModeState
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateRaceReplay(RaceMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    // The rides to replay (the ghost may be null), set before entering.
    void SetRecords(RaceData* pkRecord, RaceData* pkGhostRecord);
    RaceData* GetRecord() const { return mpRecord; }
    RaceData* GetGhostRecord() const { return mpGhostRecord; }

    // New replay bikes from the records, the camera on the first, the HUDs
    // opened anew with the riders' names, the clock started.
    void StartReplay();

    void Update(double dFrameTime) override;
    // Checkpoint events feed the ranking popup; others go to the base.
    void HandleEvent(const Wm3::Event& rkEvent) override;
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void NotifyDeactivation() override;

    RaceBike* GetBike() const { return mpBike; }
    RaceBike* GetGhostBike() const { return mpGhostBike; }
    const RaceCheckpointRanking& GetRanking() const { return m_kRanking; }
    // The time the HUD shows: the camera bike's, stopped at the recorded
    // finish.
    int GetShownTime() const;

protected:
    RaceMode* GetRaceMode() const { return m_pkRaceMode; }

private:
    RaceMode* m_pkRaceMode;
    Wm3::Pointer<RaceData> mpRecord;
    Wm3::Pointer<RaceData> mpGhostRecord;
    RaceBike* mpBike;
    RaceBike* mpGhostBike;
    RaceCheckpointRanking m_kRanking;
    int mPositionShown;
};
