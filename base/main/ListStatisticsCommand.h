#pragma once

#include "base/main/ConsoleCommand.h"

namespace Wm3 {

// "ListStat": one output line per child of the node that the arguments name,
// walking from the statistics root (each argument the id of a child of the node
// before); no output when a step is not found or there is no root.
class ListStatisticsCommand : public ConsoleCommand
{
public:
    ListStatisticsCommand() : ConsoleCommand("ListStat", -1, "ListStat;[<parentN id>;...;<parent0 id>]") {}
    bool Execute(const TArray<String>& arguments, TArray<String>& output) override;
};

}  // namespace Wm3
