/*
 * Holds the process logger in one atomic pointer; setting swaps the new logger in before the old
 * one is deleted, so a later get cannot return the deleted one.
 */
#include "base/log/Logger.h"

#include <atomic>

namespace Wm3 {

namespace {

std::atomic<Logger*>& ProcessLogger()
{
    static std::atomic<Logger*> logger{nullptr};
    return logger;
}

}  // namespace

Logger::~Logger() = default;

Logger* Logger::GetProcessLogger()
{
    return ProcessLogger().load(std::memory_order_acquire);
}

void Logger::SetProcessLogger(Logger* logger)
{
    delete ProcessLogger().exchange(logger, std::memory_order_acq_rel);
}

}  // namespace Wm3
