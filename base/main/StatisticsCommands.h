#pragma once

namespace Wm3 {

// Makes the four statistics console commands ("ListStat", "GetStat",
// "ResetStat", "FreezeStat") once; they stay registered until the process
// ends. Later calls do nothing.
void CreateStatisticsCommands();

}  // namespace Wm3
