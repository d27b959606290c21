/*
 * Builds each command object as a function-local static, constructed on the first call only, so
 * that further calls create no second set.
 */
#include "base/main/StatisticsCommands.h"

#include "base/main/FreezeStatisticsCommand.h"
#include "base/main/GetStatisticsCommand.h"
#include "base/main/ListStatisticsCommand.h"
#include "base/main/ResetStatisticsCommand.h"

namespace Wm3 {

void CreateStatisticsCommands()
{
    static ListStatisticsCommand list;
    static GetStatisticsCommand get;
    static ResetStatisticsCommand reset;
    static FreezeStatisticsCommand freeze;
}

}  // namespace Wm3
