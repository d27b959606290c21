#pragma once

#include <cstddef>
#include <cstdint>

namespace Os {

// A fatal fault as the signal handler sees it.
struct FaultInfo
{
    int Signal;                       // SIGSEGV, SIGBUS, SIGILL, SIGFPE or SIGABRT
    int Code;                         // the signal's si_code
    std::uintptr_t InstructionAddress;  // where the faulting instruction is
    std::uintptr_t FramePointer;      // the faulting context's frame pointer
    std::uintptr_t DataAddress;       // the address the fault is about (si_addr)
};

// Called on the faulting thread, inside the signal handler: it may use only
// async-signal-safe calls (no allocation, no locks, no stdio).
using FaultHandler = void (*)(const FaultInfo& fault);

// Installs handler for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT. The
// handler runs for a fault on any thread; on the calling thread it runs on an
// alternate stack, so that a stack overflow is reported too. A fault while the
// handler runs enters it again. When the handler returns, the process ends by
// the signal's default action, so that its parent sees the signal. False when
// the system refuses.
bool InstallFaultHandler(FaultHandler handler);

// Ends the process by signal's default action (core dump rules apply) and,
// should it survive that, by _exit(128 + signal). Signal-safe.
[[noreturn]] void EndProcessWithSignal(int signal);

// Copies size bytes at address into out, or gives false, without a fault,
// when they cannot be read. Signal-safe.
bool ReadMemory(std::uintptr_t address, void* out, std::size_t size);

// Ends the process with SIGALRM after the given seconds unless it has ended
// before: a guard for code that must not hang. Signal-safe.
void ArmAlarm(unsigned int seconds);

}  // namespace Os
