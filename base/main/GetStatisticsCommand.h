#pragma once

#include "base/main/ConsoleCommand.h"

namespace Wm3 {

// "GetStat": the report text of the node that the arguments name, walking from
// the statistics root (with no argument, the root's); "statistics not found"
// when a step is not found or there is no root.
class GetStatisticsCommand : public ConsoleCommand
{
public:
    GetStatisticsCommand()
        : ConsoleCommand("GetStat", -1, "GetStat;[<parentN id>;...;<parent0 id>];<statistics id>")
    {
    }
    bool Execute(const TArray<String>& arguments, TArray<String>& output) override;
};

}  // namespace Wm3
