/*
 * Puts together the bytes of one HTTP/1.0 request. Host and path pass through Escaped, while the
 * body goes out unchanged and its size in bytes is the Content-Length.
 */
#include "updater/http/HttpRequest.h"

namespace {

std::string Escaped(const std::string& text)
{
    static const char Digits[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size());
    for (const char c : text)
    {
        // As a signed char, a byte above 0x7F would be negative and index outside Digits. A blank
        // becomes %20; a percent sign stays as it is, so an escaped path is not escaped twice.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7F)
        {
            result += c;
            continue;
        }
        result += '%';
        result += Digits[byte >> 4];
        result += Digits[byte & 15];
    }
    return result;
}

std::string HostAndPort(const std::string& host, int port)
{
    return port == 80 ? Escaped(host) : Escaped(host) + ":" + std::to_string(port);
}

}  // namespace

std::string BuildRequest(const std::string& host, int port, const std::string& path, const std::string& postBody,
                         bool bViaProxy)
{
    std::string request = postBody.empty() ? "GET " : "POST ";
    if (bViaProxy)
        request += "http://" + HostAndPort(host, port);
    // No slash is put in, so the path must bring its own leading one.
    request += Escaped(path);
    request += " HTTP/1.0\r\nHost: " + HostAndPort(host, port) + "\r\n";
    if (!postBody.empty())
    {
        request += "Content-Type: application/x-www-form-urlencoded\r\n";
        request += "Content-Length: " + std::to_string(postBody.size()) + "\r\n";
    }
    request += "\r\n";
    request += postBody;
    return request;
}
