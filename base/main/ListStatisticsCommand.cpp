/*
 * Lists the ids of a node's direct children in index order; a path that leads nowhere adds nothing
 * and still returns true.
 */
#include "base/main/ListStatisticsCommand.h"

#include "base/main/Statistics.h"

namespace Wm3 {

bool ListStatisticsCommand::Execute(const TArray<String>& arguments, TArray<String>& output)
{
    if (const Statistics* node = Statistics::FindFromRoot(arguments, arguments.GetQuantity()))
    {
        for (int i = 0; i < node->GetChildQuantity(); ++i)
            output.Append(node->GetChild(i)->GetId());
    }
    return true;
}

}  // namespace Wm3
