/*
 * Talks to the watchdog server over two descriptors, one line per message. Lines of an exchange
 * begun here start with '<' in both directions, those of one begun by the server with '>'. Request
 * writes a line and then reads until its reply comes, answering server requests that arrive in
 * between; Update does only the latter. ReadLine collects bytes in m_kPending and hands out whole
 * lines. Once m_bLinkLost is set it stays set, and nothing more is sent.
 */
#include "base/watchdog/WatchdogClient.h"

#include "base/main/ConsoleCommand.h"
#include "base/text/TextConversion.h"
#include "base/watchdog/LineCodec.h"
#include "base/watchdog/WinWatchdogServer.h"
#include "platform/os/Clock.h"
#include "platform/os/DescriptorIo.h"
#include "platform/os/Environment.h"

#include <charconv>

namespace Wm3 {

std::atomic<int> WatchdogClient::ms_iReportDescriptor{-1};

namespace {

// "a,b" with two descriptor numbers.
bool ParseLink(const std::string& text, int& input, int& output)
{
    // "3,4" gives input 3 and output 4, while "3", "3,4x", "3,3" and negative numbers are refused.
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [comma, error] = std::from_chars(first, last, input);
    if (error != std::errc() || comma == last || *comma != ',')
        return false;
    const auto [end, error2] = std::from_chars(comma + 1, last, output);
    return error2 == std::errc() && end == last && input >= 0 && output >= 0 && input != output;
}

std::string RequestLine(char kind, const char* command, const TArray<String>& fields)
{
    std::string line(1, kind);
    line += EncodeField(String(command));
    for (int i = 0; i < fields.GetQuantity(); ++i)
    {
        line += ';';
        line += EncodeField(fields[i]);
    }
    line += '\n';
    return line;
}

TArray<String> Fields(std::initializer_list<const String*> values)
{
    TArray<String> fields;
    for (const String* value : values)
        fields.Append(*value);
    return fields;
}

}  // namespace

WatchdogClient* WatchdogClient::CreateFromEnvironment()
{
    std::string link;
    int input = -1;
    int output = -1;
    // The variable is taken first, so it is gone even when one of the later checks fails.
    if (!Os::TakeEnvironmentVariable(WinWatchdogServer::kLinkVariable, link) ||
        !ParseLink(link, input, output) || !Os::SetCloseOnExec(input) || !Os::SetCloseOnExec(output))
        return nullptr;
    return new WatchdogClient(input, output);
}

WatchdogClient::WatchdogClient(int input, int output) : m_kInput(input), m_kOutput(output)
{
    Os::IgnoreBrokenPipe();
    // ReadLine relies on this: a read with nothing to fetch must come back at once, so that the
    // deadline can be checked.
    Os::SetNonBlocking(input);
    Os::SetNonBlocking(output);
    ms_iReportDescriptor.store(output);
}

WatchdogClient::~WatchdogClient()
{
    // The members are destroyed after this body, so the number is withdrawn before m_kOutput goes
    // and a later ReportExitCode finds no stale descriptor.
    ms_iReportDescriptor.store(-1);
}

void WatchdogClient::SetParameter(const String& name, const String& value)
{
    TArray<String> reply;
    Request("SetParameter", Fields({&name, &value}), reply);
}

void WatchdogClient::GetParameter(const String& name, String& value)
{
    TArray<String> reply;
    value = Request("GetParameter", Fields({&name}), reply) && reply.GetQuantity() > 0 ? reply[0] : String();
}

bool WatchdogClient::Execute(const String& name, const String& path, const String& arguments,
                             const String& extra)
{
    TArray<String> reply;
    return Request("Execute", Fields({&name, &path, &arguments, &extra}), reply);
}

void WatchdogClient::Schedule(const String& name, const String& path, const String& arguments,
                              const String& extra)
{
    TArray<String> reply;
    Request("Schedule", Fields({&name, &path, &arguments, &extra}), reply);
}

void WatchdogClient::LogToConsole(const char16_t* text)
{
    String utf8;
    Utf16ToUtf8(utf8, text);
    TArray<String> reply;
    Request("LogToConsole", Fields({&utf8}), reply);
}

int WatchdogClient::SendRequest(const String&, const String&, const TArray<String>&)
{
    return -1;
}

bool WatchdogClient::GetRequestResult(int, bool&, TArray<String>&)
{
    return false;
}

void WatchdogClient::Update()
{
    String line;
    while (ReadLine(line, 0))
        HandleOtherLine(line);
}

bool WatchdogClient::Send(const std::string& line)
{
    if (m_bLinkLost)
        return false;
    // A write that fails or times out may have left half a line behind, which would garble the
    // next one, so the link is given up for good.
    if (!Os::WriteAll(m_kOutput.Get(), line.data(), line.size(), m_iTimeout))
        m_bLinkLost = true;
    return !m_bLinkLost;
}

bool WatchdogClient::Request(const char* command, const TArray<String>& arguments, TArray<String>& reply)
{
    reply.RemoveAll();
    if (!Send(RequestLine('<', command, arguments)))
        return false;

    // Taken after the write, so the time spent sending does not shorten the wait for the reply.
    const std::int64_t deadline = Os::MonotonicMilliseconds() + (m_iTimeout > 0 ? m_iTimeout : 0);
    String line;
    for (;;)
    {
        if (!ReadLine(line, deadline))
        {
            // The reply may still come and would be taken for that of the next request. If A times
            // out and B is sent, the count is 1: HandleOtherLine drops the first '<' line, A's,
            // and the second one reaches B.
            if (!m_bLinkLost)
                ++m_iLateReplies;
            return false;
        }
        if (HandleOtherLine(line))
            continue;
        const char* text = line;
        if (text[0] != '<')
            continue;

        // "<OK;field..." or "<ERROR;;message...".
        TArray<String> fields;
        if (!DecodeLine(String(text + 1), fields))
            return false;
        const bool success = fields[0] == "OK";
        // An error line has an empty field before its message: "<ERROR;;text" decodes to "ERROR",
        // "" and "text", so the message starts at index 2.
        for (int i = success ? 1 : 2; i < fields.GetQuantity(); ++i)
            reply.Append(fields[i]);
        return success;
    }
}

bool WatchdogClient::HandleOtherLine(const String& line)
{
    const char* text = line;
    if (text[0] == '>')
    {
        AnswerServerRequest(String(text + 1));
        return true;
    }
    if (text[0] == '<' && m_iLateReplies > 0)
    {
        --m_iLateReplies;
        return true;
    }
    return false;
}

void WatchdogClient::AnswerServerRequest(const String& request)
{
    TArray<String> fields;
    TArray<String> output;
    const char* status = "ERROR";
    if (!DecodeLine(request, fields))
    {
        output.Append(String("could not decode"));
    }
    else if (ConsoleCommand* command = ConsoleCommand::Find(fields[0]))
    {
        TArray<String> arguments;
        for (int i = 1; i < fields.GetQuantity(); ++i)
            arguments.Append(fields[i]);
        if (command->Execute(arguments, output))
            status = "OK";
    }
    else
    {
        output.Append(String("unknown command"));
    }
    // The answer goes out even for an undecodable or unknown command, because the server matches
    // answers to its requests by order alone.
    Send(RequestLine('>', status, output));
}

bool WatchdogClient::ReadLine(String& line, std::int64_t deadline)
{
    for (;;)
    {
        const size_t end = m_kPending.find('\n');
        // Buffered lines are handed out before the link is looked at, so lines that came in before
        // the server went are still delivered.
        if (end != std::string::npos)
        {
            std::string text = m_kPending.substr(0, end);
            m_kPending.erase(0, end + 1);
            std::erase(text, '\r');
            // A line that holds a NUL, or is empty, means nothing here.
            if (text.empty() || text.find('\0') != std::string::npos)
                continue;
            line = String(static_cast<int>(text.size()), text.data());
            return true;
        }
        if (m_bLinkLost)
            return false;
        // Bounds the memory that text without a line end can take up.
        if (m_kPending.size() > static_cast<size_t>(WinWatchdogServer::kLineLimit))
            m_kPending.clear();

        char buffer[4096];
        size_t count = 0;
        switch (Os::ReadAvailable(m_kInput.Get(), buffer, sizeof(buffer), count))
        {
        case Os::ReadStatus::Data:
            m_kPending.append(buffer, count);
            continue;
        case Os::ReadStatus::WouldBlock:
            break;
        case Os::ReadStatus::EndOfFile:
        case Os::ReadStatus::Error:
            m_bLinkLost = true;
            return false;
        }
        // With deadline 0 the rest is negative, so the call returns as soon as nothing more can be
        // read.
        const std::int64_t left = deadline - Os::MonotonicMilliseconds();
        if (left <= 0 || !Os::WaitReadable(m_kInput.Get(), static_cast<int>(left)))
            return false;
    }
}

void WatchdogClient::ReportExitCode(int code)
{
    const int descriptor = ms_iReportDescriptor.load();
    if (descriptor < 0)
        return;
    // Built by hand in a local array, since a crash handler must not allocate memory. The longest
    // line takes 25 characters: 13 for the start, a sign, ten digits and the LF.
    char line[40] = "<SetExitCode;";
    size_t length = sizeof("<SetExitCode;") - 1;
    unsigned int magnitude = static_cast<unsigned int>(code);
    if (code < 0)
    {
        line[length++] = '-';
        // Negating as unsigned also works for the smallest int, whose magnitude 2147483648 does
        // not fit into an int.
        magnitude = 0u - magnitude;
    }
    char digits[12];
    int count = 0;
    do
    {
        // The digits come out lowest first, so the loop below copies them backwards.
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0)
        line[length++] = digits[--count];
    line[length++] = '\n';
    Os::WriteAll(descriptor, line, length, 1000);
}

}  // namespace Wm3
