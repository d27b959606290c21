/*
 * Runs child programs on pipes and serves them from one polling loop. After Start, Poll is to be
 * called again and again: it reads what the children wrote, cuts it into lines, answers '<'
 * requests through DispatchCommand and matches '>' lines to requests made with SendRequest. When a
 * child ends, Poll drains its pipe, settles its open requests, frees it and reports a non-zero
 * code to the callback. When no child runs, it starts the next scheduled program.
 */
#include "base/watchdog/WinWatchdogServer.h"

#include "base/log/Log.h"
#include "base/options/Command.h"
#include "base/text/TextConversion.h"
#include "base/watchdog/ArgumentVector.h"
#include "base/watchdog/LineCodec.h"
#include "platform/os/DescriptorIo.h"

#include <charconv>
#include <cstring>
#include <string>

namespace Wm3 {

namespace {

// Bytes read from an ended child at most: what its pipe can still hold, and
// a bound when a grandchild keeps writing into it.
const int kDrainLimit = 1 << 20;

const char* const kCouldNotDecode = "could not decode";
const char* const kInvalidArgumentCount = "invalid number of arguments";
const char* const kUnknownCommand = "unknown command";

// The number must fill the whole text: "-7" gives -7, while "", "7x", "+7" and values beyond int
// are refused.
bool ReadWholeInt(const String& text, int& value)
{
    const char* first = text;
    const char* last = first + text.GetLength();
    const auto [end, error] = std::from_chars(first, last, value);
    return first != last && error == std::errc() && end == last;
}

// "<OK" or "<ERROR;" followed by ";field" for each field, and LF.
String ReplyLine(bool success, const TArray<String>& fields)
{
    // A failure carries an empty field before its message, as in "<ERROR;;could not decode", and
    // the client counts on that when it skips two fields.
    std::string line = success ? "<OK" : "<ERROR;";
    for (int i = 0; i < fields.GetQuantity(); ++i)
    {
        line += ';';
        line += EncodeField(fields[i]);
    }
    line += '\n';
    return String(line.c_str());
}

}  // namespace

WinWatchdogServer::WinWatchdogServer()
{
    // Writing to a child that has gone then fails with an error, which WriteToChild handles,
    // instead of raising a signal that ends the server.
    Os::IgnoreBrokenPipe();
}

WinWatchdogServer::~WinWatchdogServer()
{
    for (int i = 0; i < m_kChildren.GetQuantity(); ++i)
        delete m_kChildren[i];
    // Every request is in m_kRequests; the pending lists only point to them.
    for (int number = 0; number < m_iNextRequest; ++number)
    {
        // Requests already fetched are no longer in the table, so their numbers find nothing.
        if (Request** request = m_kRequests.Find(number))
            delete *request;
    }
}

void WinWatchdogServer::Start(const String& ownName, const String& commandLine, ExitCallback callback)
{
    // Set before any command runs, because an Execute among them already uses the command line and
    // the callback.
    m_kCommandLine = commandLine;
    m_pfnExitCallback = callback;
    m_kOwnName = ownName;

    Command command(commandLine);
    char* value = nullptr;
    while (command.String("command", value))
    {
        LogInfo("executing '%s'", value);
        String reply;
        // No child is the requester here, so SetExitCode is refused. The reply goes only to the
        // log.
        HandleRequest(m_kOwnName, value, reply);
        LogInfo("response '%s'", static_cast<const char*>(reply));
        delete[] value;
    }
}

bool WinWatchdogServer::Execute(const String& name, const String& path, const String& arguments,
                                const String& extra)
{
    if (Process* process = CreateChildProcess(name, path, arguments, extra))
    {
        m_kChildren.Append(process);
        return true;
    }
    if (m_pfnExitCallback)
        m_pfnExitCallback(path, arguments, kStartFailureCode, extra);
    return false;
}

void WinWatchdogServer::Schedule(const String& name, const String& path, const String& arguments,
                                 const String& extra)
{
    m_kScheduled.Append(Program{name, path, arguments, extra});
    // From here on neither failed starts nor exit codes are reported, until Start sets a callback
    // again.
    m_pfnExitCallback = nullptr;
}

WinWatchdogServer::Process* WinWatchdogServer::CreateChildProcess(const String& name, const String& path,
                                                                  const String& arguments,
                                                                  const String& extra)
{
    // One pipe carries lines to the child, the other its lines back. The child's ends stay local
    // to this function: if the server kept answerWrite open, it would never read end of file from
    // the child.
    Os::FileDescriptor requestRead, requestWrite, answerRead, answerWrite;
    if (!Os::CreatePipe(requestRead, requestWrite) || !Os::CreatePipe(answerRead, answerWrite) ||
        !Os::SetNonBlocking(requestWrite.Get()) || !Os::SetNonBlocking(answerRead.Get()))
    {
        LogError("WinWatchdogServer: could not create pipe");
        return nullptr;
    }

    // The program is path itself, never split; its further arguments are
    // the tokens of the stored command line and the given arguments.
    const String childArguments = m_kCommandLine + " " + arguments;
    std::vector<std::string> argv{std::string(path)};
    for (std::string& argument : SplitArguments(childArguments))
        argv.push_back(std::move(argument));
    // The numbers are given from the child's side, the one it reads from first, as WatchdogClient
    // parses them. They must agree with the mapping below.
    const std::vector<std::string> environment{
        std::string(kLinkVariable) + "=" + std::to_string(kChildRequestDescriptor) + "," +
        std::to_string(kChildAnswerDescriptor)};
    const std::vector<Os::DescriptorMapping> descriptors{
        {requestRead.Get(), kChildRequestDescriptor}, {answerWrite.Get(), kChildAnswerDescriptor}};

    Process* process = new Process;
    // A result other than 0 is an error number. The process is not in m_kChildren yet, so it has
    // to be deleted here.
    if (const int error = process->Child.Start(std::string(path), argv, environment, descriptors))
    {
        LogError("WinWatchdogServer: could not create process");
        LogError("%s: %s", static_cast<const char*>(path), std::strerror(error));
        delete process;
        return nullptr;
    }
    process->Name = name;
    process->Path = path;
    process->Arguments = childArguments;
    process->Extra = extra;
    process->Input = std::move(requestWrite);
    process->Output = std::move(answerRead);
    return process;
}

bool WinWatchdogServer::Poll()
{
    bool running = false;
    // The count is read anew each round, because a child's Execute request can append to the list
    // meanwhile. Ended children leave a null slot, so indexes stay valid.
    for (int i = 0; i < m_kChildren.GetQuantity(); ++i)
    {
        Process* process = m_kChildren[i];
        if (!process)
            continue;
        // Asked before the output is read: once the child is known to have ended, its last lines
        // are already in the pipe, and the drain below can still find a final SetExitCode.
        const Os::ChildStatus status = process->Child.Poll();
        if (status.State == Os::ChildStatus::Running)
        {
            ReadOutput(*process, kReadLimit);
            running = true;
            continue;
        }

        // The last requests are still carried out, but HandleChildRequest no longer writes replies
        // to them.
        process->Ended = true;
        ReadOutput(*process, kDrainLimit);
        const int code = ExitCodeOf(*process, status);
        // Copied because the process is deleted before the callback runs.
        const String path = process->Path;
        const String arguments = process->Arguments;
        const String extra = process->Extra;
        EndRequestsOf(*process);
        m_kChildren.SetElement(i, nullptr);
        delete process;
        if (code != 0 && m_pfnExitCallback)
            m_pfnExitCallback(path, arguments, code, extra);
    }
    // False means that no child was running and no scheduled program could be started.
    return running || StartScheduled();
}

int WinWatchdogServer::ExitCodeOf(const Process& process, const Os::ChildStatus& status) const
{
    // The code a child reports itself goes first, since a normal exit status keeps only the low
    // eight bits.
    if (process.ReportedCode != 0)
        return process.ReportedCode;
    switch (status.State)
    {
    case Os::ChildStatus::Exited:
        return status.Value;
    case Os::ChildStatus::Signaled:
        // The added bit marks a death by signal, so that it can be told from a plain exit code.
        return kSignalCodeBit | status.Value;
    default:
        LogError("could not get the exit code of %s: %s", static_cast<const char*>(process.Name),
                 std::strerror(status.Value));
        return kStartFailureCode;
    }
}

bool WinWatchdogServer::StartScheduled()
{
    // A program that cannot be started is dropped and the next one tried. After a success the
    // others wait until no child runs again.
    while (m_kScheduled.GetQuantity() > 0)
    {
        const Program program = m_kScheduled[0];
        m_kScheduled.Remove(0);
        if (Execute(program.Name, program.Path, program.Arguments, program.Extra))
            return true;
    }
    return false;
}

void WinWatchdogServer::ReadOutput(Process& process, int limit)
{
    char buffer[4096];
    // Tested between reads of up to 4096 bytes, so the total may pass the limit by up to 4095. The
    // limit keeps one talkative child from holding up the others.
    for (int total = 0; !process.OutputClosed && total < limit;)
    {
        size_t count = 0;
        switch (Os::ReadAvailable(process.Output.Get(), buffer, sizeof(buffer), count))
        {
        case Os::ReadStatus::Data:
            ConsumeOutput(process, buffer, static_cast<int>(count));
            total += static_cast<int>(count);
            break;
        case Os::ReadStatus::WouldBlock:
            return;
        case Os::ReadStatus::EndOfFile:
            process.OutputClosed = true;
            return;
        case Os::ReadStatus::Error:
            LogError("could not read from pipe");
            return;
        }
    }
}

void WinWatchdogServer::ConsumeOutput(Process& process, const char* data, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const char c = data[i];
        // Dropped wherever it stands, so lines may end in LF or CR LF.
        if (c == '\r')
            continue;
        if (c == '\n')
        {
            CompleteLine(process);
            continue;
        }
        if (process.Discarding)
            continue;
        // A line of exactly kLineLimit characters still passes. One more character logs the start
        // of the line and skips the rest up to its LF, where CompleteLine ends the skipping.
        if (process.LineBuffer.GetQuantity() >= kLineLimit)
        {
            LogInvalidLine(process, "got overlong line from client '%s...'",
                           String(80, process.LineBuffer.GetArray()));
            process.LineBuffer.RemoveAll();
            process.Discarding = true;
            continue;
        }
        process.LineBuffer.Append(c);
    }
}

