/*
 * Connect gathers what a log-in needs from the game object and its active profile and passes it to
 * the session in one call, with the hash from GetClientHash. GetStartState only reads the menu
 * mode's race type. Nothing is kept here between calls, so each call sees the profile and the
 * developer switch as they are at that moment.
 */
#include "bx/menu/OnlineStart.h"

#include "base/log/Log.h"
#include "base/text/TextConversion.h"
#include "bx/app/BX.h"
#include "bx/app/BxProfile.h"
#include "bx/menu/MenuMode.h"
#include "bx/menu/StateMenuStartQualifying.h"
#include "bx/menu/StateMenuStartTournament.h"

#ifndef BX_CLIENT_VERSION_HASH
#define BX_CLIENT_VERSION_HASH ""
#endif

const char* const OnlineStart::DEVELOPER_CLIENT_HASH = BX_CLIENT_VERSION_HASH;

Wm3::ModeState* OnlineStart::GetStartState(const MenuMode& rkMode)
{
    if (rkMode.mRaceType == MenuMode::Qualifying)
        return rkMode.mpStartQualifying.get();
    return rkMode.mpStartTournament.get();
}

const char* OnlineStart::GetClientHash()
{
    const BX* pkGame = BX::Get();
    if (!pkGame)
        return "";
    // A build that sets no hash falls through to the installation's, even with the developer
    // switch on.
    if (pkGame->mDeveloper && DEVELOPER_CLIENT_HASH[0] != '\0')
        return DEVELOPER_CLIENT_HASH;
    return pkGame->mVersionHash;
}

bool OnlineStart::Connect(const char* acLanguage)
{
    BX* pkGame = BX::Get();
    BxProfile* pkProfile = pkGame ? pkGame->GetActiveProfile() : nullptr;
    // The profile is null whenever the game is, so the first test stops the line before pkGame is
    // dereferenced.
    if (!pkProfile || !pkGame->mpSession || !pkGame->GetBxAppConfig())
    {
        Wm3::LogError("online start: no session or no active profile");
        return false;
    }
    Wm3::String kPasswordHash;
    Wm3::Utf16ToAscii(kPasswordHash, pkProfile->GetPassword().c_str());
    pkGame->mpSession->Connect(pkGame->GetBxAppConfig()->GetEditionNumber(), acLanguage, pkProfile->GetNickname(),
                               kPasswordHash, "", GetClientHash());
    return true;
}
