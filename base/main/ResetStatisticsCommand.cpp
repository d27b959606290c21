/*
 * Starts the reset at the root of the statistics tree; without a root it still returns true.
 */
#include "base/main/ResetStatisticsCommand.h"

#include "base/main/Statistics.h"

namespace Wm3 {

bool ResetStatisticsCommand::Execute(const TArray<String>& /*arguments*/, TArray<String>& /*output*/)
{
    if (Statistics* root = Statistics::GetRoot())
        root->Reset();
    return true;
}

}  // namespace Wm3