void WinWatchdogServer::CompleteLine(Process& process)
{
    const int length = process.LineBuffer.GetQuantity();
    const char* text = process.LineBuffer.GetArray();
    const bool discarded = process.Discarding;
    process.Discarding = false;
    if (discarded)
    {
        process.LineBuffer.RemoveAll();
        return;
    }
    // A NUL would cut the line short wherever it is read as a C string, so such a line is refused
    // whole.
    if (length > 0 && std::memchr(text, '\0', static_cast<size_t>(length)))
    {
        LogInvalidLine(process, "got invalid line from client '%s'", String(length, text));
        process.LineBuffer.RemoveAll();
        return;
    }
    const String line(length, text);
    process.LineBuffer.RemoveAll();
    HandleChildLine(process, line);
}

void WinWatchdogServer::HandleChildLine(Process& process, const String& line)
{
    const char* text = line;
    if (line.GetLength() == 0)
        LogInvalidLine(process, "got empty line from client", line);
    else if (text[0] == '<')
        HandleChildRequest(process, String(text + 1));
    else if (text[0] == '>')
        HandleAnswer(process, String(text + 1));
    else
        LogInvalidLine(process, "got invalid line from client '%s'", line);
}

void WinWatchdogServer::LogInvalidLine(Process& process, const char* format, const String& line)
{
    // With a limit of 5, four bad lines are logged, the fifth gives the closing note and later
    // ones are only counted, so one child cannot flood the log.
    ++process.InvalidLines;
    if (process.InvalidLines < kInvalidLineLogLimit)
    {
        LogWarning(format, static_cast<const char*>(line));
    }
    else if (process.InvalidLines == kInvalidLineLogLimit)
    {
        LogWarning("further invalid lines from client %s are not logged",
                   static_cast<const char*>(process.Name));
    }
}

