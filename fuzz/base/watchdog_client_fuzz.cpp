// The watched program's end of the watchdog link: arbitrary bytes from the
// server, delivered in pieces, go through the client's line assembly, its
// reply matching and its answers to server requests (a console command that
// echoes its arguments, one that fails, unknown ones), between requests of
// every kind. Every line the client writes must be a request ("<") or an
// answer (">") whose fields decode; once the server's end is closed, every
// request must fail at once. Nothing may crash, leak or read out of bounds.
#include "base/main/ConsoleCommand.h"
#include "base/watchdog/LineCodec.h"
#include "base/watchdog/WatchdogClient.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class EchoCommand : public Wm3::ConsoleCommand
{
public:
    EchoCommand() : ConsoleCommand("Echo", -1, "Echo [text...]") {}

    bool Execute(const Wm3::TArray<Wm3::String>& arguments, Wm3::TArray<Wm3::String>& output) override
    {
        for (int i = 0; i < arguments.GetQuantity(); ++i)
            output.Append(arguments[i]);
        return true;
    }
};

class FailCommand : public Wm3::ConsoleCommand
{
public:
    FailCommand() : ConsoleCommand("Fail", 0, "Fail") {}

    bool Execute(const Wm3::TArray<Wm3::String>&, Wm3::TArray<Wm3::String>& output) override
    {
        output.Append(Wm3::String("failed"));
        return false;
    }
};

// Room for everything either side writes in one run.
constexpr int kPipeSize = 1 << 20;
constexpr size_t kInputLimit = 1 << 18;

void Call(Wm3::WatchdogClient& client, int kind, const Wm3::String& text)
{
    Wm3::String value;
    switch (kind)
    {
    case 0:
        client.Update();
        break;
    case 1:
        client.GetParameter(text, value);
        break;
    case 2:
        client.SetParameter(text, text);
        break;
    default:
        client.Execute(text, Wm3::String("path"), Wm3::String(""), text);
        break;
    }
}

// Every line the client wrote is a request or an answer with fields that
// decode.
void CheckWritten(int descriptor)
{
    std::string written;
    char buffer[65536];
    ssize_t count = 0;
    while ((count = ::read(descriptor, buffer, sizeof(buffer))) > 0)
        written.append(buffer, static_cast<size_t>(count));
    size_t start = 0;
    for (size_t end = written.find('\n'); end != std::string::npos; end = written.find('\n', start))
    {
        const std::string line = written.substr(start, end - start);
        start = end + 1;
        Wm3::TArray<Wm3::String> fields;
        if (line.empty() || (line[0] != '<' && line[0] != '>') ||
            !DecodeLine(Wm3::String(static_cast<int>(line.size()) - 1, line.data() + 1), fields))
            __builtin_trap();
        if (line[0] == '>' && fields[0] != "OK" && fields[0] != "ERROR")
            __builtin_trap();
    }
    if (start != written.size())
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static EchoCommand s_kEcho;
    static FailCommand s_kFail;
    if (size < 2 || size > kInputLimit)
        return 0;
    int toClient[2];
    int fromClient[2];
    if (::pipe2(toClient, O_CLOEXEC) != 0)
        return 0;
    if (::pipe2(fromClient, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        ::close(toClient[0]);
        ::close(toClient[1]);
        return 0;
    }
    ::fcntl(toClient[1], F_SETPIPE_SZ, kPipeSize);
    ::fcntl(fromClient[1], F_SETPIPE_SZ, kPipeSize);

    {
        Wm3::WatchdogClient client(toClient[0], fromClient[1]);
        client.SetTimeout(0);
        // The first byte sets the size of the pieces, the second the calls
        // made after each piece.
        const size_t piece = 1 + data[0] % 64;
        const unsigned int calls = data[1];
        const char* text = reinterpret_cast<const char*>(data + 2);
        const size_t length = size - 2;
        int turn = 0;
        for (size_t at = 0; at < length; at += piece)
        {
            const size_t count = at + piece <= length ? piece : length - at;
            if (::write(toClient[1], text + at, count) != static_cast<ssize_t>(count))
                __builtin_trap();
            Call(client, (calls >> (2 * (turn++ % 4))) & 3, Wm3::String(static_cast<int>(count), text + at));
        }
        client.Update();
        ::close(toClient[1]);

        // The server's end is gone: the client notices and fails at once.
        client.Update();
        Wm3::String value("stale");
        client.GetParameter(Wm3::String("name"), value);
        if (value != "" || client.Execute(Wm3::String("x"), Wm3::String("x"), Wm3::String(""), Wm3::String("")))
            __builtin_trap();
    }
    CheckWritten(fromClient[0]);
    ::close(fromClient[0]);
    return 0;
}
