#pragma once

#include <vector>

namespace Wm3 {

// What the engine saw of the advertisements on a track while it ran: one
// entry per ad and place, filled by the scenery that shows the ads, taken by
// the game after a race and cleared.
class AdStatistics
{
public:
    struct Entry
    {
        int Id = 0;            // the ad
        float Time1 = 0.0f;    // seconds it was seen
        float Time2 = 0.0f;    // seconds it was seen large
        int Count = 0;         // times it came into view
        float PositionA = 0.0f;  // where it stands (two position values)
        float PositionB = 0.0f;
    };

    const std::vector<Entry>& GetData() const { return m_kEntries; }
    void AddEntry(const Entry& rkEntry) { m_kEntries.push_back(rkEntry); }
    void ClearData() { m_kEntries.clear(); }

private:
    std::vector<Entry> m_kEntries;
};

}  // namespace Wm3
