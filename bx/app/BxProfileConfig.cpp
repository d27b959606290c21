#include "bx/app/BxProfileConfig.h"

#include <new>

BxProfileConfig::BxProfileConfig() = default;

BxProfileConfig::~BxProfileConfig() = default;

Wm3::Profile* BxProfileConfig::CreateProfile(TiXmlElement* pkElement, const Wm3::String& rkName)
{
    return new (std::nothrow) BxProfile(pkElement, rkName);
}

BxProfile* BxProfileConfig::GetBxProfile(int iIndex) const
{
    // CreateProfile, through which every profile of the list is made, makes
    // only BxProfile objects.
    return static_cast<BxProfile*>(GetProfile(iIndex));
}

BxProfile* BxProfileConfig::GetBxProfile(const char* acName) const
{
    return static_cast<BxProfile*>(GetProfile(acName));
}
