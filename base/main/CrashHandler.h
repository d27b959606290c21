#pragma once

#include "platform/os/FaultSignals.h"

#include <cstdint>

// The crash handler of a process run by Main. A fatal signal on any thread
// (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) is reported once:
// 1. the crash code, the low 32 bits of the faulting instruction's address
//    with bit 27 (0x08000000) set, goes to the watching server over the
//    watchdog link, if there is one, since an exit status holds 8 bits only;
// 2. the report "UNCAUGHT EXCEPTION, exception code=..., address=..." with
//    the frame-pointer walk of the faulting context becomes one error line of
//    the process log (or goes to standard error when there is no log);
// 3. the process ends by the signal, so that any parent sees it.
// The exception code is the Windows-style code of the signal
// (ExceptionCodeOf); the address is the faulting instruction's. Everything
// runs inside the signal handler: static buffers, write(2), memory read
// through the system so that a bad frame pointer cannot fault, and an alarm
// that ends the process should the report hang. A fault while reporting logs
// what was collected and "*** Recursive Stack Dump skipped ***".

// Installs the handler; the report goes to the log file logFileName (opened
// now for appending; without it, to standard error). False when the signals
// cannot be taken.
bool InstallCrashHandler(const char* logFileName);

// The signal handler's work (see above).
void UnhandledExceptionHandler(const Os::FaultInfo& fault);

// Appends the call-stack part of the report for the fault at address, walking
// the frame-pointer chain from framePointer (each frame holds the next frame
// pointer, then the return address): at most 100 frames, each with up to 20
// of the bytes behind its return address. Without a frame pointer the walk
// starts at its own frame.
void PrintCallStack(std::uintptr_t address, std::uintptr_t framePointer);

// The Windows-style exception code for a signal and its si_code: access
// violation 0xC0000005 for SIGSEGV, 0xC0000006 (0x80000002 when misaligned)
// for SIGBUS, 0xC000001D for SIGILL, the matching arithmetic code for SIGFPE
// (0xC0000094 integer divide by zero, 0xC0000095 integer overflow,
// 0xC000008E to 0xC0000093 floating point), 0x40000015 for SIGABRT.
unsigned int ExceptionCodeOf(int signal, int code);

// address | 0x08000000 over the address's low 32 bits, as a signed int.
int CrashExitCode(std::uintptr_t address);
