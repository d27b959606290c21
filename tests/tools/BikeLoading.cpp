/*
 * Hands the bike master's loaders to a loading state and drives its mode in 0.1 s frames, giving
 * up after 4 s of mode time.
 */
#include "tests/tools/BikeLoading.h"

#include "bx/app/BikeMaster.h"
#include "platform/arbor/mode/Mode.h"

BikeLoading::BikeLoading(Wm3::Mode* pkMode, const BikeMaster& rkMaster)
    : StateLoading(pkMode), m_pkMode(pkMode), m_rkMaster(rkMaster)
{
}

bool BikeLoading::AddLoaders()
{
    m_rkMaster.AddLoaders(*this);
    return true;
}

void BikeLoading::Run()
{
    m_pkMode->SetState(this);
    for (int i = 0; i < 40 && !IsFinished(); ++i)
        m_pkMode->Update(0.1);
}
