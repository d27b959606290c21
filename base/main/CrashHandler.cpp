/*
 * Turns a fatal signal into an exit code for the watchdog link and a text report for the log.
 * InstallCrashHandler opens the log ahead of time and registers UnhandledExceptionHandler, which
 * sends the code first, then builds the report in one static buffer and writes it out through
 * LogReport. The first fault sets a flag that sends later ones down a short path; that path reads
 * the same buffer and the first fault's address, so it must not reset either.
 */
#include "base/main/CrashHandler.h"

#include "base/main/CrashReport.h"
#include "base/watchdog/WatchdogClient.h"
#include "platform/os/Clock.h"
#include "platform/os/DescriptorIo.h"

#include <atomic>
#include <csignal>

namespace {

const char* const kBanner = "****************************************************\n";
const int kMaximumFrames = 100;
const int kBytesPerFrame = 20;
const unsigned int kAlarmSeconds = 10;
const int kWriteTimeout = 1000;

Wm3::CrashReport g_kReport;
std::atomic<bool> g_bReporting{false};
std::atomic<int> g_iLogFile{-1};
std::uintptr_t g_uiFaultAddress = 0;

// Writes text to the log as UTF-16 little-endian, the log's encoding.
void WriteWide(int file, const char* text, std::size_t length)
{
    // Holds 512 characters of two bytes each; a longer report goes out in several writes.
    char wide[1024];
    while (length > 0)
    {
        std::size_t count = 0;
        for (; count < sizeof(wide) / 2 && count < length; ++count)
        {
            wide[2 * count] = text[count];
            // A zero high byte is enough because the report and the stamp are plain ASCII.
            wide[2 * count + 1] = 0;
        }
        Os::WriteAll(file, wide, 2 * count, kWriteTimeout);
        text += count;
        length -= count;
    }
}

// One error line of the process log, "YYYYMMDDhhmmss||message\r\n", or the
// message alone on standard error when there is no log.
void LogReport(const char* text, std::size_t textLength)
{
    const int file = g_iLogFile.load();
    if (file < 0)
    {
        Os::WriteAll(2, text, textLength, kWriteTimeout);
        Os::WriteAll(2, "\n", 1, kWriteTimeout);
        return;
    }
    const Os::UtcTime now = Os::CurrentUtcTime();
    // Fourteen digits and two bars fill the 16 bytes exactly; there is no terminating null, so the
    // length is passed along.
    char stamp[16];
    std::size_t length = 0;
    const auto put = [&](int value, int digits) {
        // Fills the digits from the last to the first, which pads with zeros: value 7 with 2
        // digits gives "07".
        for (int d = digits - 1; d >= 0; --d)
        {
            stamp[length + static_cast<std::size_t>(d)] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        length += static_cast<std::size_t>(digits);
    };
    put(now.Year, 4);
    put(now.Month, 2);
    put(now.Day, 2);
    put(now.Hour, 2);
    put(now.Minute, 2);
    put(now.Second, 2);
    stamp[length++] = '|';
    stamp[length++] = '|';
    WriteWide(file, stamp, length);
    WriteWide(file, text, textLength);
    WriteWide(file, "\r\n", 2);
}

}  // namespace

bool InstallCrashHandler(const char* logFileName)
{
    const int file = logFileName ? Os::OpenForAppending(logFileName).Release() : -1;
    // The new descriptor is in place before the old one goes to closer, so a fault in between does
    // not pick up the old one.
    const int previous = g_iLogFile.exchange(file);
    Os::FileDescriptor closer(previous);
    return Os::InstallFaultHandler(&UnhandledExceptionHandler);
}

unsigned int ExceptionCodeOf(int signal, int code)
{
    switch (signal)
    {
    case SIGSEGV:
        return 0xC0000005u;
    case SIGBUS:
        return code == BUS_ADRALN ? 0x80000002u : 0xC0000006u;
    case SIGILL:
        return 0xC000001Du;
    case SIGFPE:
        switch (code)
        {
        case FPE_INTDIV:
            return 0xC0000094u;
        case FPE_INTOVF:
            return 0xC0000095u;
        case FPE_FLTDIV:
            return 0xC000008Eu;
        case FPE_FLTRES:
            return 0xC000008Fu;
        case FPE_FLTOVF:
            return 0xC0000091u;
        case FPE_FLTUND:
            return 0xC0000093u;
        // FPE_FLTINV has no case of its own and lands here, as do codes not listed above.
        default:
            return 0xC0000090u;  // invalid operation
        }
    case SIGABRT:
        return 0x40000015u;
    default:
        return 0xC0000001u;
    }
}

int CrashExitCode(std::uintptr_t address)
{
    // For 0x7F1234561000 the low 32 bits are 0x34561000 and the result is 0x3C561000. The added
    // bit keeps the code from being 0, even for address 0.
    return static_cast<int>(static_cast<std::uint32_t>(address) | 0x08000000u);
}

void PrintCallStack(std::uintptr_t address, std::uintptr_t framePointer)
{
    g_kReport.Append(kBanner);
    g_kReport.Append("*** CallStack:\n");
    g_kReport.Append(kBanner);

    // Remembered here because framePointer is overwritten next, while the loop still needs to know
    // where the walk began.
    const bool fromOwnFrame = framePointer == 0;
    if (fromOwnFrame)
    {
        framePointer = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    }
    else
    {
        g_kReport.Append("\n  Fault Occured At $ADDRESS:");
        g_kReport.AppendHex(address, 8);
        g_kReport.Append("\n");
    }

    for (int frame = 0; frame < kMaximumFrames && framePointer != 0; ++frame)
    {
        std::uintptr_t link[2];  // the next frame pointer, the return address
        if (!Os::ReadMemory(framePointer, link, sizeof(link)))
            break;
        const std::uintptr_t next = link[0];
        const std::uintptr_t returnAddress = link[1];

        g_kReport.Append("         with ");
        // The bytes shown start just behind the saved frame pointer and return address, 16 bytes
        // above framePointer on a 64-bit system.
        const std::uintptr_t arguments = framePointer + sizeof(link);
        for (int i = 0; i < kBytesPerFrame; ++i)
        {
            unsigned char byte = 0;
            // Stops where the next frame's link begins. With 8-byte pointers, framePointer 0x1000
            // and next 0x1020, the bytes from 0x1010 to 0x101F are shown, 16 instead of 20.
            if ((next != 0 && arguments + i >= next) || !Os::ReadMemory(arguments + i, &byte, 1))
                break;
            g_kReport.AppendHex(byte, 2);
            g_kReport.Append(" ");
        }
        g_kReport.Append("\n\n");
        // In a walk from its own frame, frame 0 belongs to PrintCallStack itself, so the mark goes
        // before the line of frame 1.
        if (fromOwnFrame && frame == 1)
        {
            g_kReport.Append(kBanner);
            g_kReport.Append("         Fault Occured Here:\n");
        }
        g_kReport.Append("*** ");
        g_kReport.AppendDecimal(frame, 2);
        g_kReport.Append(" called from $ADDRESS:");
        g_kReport.AppendHex(returnAddress, 8);
        g_kReport.Append("\n");

        // A frame chain runs toward higher addresses; anything else is not
        // a chain to follow.
        if (returnAddress == 0 || next <= framePointer)
            break;
        // Each step goes strictly upward, so a damaged chain cannot loop back to a frame already
        // shown.
        framePointer = next;
    }

    g_kReport.Append("************************************************************\n");
    g_kReport.Append("\n\n");
}

void UnhandledExceptionHandler(const Os::FaultInfo& fault)
{
    // Armed before anything else, so that the time limit also covers the short path for a repeated
    // fault.
    Os::ArmAlarm(kAlarmSeconds);
    if (g_bReporting.exchange(true))
    {
        // A fault while the report was being made (or on a second thread):
        // log what there is and end with the first fault's code.
        LogReport(g_kReport.GetText(), g_kReport.GetLength());
        const char* const skipped = "*** Recursive Stack Dump skipped ***";
        // The literal is repeated because sizeof of the pointer would give the pointer's size; the
        // 1 taken off is the terminating null.
        LogReport(skipped, sizeof("*** Recursive Stack Dump skipped ***") - 1);
        Wm3::WatchdogClient::ReportExitCode(CrashExitCode(g_uiFaultAddress));
        return;
    }

    // Stored before the stack walk, since a fault during the walk builds its exit code from this
    // address.
    g_uiFaultAddress = fault.InstructionAddress;
    // Sent before the report is built, so the code is already handed over if the walk faults or
    // hangs.
    Wm3::WatchdogClient::ReportExitCode(CrashExitCode(fault.InstructionAddress));

    g_kReport.Clear();
    g_kReport.Append("UNCAUGHT EXCEPTION, exception code=");
    g_kReport.AppendHex(ExceptionCodeOf(fault.Signal, fault.Code), 8);
    g_kReport.Append(", address=");
    g_kReport.AppendHex(fault.InstructionAddress, 8);
    g_kReport.Append("\n");
    PrintCallStack(fault.InstructionAddress, fault.FramePointer);
    LogReport(g_kReport.GetText(), g_kReport.GetLength());
}
