/*
 * Runs the version check of a dynamically loaded library on its own thread and publishes the
 * outcome through an atomic status. Check builds the command line, opens the library and starts
 * Run; the owner polls the status meanwhile. Cancel, which the destructor also calls, asks a
 * running check to stop and then joins the thread.
 */
#include "platform/arbor/update/UpdateQuery.h"

#include "base/log/Log.h"
#include "base/options/ProcessOptions.h"
#include "updater/check/CheckVersion.h"

#include <cstddef>
#include <dlfcn.h>

namespace Wm3 {

namespace {

// The game's option text without its program file (the first token).
std::string GameOptionText()
{
    if (!ProcessOptions || ProcessOptions->GetQuantity() < 2)
        return "";
    // Element 0 is the text up to the end of the first token.
    const std::string text = ProcessOptions->GetText();
    const std::size_t first = static_cast<std::size_t>(ProcessOptions->GetToken(0).GetLength());
    return text.size() > first ? text.substr(first) : "";
}

}  // namespace

std::unique_ptr<UpdateQuery> UpdateQuery::Check(const char16_t* commandLine)
{
    std::string text;
    for (const char16_t* c = commandLine; c && *c; ++c)
        text += static_cast<char>(*c < 256 ? *c : '?');
    std::unique_ptr<UpdateQuery> query(new UpdateQuery(text + GameOptionText()));
    // A library that does not open still gives a query: Run then finds no function and sets
    // StatusFailed, so the caller learns of it through the status.
    query->m_pvLibrary = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!query->m_pvLibrary)
        LogError("update check: %s", dlerror());
    query->m_kThread = std::thread([pkQuery = query.get()] { pkQuery->Run(); });
    return query;
}

UpdateQuery::UpdateQuery(std::string commandLine) : m_kCommandLine(std::move(commandLine))
{
}

UpdateQuery::~UpdateQuery()
{
    // The thread may be executing the library's code, so it must be joined before the library is
    // closed.
    Cancel();
    if (m_pvLibrary)
        dlclose(m_pvLibrary);
}

void UpdateQuery::Run()
{
    auto pfnCheck = m_pvLibrary ? reinterpret_cast<CheckVersionFunction>(dlsym(m_pvLibrary, "CheckVersion")) : nullptr;
    if (!pfnCheck)
    {
        m_eStatus = StatusFailed;
        return;
    }
    char acHash[64] = {};
    const bool bUpToDate = pfnCheck(acHash, sizeof(acHash), m_kCommandLine.c_str());
    // The hash is stored before the status, so a reader that sees StatusDone also sees the
    // finished hash.
    m_kVersionHash = acHash;
    m_eStatus = bUpToDate ? StatusDone : StatusUpdateNeeded;
}

void UpdateQuery::Cancel()
{
    if (!m_kThread.joinable())
        return;
    if (m_eStatus == StatusRunning && m_pvLibrary)
    {
        if (auto pfnCancel = reinterpret_cast<CancelCheckVersionFunction>(dlsym(m_pvLibrary, "CancelCheckVersion")))
            pfnCancel();
    }
    m_kThread.join();
}

}  // namespace Wm3
