/*
 * Splits the start of an HTTP answer into lines and picks out the status code and the
 * Content-Length. ReadHttpAnswerHeader begins with a fresh result on each call, so a caller can
 * try again with a longer copy until the empty line is there.
 */
#include "updater/http/HttpAnswerHeader.h"

#include <string_view>

namespace {

constexpr std::string_view ContentLengthName = "Content-Length: ";
constexpr std::string_view StatusLineStart = "HTTP/";
constexpr std::size_t StatusColumn = 9;
// Eighteen nines still fit a signed 64-bit value, so the sum in ReadNumber cannot overflow; a
// nineteenth digit gives -1.
constexpr std::size_t MaximumDigits = 18;

// Leading decimal digits of text; -1 when there are none or too many.
long long ReadNumber(std::string_view text, bool bWhole)
{
    long long value = 0;
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
    {
        if (digits == MaximumDigits)
            return -1;
        value = value * 10 + (text[digits] - '0');
        ++digits;
    }
    if (digits == 0 || (bWhole && digits != text.size()))
        return -1;
    return value;
}

}  // namespace

bool ReadHttpAnswerHeader(const char* answer, std::size_t length, HttpAnswerHeader& header)
{
    header = HttpAnswerHeader();
    const std::string_view text(answer, length);
    std::size_t position = 0;
    for (;;)
    {
        // A line without its CR LF is left unread, so a number cut off in mid-arrival, such as 12
        // of 1234, is not taken for the value.
        const std::size_t end = text.find("\r\n", position);
        if (end == std::string_view::npos)
            return false;
        const std::string_view line = text.substr(position, end - position);
        position = end + 2;
        if (line.empty())
        {
            header.m_uiLength = position;
            return true;
        }
        if (line.substr(0, ContentLengthName.size()) == ContentLengthName)
        {
            header.m_iContentLength = ReadNumber(line.substr(ContentLengthName.size()), true);
            // -1 alone also stands for a missing line, so the flag tells a malformed value apart.
            header.m_bBadContentLength = header.m_iContentLength < 0;
        }
        else if (line.substr(0, StatusLineStart.size()) == StatusLineStart && line.size() > StatusColumn)
        {
            // In "HTTP/1.0 200 OK" column 9 is the first digit of 200, and reading stops at the
            // blank behind it.
            const long long status = ReadNumber(line.substr(StatusColumn), false);
            header.m_iStatus = status > 0 && status < 1000 ? static_cast<int>(status) : 0;
        }
    }
}
