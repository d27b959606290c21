// Ride contract: the clock, the lock-step count and the order of stepping
// and delivery below are fixed.
#include "bx/race/RaceMode.h"

#include "base/log/Log.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceBikeDisplay.h"
#include "bx/race/RaceDataText.h"
#include "bx/race/RaceStepArithmetic.h"
#include "bx/race/RaceTimeText.h"

RaceMode::RaceMode()
    : m_uiBikeGeneration(0), m_bDeveloper(false), m_iTrackID(0), m_iRaceType(RaceData::Training),
      m_pkTrackWorld(nullptr), m_pkTrackCurve(nullptr), m_iStartPosition(0), m_pkTrackArea(nullptr),
      m_spkSceneRoot(new Wm3::Node), m_pkBikeMaster(nullptr), m_pkCameraBike(nullptr)
{
}

RaceMode::~RaceMode()
{
    RemoveBikes();
}

void RaceMode::SetTrackLayout(int iTrackID, int iRaceType, Collision::System* pkWorld, const TrackCurve* pkCurve,
                              const Wm3::TArray<int>& rkCheckpoints, int iStartPosition, const TrackAreaMap* pkArea)
{
    RemoveBikes();
    m_iTrackID = iTrackID;
    m_iRaceType = iRaceType;
    m_pkTrackWorld = pkWorld;
    m_pkTrackCurve = pkCurve;
    m_kCheckpoints = rkCheckpoints;
    m_iStartPosition = iStartPosition;
    m_pkTrackArea = pkArea;
    m_kClock.Reset();
}

RaceBike* RaceMode::AddBike(std::unique_ptr<RaceBike> pkBike)
{
    m_kBikes.push_back(std::move(pkBike));
    ++m_uiBikeGeneration;
    return m_kBikes.back().get();
}

RaceBike* RaceMode::CreatePlayerBike(PlayerData* pkPlayer, int iRaceType, int iCredit, bool bBeginner)
{
    Wm3::LogDebug("creating new bike");
    return AddBike(std::make_unique<RaceBike>(this, nullptr, pkPlayer, iRaceType, iCredit, bBeginner, m_bDeveloper));
}

RaceBike* RaceMode::CreateBike(const RaceData* pkSource)
{
    Wm3::LogDebug("creating new bike");
    return AddBike(std::make_unique<RaceBike>(this, pkSource, pkSource->m_spkPlayer, pkSource->m_iRaceType,
                                              pkSource->m_iCredit, pkSource->m_bBeginner, m_bDeveloper));
}

void RaceMode::RemoveBikes()
{
    m_kEvents.clear();
    m_pkCameraBike = nullptr;
    m_kBikes.clear();
    ++m_uiBikeGeneration;
}

int RaceMode::StartClock()
{
    for (const std::unique_ptr<RaceBike>& rkBike : m_kBikes)
    {
        rkBike->SetActive(true);
        rkBike->GetSystem().SetStartTime(m_kClock.GetRaceTime());
        // Key events and snapshots are numbered from the start of the clock,
        // whatever the bike was stepped before.
        rkBike->GetSystem().ResetStepCount();
    }
    return GetBikeQuantity();
}

void RaceMode::Update(double dFrameTime)
{
    const double dDt = m_kClock.ShapeFrameTime(dFrameTime, m_bDeveloper);
    m_kClock.Advance(dDt);
    Wm3::Mode::Update(dDt);
    StepBikes();
    const unsigned int uiGeneration = m_uiBikeGeneration;
    for (size_t i = 0; i < m_kBikes.size() && uiGeneration == m_uiBikeGeneration; ++i)
    {
        RaceBike& rkBike = *m_kBikes[i];
        rkBike.Update(m_kClock.GetRaceTime());
        UpdateBikeFrame(rkBike);
        if (RaceBikeDisplay* pkDisplay = rkBike.GetDisplay())
            pkDisplay->GetBikeNode()->UpdateRS();
    }
}

void RaceMode::UpdateBikeFrame(RaceBike& rkBike)
{
    if (!m_pkCameraBike || &rkBike == m_pkCameraBike)
    {
        rkBike.SetFade(1.0f);
        return;
    }
    float fA = 1.0f;
    const RaceData* pkSource = rkBike.GetSourceRecord();
    const int iState = rkBike.GetOwnRecord()->m_iState;
    // A stopped replay stays as transparent as its stop left it: its
    // time-out by state would be the running one and show it again.
    if (pkSource && iState == RaceData::Stopped)
        fA = 0.0f;
    else if (pkSource && iState != RaceData::Running)
    {
        const float fD = static_cast<float>(rkBike.GetRideTime() - pkSource->m_iTime);
        fA = 1.0f - fD / static_cast<float>(rkBike.GetTimeOut());
        fA = fA < 0.0f ? 0.0f : (fA > 1.0f ? 1.0f : fA);
    }
    fA *= 0.7f;
    const float fDistance = (rkBike.GetLastPosition() - m_pkCameraBike->GetLastPosition()).Length();
    if (fDistance < 5.0f)
    {
        fA = (fDistance - 1.0f) * fA * 0.25f;
        if (fA < 0.0f)
            fA = 0.0f;
    }
    rkBike.SetFade(fA);
}

void RaceMode::StepBikes()
{
    int iSteps = -1;
    for (const std::unique_ptr<RaceBike>& rkBike : m_kBikes)
    {
        if (rkBike->GetOwnRecord()->m_iState == RaceData::Stopped)
            continue;
        SystemP& rkSystem = rkBike->GetSystem();
        const int iNeeded = rkBike->IsActive() ? CountLockSteps(m_kClock.GetRaceTime(), rkSystem.GetStartTime(),
                                                                rkSystem.GetStepLength(), rkSystem.GetStepCount())
                                               : 0;
        if (iSteps < 0)
            iSteps = iNeeded;
        else if (iNeeded != iSteps)
            Wm3::LogError("cars not synchronized, different number of steps needed");
    }
    const unsigned int uiGeneration = m_uiBikeGeneration;
    for (int k = 0; k < iSteps; ++k)
    {
        for (size_t i = 0; i < m_kBikes.size(); ++i)
        {
            RaceBike& rkBike = *m_kBikes[i];
            rkBike.CheckReplayTimeOut();
            if (rkBike.GetOwnRecord()->m_iState != RaceData::Stopped)
                rkBike.PrepareStep();
        }
        DispatchEvents();
        if (uiGeneration != m_uiBikeGeneration)
            return;
    }
}

void RaceMode::PostEvent(Wm3::Event* pkEvent)
{
    m_kEvents.emplace_back(pkEvent);
}

void RaceMode::DispatchEvents()
{
    const unsigned int uiGeneration = m_uiBikeGeneration;
    while (!m_kEvents.empty() && uiGeneration == m_uiBikeGeneration)
    {
        std::unique_ptr<Wm3::Event> pkEvent = std::move(m_kEvents.front());
        m_kEvents.pop_front();
        HandleEvent(*pkEvent);
    }
}

bool RaceMode::EncodeRaceData(Wm3::String& rkText, RaceData* pkRaceData)
{
    return ::EncodeRaceData(rkText, pkRaceData);
}

Wm3::Pointer<RaceData> RaceMode::DecodeRaceData(const Wm3::String& rkText)
{
    return ::DecodeRaceData(rkText);
}

std::u16string RaceMode::FormatRaceTime(int iMs, int iDecimals)
{
    return ::FormatRaceTime(iMs, iDecimals);
}

std::u16string RaceMode::FormatTimeDifference(int iMs)
{
    return ::FormatTimeDifference(iMs);
}
