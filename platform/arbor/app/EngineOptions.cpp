/*
 * Finds engine options on the command line and checks their values. The readers first ask
 * IsOptionGiven, so that an absent option counts as success, and then let Command fetch the value.
 * The caller's variable is written only after the value has passed its checks.
 */
#include "platform/arbor/app/EngineOptions.h"

#include <cstring>

#include "base/log/Log.h"
#include "base/options/Command.h"
#include "platform/arbor/xml/XmlNumbers.h"

namespace Wm3 {

bool IsOptionGiven(const Command& rkCommand, const char* acName)
{
    // The whole name after the dash must match: -headless5 does not count as headless. Token 0 is
    // not looked at.
    for (int i = 1; i < rkCommand.GetQuantity(); ++i)
    {
        const char* acToken = rkCommand.GetToken(i);
        if (acToken[0] == '-' && std::strcmp(acToken + 1, acName) == 0)
            return true;
    }
    return false;
}

bool ReadCountOption(Command& rkCommand, const char* acName, int& riValue)
{
    if (!IsOptionGiven(rkCommand, acName))
        return true;
    int iValue = 0;
    if (rkCommand.Integer(acName, iValue) <= 0 || iValue < 1)
    {
        LogError("-%s needs a whole number of 1 or more", acName);
        return false;
    }
    riValue = iValue;
    return true;
}

bool ReadSecondsOption(Command& rkCommand, const char* acName, double dMax, double& rdValue)
{
    if (!IsOptionGiven(rkCommand, acName))
        return true;
    char* acText = nullptr;
    const bool bGiven = rkCommand.String(acName, acText) > 0;
    double dValue = 0.0;
    const bool bRead = bGiven && ParseFiniteDouble(acText, dValue);
    // The number is already in dValue, so the text can go before the check; deleting null does
    // nothing.
    delete[] acText;
    if (!bRead || !(dValue > 0.0) || dValue > dMax)
    {
        LogError("-%s needs a number of seconds above 0 and at most %g", acName, dMax);
        return false;
    }
    rdValue = dValue;
    return true;
}

bool ReadTextOption(Command& rkCommand, const char* acName, std::string& rkValue)
{
    if (!IsOptionGiven(rkCommand, acName))
        return true;
    char* acText = nullptr;
    const bool bGiven = rkCommand.String(acName, acText) > 0 && acText[0] != '\0';
    // Copied before the text is freed below.
    if (bGiven)
        rkValue = acText;
    delete[] acText;
    if (!bGiven)
        LogError("-%s needs a value", acName);
    return bGiven;
}

}  // namespace Wm3
