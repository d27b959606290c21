/*
 * Cuts separated text into pieces and uses that to find the HTTP proxy in a settings text.
 * ParseProxyServer first reduces a list to its "http" value and then splits this into host and
 * port.
 */
#include "updater/client/Proxy.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

constexpr int DefaultProxyPort = 8080;

}  // namespace

Wm3::String GetField(const char* text, char separator, int index)
{
    // The added separator ends the last piece like the others: "a;b" becomes "a;b;", where index 1
    // gives "b" and index 2 finds no end.
    const std::string whole = std::string(text ? text : "") + separator;
    std::size_t start = 0;
    for (int i = 0;; ++i)
    {
        const std::size_t end = whole.find(separator, start);
        if (end == std::string::npos)
            return Wm3::String();
        if (i == index)
            return Wm3::String(static_cast<int>(end - start), whole.c_str() + start);
        start = end + 1;
    }
}

void ParseProxyServer(const char* text, Wm3::String& host, int& port)
{
    host = Wm3::String();
    port = 0;
    Wm3::String proxy = text ? text : "";
    if (std::strchr(proxy, '='))
    {
        const Wm3::String list = proxy;
        proxy = Wm3::String();
        for (int i = 0;; ++i)
        {
            const Wm3::String entry = GetField(list, ';', i);
            // GetField also gives an empty text past the last entry, which is what ends this loop.
            if (entry.GetLength() == 0)
                break;
            if (::strcasecmp(GetField(entry, '=', 0), "http") == 0)
            {
                // From "ftp=a:1;http=b:3128" the second entry gives "b:3128", so host "b" and port
                // 3128.
                proxy = GetField(entry, '=', 1);
                break;
            }
        }
    }
    if (proxy.GetLength() == 0)
        return;
    if (!std::strchr(proxy, ':'))
    {
        host = proxy;
        port = DefaultProxyPort;
        return;
    }
    host = GetField(proxy, ':', 0);
    port = std::atoi(GetField(proxy, ':', 1));
}
