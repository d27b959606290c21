#pragma once

#include "base/main/ConsoleCommand.h"

namespace Wm3 {

// "ResetStat": sets every counter of the statistics tree to 0; arguments are
// not used.
class ResetStatisticsCommand : public ConsoleCommand
{
public:
    ResetStatisticsCommand() : ConsoleCommand("ResetStat", 0, "ResetStat") {}
    bool Execute(const TArray<String>& arguments, TArray<String>& output) override;
};

}  // namespace Wm3
