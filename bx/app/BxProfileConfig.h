#pragma once

#include "bx/app/BxProfile.h"
#include "platform/arbor/config/ProfileConfig.h"

// The profile file of the game, ProfileConfig.xml: the engine's profile list
// whose profiles are game profiles (BxProfile).
class BxProfileConfig : public Wm3::ProfileConfig
{
public:
    static constexpr const char* FILE_NAME = "ProfileConfig.xml";

    BxProfileConfig();
    ~BxProfileConfig() override;

    // The profiles as game profiles (every profile of this list is one);
    // null when there is no such profile.
    BxProfile* GetBxProfile(int iIndex) const;
    BxProfile* GetBxProfile(const char* acName) const;

protected:
    // A new BxProfile for the element, or null when it cannot be made.
    Wm3::Profile* CreateProfile(TiXmlElement* pkElement, const Wm3::String& rkName) override;
};
