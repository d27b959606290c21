// The watchdog server's handling of a child's output: arbitrary bytes,
// delivered in pieces, go through line assembly, the codec, the command
// table and the answer matching. Children are never started: the server's
// process creation is replaced by a record whose input is /dev/null.
#include "base/watchdog/WinWatchdogServer.h"

#include <cstddef>
#include <cstdint>

#include <fcntl.h>

namespace {

class FuzzServer : public Wm3::WinWatchdogServer
{
public:
    Process* CreateChildProcess(const Wm3::String& name, const Wm3::String& path, const Wm3::String& arguments,
                                const Wm3::String& extra) override
    {
        Process* process = new Process;
        process->Name = name;
        process->Path = path;
        process->Arguments = arguments;
        process->Extra = extra;
        process->Input.Reset(::open("/dev/null", O_WRONLY | O_CLOEXEC));
        m_pkLast = process;
        return process;
    }

    void LogToConsole(const char16_t*) override {}

    void Feed(Process& process, const char* data, int count) { ConsumeOutput(process, data, count); }

    Process* m_pkLast = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzServer server;
    server.Start("server", "", nullptr);
    if (!server.Execute("child", "child", "", "") || !server.m_pkLast)
        return 0;
    FuzzServer::Process& child = *server.m_pkLast;
    const int first = server.SendRequest("child", "GetStat", Wm3::TArray<Wm3::String>());
    const int second = server.SendRequest("child", "ListStat", Wm3::TArray<Wm3::String>());

    // The first byte sets the size of the pieces the rest arrives in.
    const size_t piece = size > 0 ? 1 + data[0] % 64 : 1;
    const char* text = reinterpret_cast<const char*>(data);
    for (size_t at = size > 0 ? 1 : 0; at < size; at += piece)
        server.Feed(child, text + at, static_cast<int>(at + piece <= size ? piece : size - at));

    bool error = false;
    Wm3::TArray<Wm3::String> results;
    server.GetRequestResult(first, error, results);
    server.GetRequestResult(second, error, results);
    return 0;
}
