#pragma once

#include "base/core/String.h"
#include "base/core/TArray.h"

namespace Wm3 {

// The link between a watched program and the watchdog server that started
// it, seen from either end. The server (IsServer true) starts and follows
// children and holds the named parameters; a client (IsServer false) is a
// watched program's end, which asks its server over the line protocol.
class Watchdog
{
public:
    virtual ~Watchdog() = default;

    // How long a client waits for its server's reply, in milliseconds.
    virtual void SetTimeout(int milliseconds) = 0;

    virtual void SetParameter(const String& name, const String& value) = 0;

    // value = the parameter's value, or the empty text when it is not set or
    // cannot be had.
    virtual void GetParameter(const String& name, String& value) = 0;

    // Starts path as a watched child under name; true when it was started.
    virtual bool Execute(const String& name, const String& path, const String& arguments,
                         const String& extra) = 0;

    // Keeps a program to be started once no watched child runs.
    virtual void Schedule(const String& name, const String& path, const String& arguments,
                          const String& extra) = 0;

    // Handles the requests that have arrived from the other end and that
    // need no waiting. The server does all its work in Poll and does
    // nothing here.
    virtual void Update() = 0;

    // Prints one line of text on the server's console.
    virtual void LogToConsole(const char16_t* text) = 0;

    // Sends command with its argument fields to the child called childName;
    // the request number, or -1 when it could not be sent.
    virtual int SendRequest(const String& childName, const String& command,
                            const TArray<String>& arguments) = 0;

    // For a request whose answer has come: error = whether the child
    // reported failure, results = the answer's fields, the request is
    // forgotten, and the result is true. False for an unknown request or one
    // still waiting.
    virtual bool GetRequestResult(int request, bool& error, TArray<String>& results) = 0;

    virtual bool IsServer() = 0;
};

}  // namespace Wm3