void WinWatchdogServer::HandleChildRequest(Process& process, const String& request)
{
    TArray<String> reply;
    // Tells SetExitCode which child the code belongs to. Cleared right after, so that a command
    // from elsewhere is not credited to this child.
    m_pkRequester = &process;
    const bool success = HandleLine(process.Name, request, reply);
    m_pkRequester = nullptr;
    if (!success)
    {
        LogError("command '%s' failed, '%s'", static_cast<const char*>(request),
                 static_cast<const char*>(EncodeLine(reply)));
    }
    if (!process.Ended && !WriteToChild(process, ReplyLine(success, reply)))
        LogError("could not write response!");
}

void WinWatchdogServer::HandleAnswer(Process& process, const String& answer)
{
    TArray<String> fields;
    const bool decoded = DecodeLine(answer, fields);
    // Answers carry no number, so the first open request in sending order is taken to be the one
    // answered. Comparing Target keeps apart children that share a name.
    TArray<Request*>* pending = m_kPending.Find(process.Name);
    Request* request = nullptr;
    for (int i = 0; pending && i < pending->GetQuantity() && !request; ++i)
    {
        Request* candidate = (*pending)[i];
        if (!candidate->Done && candidate->Target == &process)
            request = candidate;
    }
    if (!request)
        return;

    request->Done = true;
    if (!decoded)
    {
        LogWarning("got undecodable answer from client '%s'", static_cast<const char*>(answer));
        request->Error = true;
        return;
    }
    // A decoded line has at least one field, so fields[0] exists. ">OK;a;b" leaves "a" and "b" as
    // results.
    request->Error = fields[0] != "OK";
    for (int i = 1; i < fields.GetQuantity(); ++i)
        request->Results.Append(fields[i]);
}

