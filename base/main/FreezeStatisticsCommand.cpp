/*
 * Sets the flag from the first argument and passes it to the statistics root; without a root the
 * flag keeps its value and the command still returns true.
 */
#include "base/main/FreezeStatisticsCommand.h"

#include "base/main/Statistics.h"

namespace Wm3 {

bool FreezeStatisticsCommand::ms_bFreezeFlag = false;

bool FreezeStatisticsCommand::Execute(const TArray<String>& arguments, TArray<String>& /*output*/)
{
    Statistics* root = Statistics::GetRoot();
    if (!root)
        return true;
    ms_bFreezeFlag = !(arguments.GetQuantity() > 0 && arguments[0] == "0");
    root->Freeze(ms_bFreezeFlag);
    return true;
}

}  // namespace Wm3
