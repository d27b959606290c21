#pragma once

#include "platform/arbor/mode/StateLoading.h"

class BikeMaster;

// A loading state that queues the bike master's files, as the menu's and
// the race's loading states do.
class BikeLoading : public Wm3::StateLoading
{
public:
    BikeLoading(Wm3::Mode* pkMode, const BikeMaster& rkMaster);
    bool AddLoaders() override;

    // Runs the state in its mode until it has finished (at most 40 frames).
    void Run();

private:
    Wm3::Mode* m_pkMode;
    const BikeMaster& m_rkMaster;
};
