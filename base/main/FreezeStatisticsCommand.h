#pragma once

#include "base/main/ConsoleCommand.h"

namespace Wm3 {

// "FreezeStat": thaws the statistics tree when the first argument is exactly
// "0", freezes it otherwise (also with no argument), and keeps that value as
// the process-wide freeze flag. Nothing without a statistics root.
class FreezeStatisticsCommand : public ConsoleCommand
{
public:
    FreezeStatisticsCommand() : ConsoleCommand("FreezeStat", 1, "FreezeStat") {}
    bool Execute(const TArray<String>& arguments, TArray<String>& output) override;

    // The last value that "FreezeStat" gave the tree (false before any).
    static bool GetFreezeFlag() { return ms_bFreezeFlag; }

private:
    static bool ms_bFreezeFlag;
};

}  // namespace Wm3
