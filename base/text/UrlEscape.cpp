/*
 * Escapes text byte by byte, so a UTF-8 character of several bytes becomes several groups: the
 * bytes C3 A4 give %C3%A4.
 */
#include "base/text/UrlEscape.h"

#include <cstring>
#include <string>

namespace Wm3 {

namespace {

bool IsKeptInUrl(unsigned char c)
{
    // strchr would also find the terminating NUL, but UrlEscape ends its loop before passing one.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::strchr("!'()*-._~", c) != nullptr;
}

}  // namespace

String UrlEscape(const char* text)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char* p = text ? text : ""; *p; ++p)
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (IsKeptInUrl(c))
        {
            escaped += static_cast<char>(c);
        }
        else
        {
            escaped += '%';
            escaped += hexDigits[c >> 4];
            escaped += hexDigits[c & 0x0F];
        }
    }
    return String(static_cast<int>(escaped.size()), escaped.c_str());
}

}  // namespace Wm3
