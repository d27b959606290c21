/*
 * Compares the loaded application configuration with what the start needs and only logs the
 * result, so the start goes on whatever it finds. The root element is tested on its own. After
 * that at most one edition warning follows, chosen from the list of ids once GetEdition has
 * failed.
 */
#include "bx/app/AppConfigWarnings.h"

#include "base/log/Log.h"

#include <cstring>
#include <string>

using Wm3::LogWarning;

void WarnAboutAppConfig(const BxAppConfig& rkConfig)
{
    const TiXmlElement* pkRoot = rkConfig.GetRoot();
    if (pkRoot && std::strcmp(pkRoot->Value(), "appconfig") != 0)
        LogWarning("AppConfig.xml: the root element is <%s>, not <appconfig>; its elements are read as they are",
                   pkRoot->Value());

    Wm3::String kName;
    bool bOnline = false;
    if (rkConfig.GetEdition(kName, bOnline))
        return;
    const int iEdition = rkConfig.GetEditionNumber();
    const Wm3::TArray<int> kIds = rkConfig.GetEditionIds();
    std::string kList;
    bool bListed = false;
    for (int i = 0; i < kIds.GetQuantity(); ++i)
    {
        // The separator goes before each id but the first, so ids 1, 2 and 5 give "1, 2, 5".
        kList += (i > 0 ? ", " : "") + std::to_string(kIds[i]);
        bListed = bListed || kIds[i] == iEdition;
    }
    if (kIds.GetQuantity() == 0)
        LogWarning("AppConfig.xml has no editions, so edition %d is unknown; the start goes on without an edition name",
                   iEdition);
    else if (!bListed)
        LogWarning("AppConfig.xml has no edition %d (its editions: %s); the start goes on without an edition name",
                   iEdition, kList.c_str());
    else
        LogWarning("AppConfig.xml: edition %d lacks its \"name\" or \"onlinemodes\"; the start goes on with what it has",
                   iEdition);
}
