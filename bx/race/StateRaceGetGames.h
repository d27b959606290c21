#pragma once

#include "base/core/String.h"
#include "bx/race/StateRaceValidationMode.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/wm3/object/Pointer.h"

#include <optional>
#include <string>


// Asks the game server for one unchecked ride of the mode's race and makes
// a validation job of each ride in the answer. After a failed or empty
// answer the next request waits BACK_OFF seconds of application time, so an
// idle server is not asked without pause.
class StateRaceGetGames : public StateRaceValidationMode
{
public:
    static const Wm3::Rtti TYPE;
    // Seconds between an empty or failed answer and the next request.
    static constexpr double BACK_OFF = 2.0;

    // One ride of an answer column.
    struct Ride
    {
        std::u16string m_kNick;
        int m_iTime = 0;
        int m_iCredit = 0;
        Wm3::String m_kRideText;
    };

    explicit StateRaceGetGames(RaceValidationMode* pkMode);

    const Wm3::Rtti& GetType() const override;

    // Removes the bikes and sends the request, unless a back-off is running.
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void HandleEvent(const Wm3::Event& rkEvent) override;

    // The application's frame time while current: counts the back-off down
    // and sends the request when it has run out.
    void Wait(double dFrameTime);
    bool IsWaiting() const { return m_dWait > 0.0; }

    // The ride of the column text "nick,time,credit,ride text[,...]"; none
    // (with an error line) for fewer than four fields or a time or credit that
    // is no decimal number.
    static std::optional<Ride> ReadRide(const std::u16string& rkColumn);

    const Wm3::ClientRequest* GetRequest() const { return mpRequest; }

private:
    void Ask();
    // The jobs of the answer's "getuncheckedgames" commands; their number.
    int ReadJobs(const Wm3::ClientRequest& rkRequest);

    Wm3::Pointer<Wm3::ClientRequest> mpRequest;
    double m_dWait;
};
