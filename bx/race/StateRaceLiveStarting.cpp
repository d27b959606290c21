/*
 * Sets up the bikes, HUDs and deadline for a ride and holds it on the start line until the
 * accelerate key is down. Activation builds everything anew, and Update pauses the mode and waits
 * for the key. The press releases the clock and enters the racing state, which reads the deadline
 * from here. The time-out helpers are static because the racing and paused states use them as
 * well.
 */
#include "bx/race/StateRaceLiveStarting.h"

#include "base/core/FloatToInt.h"
#include "base/log/Log.h"
#include "base/text/TextConversion.h"
#include "bx/app/BX.h"
#include "bx/app/BxProfile.h"
#include "bx/race/PlayerData.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceLiveMode.h"
#include "bx/race/StateRaceLiveDisqualified.h"
#include "bx/race/StateRaceLiveGame.h"
#include "bx/race/StateRaceLiveRacing.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiSystem.h"

const Wm3::Rtti StateRaceLiveStarting::TYPE("StateRaceLiveStarting", &StateRaceStarting::TYPE);

StateRaceLiveStarting::StateRaceLiveStarting(RaceLiveMode* pkMode)
    : StateRaceStarting(pkMode), m_pkMode(pkMode), mOnlineDeadline(0), mAccelKey(0)
{
}

const Wm3::Rtti& StateRaceLiveStarting::GetType() const
{
    return TYPE;
}

void StateRaceLiveStarting::NotifyActivation(Wm3::ModeState*)
{
    const BX* pkApplication = BX::Get();
    const BxProfile* pkProfile = RaceLiveMode::GetProfile();
    std::u16string kName;
    // The nickname is used only outside training. In training, or when the nickname is empty, the
    // name is the profile's id.
    if (pkProfile && m_pkMode->GetRaceType() != RaceData::Training)
        kName = pkProfile->GetNickname();
    if (pkProfile && kName.empty())
        Wm3::AsciiToUtf16(kName, pkProfile->GetId());
    const int iEdition =
        pkApplication && pkApplication->GetBxAppConfig() ? pkApplication->GetBxAppConfig()->GetEditionNumber() : 0;
    Wm3::Pointer<PlayerData> spkPlayer = new PlayerData(kName, iEdition, pkProfile && pkProfile->GetGender() != 0);

    // The old bikes go first, so a restart does not leave those of the last ride beside the new
    // ones.
    m_pkMode->RemoveBikes();
    m_pkMode->CreateLocalPlayerBike(spkPlayer, pkProfile && pkProfile->IsBeginner());
    // Must come before GetGhostData is asked below, or a training race would start without its
    // ghost.
    if (m_pkMode->GetRaceType() == RaceData::Training)
        m_pkMode->LoadTrainingGhost();
    if (RaceData* pkGhost = m_pkMode->GetGhostData())
    {
        m_pkMode->SetGhostBike(m_pkMode->CreateGhostBike(pkGhost, pkProfile && !pkProfile->GetGhostShow()));
        if (const RaceBike* pkGhostBike = m_pkMode->GetGhostBike())
            Wm3::LogInfo(u"racing against the ghost of %s", pkGhostBike->GetPlayerName().c_str());
    }

    m_pkMode->SetCamera(RaceMode::CAMERA_FOLLOW, m_pkMode->GetPlayerBike());
    // A pause left over from the state before ends here; the first Update pauses again for the
    // wait.
    m_pkMode->Resume();
    m_pkMode->ResetInput();
    m_pkMode->CreateHuds(false);
    if (Wm3::GuiDialog* pkHud = m_pkMode->GetPlayerHud())
    {
        pkHud->SetText("name", spkPlayer->m_kName);
        const RaceBike* pkGhostBike = m_pkMode->GetGhostBike();
        pkHud->SetText("name2", pkGhostBike ? pkGhostBike->GetPlayerName() : std::u16string());
    }
    // Counted in application time, not race time, so the seconds spent waiting on the start line
    // use it up too.
    mOnlineDeadline = FloatToInt(RaceLiveMode::GetAppTime()) + RaceLiveMode::RACE_TIME_ALLOWED;
    mAccelKey = pkProfile ? pkProfile->GetKeyAccel() : 0;
    m_pkMode->GetAdStatistics().ClearData();
}

bool StateRaceLiveStarting::ShowOnlineTime(Wm3::GuiDialog* pkHud, int iLeft, bool bOutAtZero)
{
    const bool bOut = bOutAtZero ? iLeft <= 0 : iLeft < 0;
    // The result does not depend on the HUD: without one, the caller still learns whether time is
    // up.
    if (!pkHud)
        return bOut;
    std::u16string kText;
    if (bOut)
    {
        if (Wm3::GuiSystem* pkGui = RaceLiveMode::GetGui())
            pkGui->GetText("timed_out", "online", kText);
    }
    else
    {
        // iLeft is in seconds and the formatter gets milliseconds, so 90 becomes 90000. With
        // bOutAtZero false, an iLeft of 0 also comes here and is shown as a time.
        kText = RaceMode::FormatRaceTime(iLeft * 1000, 0);
    }
    pkHud->SetText("time", kText);
    return bOut;
}

void StateRaceLiveStarting::DisqualifyTimeOut(RaceLiveMode& rkMode)
{
    if (Wm3::GuiSystem* pkGui = RaceLiveMode::GetGui())
        pkGui->SetTranslation("race_disqualified_title", "message_passed_timeout");
    rkMode.SetState(rkMode.GetDisqualifiedState());
}

void StateRaceLiveStarting::Update(double)
{
    UpdateHud();
    if (!m_pkMode->IsPaused())
        m_pkMode->Pause();
    if (Wm3::GuiDialog* pkHud = m_pkMode->GetPlayerHud())
        pkHud->SetText("time", u"0:00.000");
    if (Wm3::GuiDialog* pkOnline = m_pkMode->GetOnlineTimeHud())
    {
        const int iLeft = mOnlineDeadline - FloatToInt(RaceLiveMode::GetAppTime());
        // Checked before the key, so a press in the frame in which time runs out does not start
        // the race.
        if (ShowOnlineTime(pkOnline, iLeft, false))
        {
            DisqualifyTimeOut(*m_pkMode);
            return;
        }
    }
    if (RaceLiveMode::IsBindingDown(mAccelKey))
    {
        // The order matters: the pause is lifted and the clock started before the keys are polled,
        // so that this very press falls into the ride. Polling only in the racing state's first
        // Update would take it a frame later.
        m_pkMode->Resume();
        m_pkMode->StartClock();
        m_pkMode->PollInput();
        m_pkMode->SetState(m_pkMode->GetRacingState());
    }
}

void StateRaceLiveStarting::HandleEvent(const Wm3::Event& rkEvent)
{
    if (rkEvent.IsDerived(Wm3::KeyEvent::TYPE))
    {
        const auto& rkKey = static_cast<const Wm3::KeyEvent&>(rkEvent);
        if (!rkKey.IsReleased() && rkKey.GetKeyCode() == Wm3::KEY_ESCAPE)
        {
            m_pkMode->SetState(m_pkMode->GetGameState());
            // Needed on this way back to the menu because NotifyDeactivation does not add the
            // statistics. On the way into the race they keep running, and the racing state adds
            // them when it ends.
            m_pkMode->AddAdStatistics(false);
            return;
        }
    }
    StateRaceStarting::HandleEvent(rkEvent);
}

void StateRaceLiveStarting::NotifyDeactivation()
{
    // Update has paused the mode, and on Escape or a time-out nothing else here lifts that before
    // the next state.
    m_pkMode->Resume();
}
