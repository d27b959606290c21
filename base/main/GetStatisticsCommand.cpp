/*
 * Appends exactly one entry, the node's report or the not-found text, and returns true either way.
 */
#include "base/main/GetStatisticsCommand.h"

#include "base/main/Statistics.h"

namespace Wm3 {

bool GetStatisticsCommand::Execute(const TArray<String>& arguments, TArray<String>& output)
{
    const Statistics* node = Statistics::FindFromRoot(arguments, arguments.GetQuantity());
    output.Append(node ? node->Generate() : String("statistics not found"));
    return true;
}

}  // namespace Wm3