bool WinWatchdogServer::WriteToChild(Process& process, const String& line)
{
    // Closed since an earlier failed write: further lines to this child fail at once.
    if (!process.Input.IsOpen())
        return false;
    if (Os::WriteAll(process.Input.Get(), line, static_cast<size_t>(line.GetLength()), kWriteTimeout))
        return true;
    // A half-written line would garble every later one: the child gets no
    // more lines, and reads the end of its input instead.
    process.Input.Reset();
    return false;
}

bool WinWatchdogServer::HandleLine(const String& requester, const String& line, TArray<String>& reply)
{
    reply.RemoveAll();
    TArray<String> fields;
    if (!DecodeLine(line, fields))
    {
        reply.Append(String(kCouldNotDecode));
        return false;
    }
    TArray<String> arguments;
    for (int i = 1; i < fields.GetQuantity(); ++i)
        arguments.Append(fields[i]);
    return DispatchCommand(requester, fields[0], arguments, reply);
}

bool WinWatchdogServer::HandleRequest(const String& requester, const String& line, String& reply)
{
    TArray<String> fields;
    const bool success = HandleLine(requester, line, fields);
    reply = EncodeLine(fields);
    return success;
}

bool WinWatchdogServer::DispatchCommand(const String& /*requester*/, const String& command,
                                        const TArray<String>& arguments, TArray<String>& reply)
{
    reply.RemoveAll();
    struct Known
    {
        const char* Name;
        int Arguments;
    };
    // Each command with its exact argument count, checked once so that the branches below can
    // index arguments freely. A new command needs an entry here and a branch ahead of the
    // SetExitCode part, which takes whatever is left.
    static const Known known[] = {{"Execute", 4},      {"Schedule", 4},     {"SetParameter", 2},
                                  {"GetParameter", 1}, {"LogToConsole", 1}, {"SetExitCode", 1}};
    const Known* found = nullptr;
    for (const Known& entry : known)
    {
        if (command == entry.Name)
            found = &entry;
    }
    if (!found)
    {
        LogError("unknown command %s", static_cast<const char*>(command));
        reply.Append(String(kUnknownCommand));
        return false;
    }
    if (arguments.GetQuantity() != found->Arguments)
    {
        reply.Append(String(kInvalidArgumentCount));
        return false;
    }

    if (command == "Execute")
        return Execute(arguments[0], arguments[1], arguments[2], arguments[3]);
    if (command == "Schedule")
    {
        Schedule(arguments[0], arguments[1], arguments[2], arguments[3]);
        return true;
    }
    if (command == "SetParameter")
    {
        SetParameter(arguments[0], arguments[1]);
        return true;
    }
    if (command == "GetParameter")
    {
        String value;
        GetParameter(arguments[0], value);
        reply.Append(value);
        return true;
    }
    if (command == "LogToConsole")
    {
        std::u16string text;
        Utf8ToUtf16(text, arguments[0]);
        LogToConsole(text.c_str());
        return true;
    }
    // "SetExitCode": only a child may report its own code.
    int code = 0;
    if (!m_pkRequester || !ReadWholeInt(arguments[0], code))
    {
        reply.Append(String("invalid exit code"));
        return false;
    }
    // Zero means that nothing was reported, so reporting it leaves an earlier code in force.
    if (code != 0)
        m_pkRequester->ReportedCode = code;
    return true;
}

