/*
 * Checks the form of an address by splitting it at the last @ and testing the local part and the
 * domain separately. Nothing is looked up, so a true result says only that the text is well formed
 * under these rules. The lengths count UTF-16 units, not bytes.
 */
#include "base/text/IsValidEmail.h"

#include <string_view>

namespace Wm3 {

namespace {

constexpr std::size_t MAX_ADDRESS = 254;
constexpr std::size_t MAX_LOCAL = 64;

bool IsAsciiAlnum(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool IsLocalCharacter(char16_t c)
{
    if (c <= u' ' || c == 0x7f)
        return false;
    return std::u16string_view(u"()<>[],;:\\\"@").find(c) == std::u16string_view::npos;
}

bool IsLabelCharacter(char16_t c)
{
    // Units above 0x7f pass, so domains in other scripts are accepted unencoded.
    return IsAsciiAlnum(c) || c == u'-' || c > 0x7f;
}

bool IsValidLocal(std::u16string_view kLocal)
{
    if (kLocal.empty() || kLocal.size() > MAX_LOCAL || kLocal.front() == u'.' || kLocal.back() == u'.' ||
        kLocal.find(u"..") != std::u16string_view::npos)
        return false;
    for (char16_t c : kLocal)
        if (!IsLocalCharacter(c))
            return false;
    return true;
}

bool IsValidDomain(std::u16string_view kDomain)
{
    int iLabels = 0;
    while (true)
    {
        const std::size_t uiDot = kDomain.find(u'.');
        const std::u16string_view kLabel = kDomain.substr(0, uiDot);
        if (kLabel.empty() || kLabel.front() == u'-' || kLabel.back() == u'-')
            return false;
        for (char16_t c : kLabel)
            if (!IsLabelCharacter(c))
                return false;
        ++iLabels;
        if (uiDot == std::u16string_view::npos)
            return iLabels >= 2;
        kDomain.remove_prefix(uiDot + 1);
    }
}

}  // namespace

bool IsValidEmail(const std::u16string& rkText)
{
    const std::u16string_view kText(rkText);
    const std::size_t uiAt = kText.rfind(u'@');
    if (kText.size() > MAX_ADDRESS || uiAt == std::u16string_view::npos)
        return false;
    return IsValidLocal(kText.substr(0, uiAt)) && IsValidDomain(kText.substr(uiAt + 1));
}

}  // namespace Wm3
