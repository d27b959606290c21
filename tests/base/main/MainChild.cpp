// A program run under Main for the tests. Its main function does what the
// option "mode" says (default "report"):
//   report  logs "commandline=...", "server=0|1" and, after asking the
//           watchdog for "versionhash" with a 3000 ms time-out,
//           "versionhash=..."; the last two also go to the watchdog console
//   crash   writes through a bad pointer
//   exit    returns the option "code"
//   hold    writes "running" on standard output and waits for the end of
//           its standard input
//   serve   makes a small statistics tree, sets the watchdog parameter
//           "ready" to "1" and answers the watchdog's requests until the
//           parameter "stop" is "1"
// The log is "game.log", the single-instance lock "BxTestInstance". With
// BX_TEST_ALWAYS_SERVER in the environment it always makes a server.
#include "base/log/Log.h"
#include "base/main/Main.h"
#include "base/main/Statistics.h"
#include "base/options/Command.h"
#include "base/text/TextConversion.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

// The crash test's fault must reach this program's own handler.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_abort=0:handle_sigill=0";
}

namespace {

void Console(Wm3::Watchdog* watchdog, const std::string& text)
{
    std::u16string wide;
    Wm3::AsciiToUtf16(wide, text.c_str());
    watchdog->LogToConsole(wide.c_str());
}

// Kept out of line, with its frame, so that the report has a frame to show.
__attribute__((noinline)) void WriteThroughBadPointer(std::uintptr_t address)
{
    volatile std::uintptr_t target = address;
    *reinterpret_cast<volatile int*>(target) = 1;
}

int Report(const Wm3::String& commandLine, Wm3::Watchdog* watchdog)
{
    Wm3::LogInfo("commandline=%s", static_cast<const char*>(commandLine));
    Wm3::LogInfo("server=%d", watchdog->IsServer() ? 1 : 0);
    watchdog->SetTimeout(3000);
    Wm3::String hash;
    watchdog->GetParameter("versionhash", hash);
    Wm3::LogInfo("versionhash=%s", static_cast<const char*>(hash));
    Console(watchdog, "child versionhash=" + std::string(hash));
    Console(watchdog, "child commandline=" + std::string(commandLine));
    return 0;
}

int Serve(Wm3::Watchdog* watchdog)
{
    Wm3::Statistics* root = new Wm3::Statistics("race");
    root->Count(root->AddCounter("frames"), 3);
    Wm3::Statistics* bike = new Wm3::Statistics("bike");
    bike->Count(bike->AddCounter("speed"), 5);
    root->AttachChild(bike);
    Wm3::Statistics::SetRoot(root);
    watchdog->SetParameter("ready", "1");
    for (Wm3::String stop; stop != "1"; watchdog->GetParameter("stop", stop))
    {
        watchdog->Update();
        ::usleep(10000);
    }
    delete root;
    return 0;
}

int ChildMain(void*, int, const Wm3::String& commandLine, Wm3::Watchdog* watchdog)
{
    Wm3::Command command(commandLine);
    char* option = nullptr;
    const std::string mode = command.String("mode", option) ? option : "report";
    delete[] option;

    if (mode == "crash")
        WriteThroughBadPointer(16);
    if (mode == "exit")
    {
        int code = 0;
        command.Integer("code", code);
        return code;
    }
    if (mode == "hold")
    {
        if (::write(1, "running\n", 8) != 8)
            return 1;
        char c;
        while (::read(0, &c, 1) > 0)
        {
        }
        return 0;
    }
    if (mode == "serve")
        return Serve(watchdog);
    return Report(commandLine, watchdog);
}

}  // namespace

int main()
{
    // The crash test must leave no core file behind.
    ::prctl(PR_SET_DUMPABLE, 0);
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    return Main(&ChildMain, "game.log", u"BxTestInstance", std::getenv("BX_TEST_ALWAYS_SERVER") != nullptr);
}
