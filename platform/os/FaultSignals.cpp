/*
 * Catches fatal signals, passes their details to one registered handler, then lets the process die
 * of the same signal. InstallFaultHandler prepares the stack, the handler pointer and the signal
 * actions; on a fault OnFault fills a FaultInfo, calls the handler and finishes in
 * EndProcessWithSignal, so it does not return to the faulting code.
 */
#include "platform/os/FaultSignals.h"

#include <atomic>
#include <csignal>

#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

namespace Os {

namespace {

const int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

std::atomic<FaultHandler> g_pfnHandler{nullptr};

// Room for the handler when the thread's own stack has run out.
alignas(16) char g_acAlternateStack[64 * 1024];

void OnFault(int signal, siginfo_t* info, void* context)
{
    FaultInfo fault{};
    fault.Signal = signal;
    fault.Code = info ? info->si_code : 0;
    fault.DataAddress = info ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0;
    if (const ucontext_t* state = static_cast<const ucontext_t*>(context))
    {
#if defined(__x86_64__)
        fault.InstructionAddress = static_cast<std::uintptr_t>(state->uc_mcontext.gregs[REG_RIP]);
        fault.FramePointer = static_cast<std::uintptr_t>(state->uc_mcontext.gregs[REG_RBP]);
#elif defined(__aarch64__)
        fault.InstructionAddress = static_cast<std::uintptr_t>(state->uc_mcontext.pc);
        fault.FramePointer = static_cast<std::uintptr_t>(state->uc_mcontext.regs[29]);
#endif
    }
    if (FaultHandler handler = g_pfnHandler.load())
        handler(fault);
    EndProcessWithSignal(signal);
}

}  // namespace

bool InstallFaultHandler(FaultHandler handler)
{
    stack_t stack = {};
    stack.ss_sp = g_acAlternateStack;
    stack.ss_size = sizeof(g_acAlternateStack);
    if (::sigaltstack(&stack, nullptr) != 0)
        return false;

    // Stored before the signal actions are set, so a fault arriving in between already finds the
    // handler.
    g_pfnHandler.store(handler);
    struct sigaction action = {};
    action.sa_sigaction = OnFault;
    // SA_ONSTACK selects the stack set above, which sigaltstack registers for the calling thread
    // only. SA_NODEFER leaves the signal unblocked, so a fault inside the handler enters OnFault
    // again.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int signal : kFaultSignals)
    {
        if (::sigaction(signal, &action, nullptr) != 0)
            return false;
    }
    return true;
}

void EndProcessWithSignal(int signal)
{
    struct sigaction action = {};
    // The default action must be back before raise, or a caught signal would enter OnFault again.
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    // A blocked signal would only stay pending after raise. Should the process survive it anyway,
    // _exit ends it with 128 plus the number, 139 for signal 11.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

bool ReadMemory(std::uintptr_t address, void* out, std::size_t size)
{
    iovec local{out, size};
    iovec remote{reinterpret_cast<void*>(address), size};
    // The kernel does the copying, so an unmapped address makes the call fail instead of raising
    // SIGSEGV; a partial copy also counts as failure.
    return ::process_vm_readv(::getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

void ArmAlarm(unsigned int seconds)
{
    struct sigaction action = {};
    // The default action of SIGALRM ends the process, which makes the alarm a hard deadline; 0
    // seconds cancels a pending one.
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, nullptr);
    ::alarm(seconds);
}

}  // namespace Os
