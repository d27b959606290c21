/*
 * Gives tests a Wm3::Watchdog that needs no outside process: parameters go into a map and are read
 * back from it, and the last timeout and the number of Update calls stay in public fields for a
 * test to check. The remaining calls do nothing or report failure.
 */
#pragma once

#include "base/watchdog/Watchdog.h"

#include <map>
#include <string>

// A watchdog link that answers parameters from a table and counts the calls
// the engine makes.
class FakeWatchdog : public Wm3::Watchdog
{
public:
    void SetTimeout(int milliseconds) override { timeout = milliseconds; }
    void SetParameter(const Wm3::String& name, const Wm3::String& value) override
    {
        parameters[std::string(name)] = std::string(value);
    }
    void GetParameter(const Wm3::String& name, Wm3::String& value) override
    {
        // Uses find because operator[] would add each name asked for to the table. An unknown name
        // reads as an empty string.
        const auto found = parameters.find(std::string(name));
        value = found == parameters.end() ? "" : found->second.c_str();
    }
    bool Execute(const Wm3::String&, const Wm3::String&, const Wm3::String&, const Wm3::String&) override
    {
        return false;
    }
    void Schedule(const Wm3::String&, const Wm3::String&, const Wm3::String&, const Wm3::String&) override {}
    void Update() override { ++updates; }
    void LogToConsole(const char16_t*) override {}
    int SendRequest(const Wm3::String&, const Wm3::String&, const Wm3::TArray<Wm3::String>&) override { return -1; }
    bool GetRequestResult(int, bool&, Wm3::TArray<Wm3::String>&) override { return false; }
    bool IsServer() override { return false; }

    std::map<std::string, std::string> parameters;
    int timeout = 0;
    int updates = 0;
};
