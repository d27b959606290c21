/*
 * Checks one submitted ride by replaying it and comparing the result with the submitted time.
 * Activation first rejects rides whose record is unfit, then creates the bike and starts the
 * clock; the verdict comes later, with the bike's stopped event. Each path through activation
 * either judges the ride, skips it or leaves a running replay behind.
 */
#include "bx/race/StateRaceValidate.h"

#include "base/log/Log.h"
#include "bx/race/RaceData.h"
#include "bx/race/RaceStoppedEvent.h"
#include "bx/race/RaceValidationMode.h"

const Wm3::Rtti StateRaceValidate::TYPE("StateRaceValidate", &StateRaceValidationMode::TYPE);

StateRaceValidate::StateRaceValidate(RaceValidationMode* pkMode, std::u16string kNick, int iTime, int iCredit,
                                     Wm3::String kRideText)
    : StateRaceValidationMode(pkMode), mNick(std::move(kNick)), mTime(iTime), mCredit(iCredit),
      mRideText(std::move(kRideText)), m_pkBike(nullptr)
{
}

const Wm3::Rtti& StateRaceValidate::GetType() const
{
    return TYPE;
}

void StateRaceValidate::NotifyActivation(Wm3::ModeState*)
{
    RaceValidationMode& rkMode = GetValidationMode();
    const Wm3::Pointer<RaceData> spkRecord = RaceMode::DecodeRaceData(mRideText);
    // These three checks need only the decoded record, so an unfit ride is judged before the
    // mode's bikes and clock are touched. Each returns at once, so a ride gets one verdict, for
    // the first check it fails.
    if (!spkRecord)
    {
        rkMode.Judge(u"invalid racedata", RaceValidationMode::LEVEL_REMOVED, mNick);
        return;
    }
    if (spkRecord->m_iRaceType != rkMode.GetValidationRaceType())
    {
        rkMode.Judge(u"invalid racetype", RaceValidationMode::LEVEL_REMOVED, mNick);
        return;
    }
    if (spkRecord->m_iCredit != mCredit)
    {
        rkMode.Judge(u"invalid credit", RaceValidationMode::LEVEL_REMOVED, mNick);
        return;
    }
    rkMode.RemoveBikes();
    // Each replay starts at race time 0, so its ride times are its step
    // count times the step length without the rounding of a large start time.
    rkMode.GetClock().Reset();
    m_pkBike = rkMode.CreateBike(spkRecord);
    if (!m_pkBike)
    {
        // The mode's fault, not the ride's: no verdict, the ride stays unchecked.
        Wm3::LogError("validation without a track: the ride is left unchecked");
        rkMode.NextJob();
        return;
    }
    rkMode.StartClock();
    rkMode.Resume();
    rkMode.SetCameraBike(m_pkBike);
}

void StateRaceValidate::HandleEvent(const Wm3::Event& rkEvent)
{
    if (!rkEvent.IsDerived(RaceStoppedEvent::TYPE))
    {
        StateRaceValidationMode::HandleEvent(rkEvent);
        return;
    }
    const auto& rkStopped = static_cast<const RaceStoppedEvent&>(rkEvent);
    // m_pkBike is null until a replay bike exists, and stops of other bikes say nothing about this
    // ride.
    if (!m_pkBike || rkStopped.GetBike() != m_pkBike)
        return;
    const RaceData& rkReplayed = *rkStopped.GetRaceData();
    RaceValidationMode& rkMode = GetValidationMode();
    // Finishing is tested before the time, so an unfinished ride is removed even if its time
    // matches. The time must match exactly: a submitted 5000 against a replayed 5001 is removed.
    if (rkReplayed.m_iState != RaceData::Finished)
        rkMode.Judge(u"finishline not reached!", RaceValidationMode::LEVEL_REMOVED, mNick);
    else if (rkReplayed.m_iTime == mTime)
        rkMode.Judge(u"finaltime ok", RaceValidationMode::LEVEL_KEPT, mNick);
    else
        rkMode.Judge(u"finaltime not equal", RaceValidationMode::LEVEL_REMOVED, mNick);
}
