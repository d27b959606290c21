// A watched child that speaks the watchdog line protocol by script, written
// against the wire format alone (none of the library's codec), so that the
// server is tested against an independent peer. Its arguments are steps:
//   out FILE      lines read from the server are appended to FILE
//   send TEXT     TEXT and LF, in one write
//   write TEXT    TEXT without LF
//   expect        read one line from the server and record it
//   answer TEXT   read one line (a server request), record it, send TEXT
//   sleep MS      wait
//   flood BYTES   write BYTES bytes of garbage (NULs, LFs, '<' among them)
//   spam N TEXT   TEXT and LF N times, without reading any reply
//   exit CODE     end with that exit status
//   kill          end by SIGKILL
// TEXT is percent-escaped (%0A is LF, %20 a blank). Without "exit" the child
// ends with status 0 after its last step.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

const int kFromServer = 3;
const int kToServer = 4;

std::string g_kOutFile;
std::string g_kPending;

std::string Unescape(const char* text)
{
    std::string result;
    for (const char* p = text; *p; ++p)
    {
        if (p[0] == '%' && p[1] && p[2])
        {
            const char hex[3] = {p[1], p[2], 0};
            result += static_cast<char>(std::strtol(hex, nullptr, 16));
            p += 2;
        }
        else
        {
            result += *p;
        }
    }
    return result;
}

void WriteAll(const std::string& data)
{
    size_t done = 0;
    while (done < data.size())
    {
        const ssize_t n = ::write(kToServer, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            std::exit(90);
        done += static_cast<size_t>(n);
    }
}

void Record(const std::string& line)
{
    if (g_kOutFile.empty())
        return;
    FILE* file = std::fopen(g_kOutFile.c_str(), "ab");
    if (!file)
        std::exit(91);
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
}

// One line from the server, or "<timeout>" / "<eof>" after 10 s or at its end.
std::string ReadLine()
{
    for (;;)
    {
        const size_t end = g_kPending.find('\n');
        if (end != std::string::npos)
        {
            std::string line = g_kPending.substr(0, end);
            g_kPending.erase(0, end + 1);
            return line;
        }
        pollfd entry{kFromServer, POLLIN, 0};
        if (::poll(&entry, 1, 10000) <= 0)
            return "<timeout>";
        char buffer[4096];
        const ssize_t n = ::read(kFromServer, buffer, sizeof(buffer));
        if (n <= 0)
            return "<eof>";
        g_kPending.append(buffer, static_cast<size_t>(n));
    }
}

void Flood(long bytes)
{
    unsigned int state = 12345;
    std::string chunk(4096, '\0');
    while (bytes > 0)
    {
        for (char& c : chunk)
        {
            state = state * 1103515245u + 12345u;
            c = static_cast<char>(state >> 16);
        }
        const long count = bytes < 4096 ? bytes : 4096;
        WriteAll(chunk.substr(0, static_cast<size_t>(count)));
        bytes -= count;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        // Every step but "expect" and "kill" takes one value.
        if (i + 1 >= argc && std::string(argv[i]) != "expect" && std::string(argv[i]) != "kill")
            return 92;
        const std::string step = argv[i];
        if (step == "out")
            g_kOutFile = argv[++i];
        else if (step == "send")
            WriteAll(Unescape(argv[++i]) + "\n");
        else if (step == "write")
            WriteAll(Unescape(argv[++i]));
        else if (step == "expect")
            Record(ReadLine());
        else if (step == "answer")
        {
            Record(ReadLine());
            WriteAll(Unescape(argv[++i]) + "\n");
        }
        else if (step == "sleep")
            ::usleep(static_cast<useconds_t>(std::atoi(argv[++i])) * 1000);
        else if (step == "flood")
            Flood(std::atol(argv[++i]));
        else if (step == "spam" && i + 2 < argc)
        {
            const int count = std::atoi(argv[++i]);
            const std::string line = Unescape(argv[++i]) + "\n";
            std::string all;
            for (int k = 0; k < count; ++k)
                all += line;
            WriteAll(all);
        }
        else if (step == "exit")
            return std::atoi(argv[++i]);
        else if (step == "kill")
            ::raise(SIGKILL);
        else
            Record("<unknown step " + step + ">");
    }
    return 0;
}