int WinWatchdogServer::SendRequest(const String& childName, const String& command,
                                   const TArray<String>& arguments)
{
    Process* target = nullptr;
    // Searched from the end, so that of several children with this name the one started last is
    // asked.
    for (int i = m_kChildren.GetQuantity() - 1; i >= 0 && !target; --i)
    {
        Process* process = m_kChildren[i];
        if (process && process->Name == childName)
            target = process;
    }
    if (!target)
    {
        LogError("process %s not found", static_cast<const char*>(childName));
        return -1;
    }

    std::string line = ">";
    line += EncodeField(command);
    const String encoded = EncodeLine(arguments);
    if (encoded.GetLength() > 0)
    {
        line += ';';
        line += encoded;
    }
    line += '\n';
    // Sent before the request is recorded, so a failure uses up no number and leaves nothing to
    // undo.
    if (!WriteToChild(*target, String(line.c_str())))
    {
        LogError("could not send request!");
        return -1;
    }

    Request* request = new Request;
    request->Number = m_iNextRequest++;
    request->ChildName = childName;
    request->Command = command;
    request->Target = target;
    // Filed twice: by number for GetRequestResult, and by child name in sending order for
    // HandleAnswer.
    m_kRequests.Insert(request->Number, request);
    if (!m_kPending.Find(childName))
        m_kPending.Insert(childName, TArray<Request*>());
    m_kPending.Find(childName)->Append(request);
    return request->Number;
}

bool WinWatchdogServer::GetRequestResult(int number, bool& error, TArray<String>& results)
{
    Request** found = m_kRequests.Find(number);
    if (!found)
    {
        LogError("invalid request ID queried");
        return false;
    }
    Request* request = *found;
    if (!request->Done)
        return false;
    error = request->Error;
    // Copied before the request is deleted. Its number is unknown afterwards, so a result can be
    // fetched once.
    results = request->Results;
    ForgetRequest(request);
    return true;
}

void WinWatchdogServer::ForgetRequest(Request* request)
{
    // An answered request stays in its child's list until now; left there, it would be a dangling
    // pointer.
    if (TArray<Request*>* pending = m_kPending.Find(request->ChildName))
    {
        for (int i = 0; i < pending->GetQuantity(); ++i)
        {
            if ((*pending)[i] == request)
            {
                pending->Remove(i);
                break;
            }
        }
        if (pending->GetQuantity() == 0)
            m_kPending.Remove(request->ChildName);
    }
    // Delete comes last, because the removals take their keys from the request.
    m_kRequests.Remove(request->Number);
    delete request;
}

void WinWatchdogServer::EndRequestsOf(Process& process)
{
    TArray<Request*>* pending = m_kPending.Find(process.Name);
    for (int i = 0; pending && i < pending->GetQuantity(); ++i)
    {
        Request* request = (*pending)[i];
        if (request->Target != &process)
            continue;
        // Cleared for answered requests too, as the process is about to be deleted.
        request->Target = nullptr;
        if (!request->Done)
        {
            // Ended as failed with no results, so that a caller asking for the outcome does not
            // wait for a child that is gone.
            request->Done = true;
            request->Error = true;
        }
    }
}

}  // namespace Wm3
