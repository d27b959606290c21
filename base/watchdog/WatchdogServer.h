#pragma once

#include "base/core/THashTable.h"
#include "base/watchdog/Watchdog.h"

namespace Wm3 {

// What every watchdog server shares, whatever its processes are: the named
// parameters, the time-out kept for the client side (a server never waits on
// it), and the console.
class WatchdogServer : public Watchdog
{
public:
    WatchdogServer() = default;

    // Kept for the client side: a server never waits on it.
    void SetTimeout(int milliseconds) override { m_iTimeout = milliseconds; }

    // Replaces the value of an existing name or adds the pair.
    void SetParameter(const String& name, const String& value) override;

    void GetParameter(const String& name, String& value) override;

    // Nothing: a server does its work in its own polling.
    void Update() override {}

    // Writes the text (as UTF-8) and a line end to standard output with one
    // write, and logs it at info level, so that a child's console lines are
    // kept in the process log of a server without a console.
    void LogToConsole(const char16_t* text) override;

    bool IsServer() override { return true; }

private:
    THashTable<String, String> m_kParameters{128};
    int m_iTimeout = 60000;
};

}  // namespace Wm3
