/*
 * Builds the address of an error report and, as a separate step, opens it. MakeErrorReportUrl puts
 * the fixed parameters together first and gives what remains of UrlLimit to LogPart, which
 * shortens the text from ReadTail until its base64 form fits. Trouble with the log puts a word or
 * message in the log field and does not stop the report.
 */
#include "updater/program/ErrorReport.h"

#include "base/codec/Base64.h"
#include "base/codec/Hex.h"
#include "base/digest/MD5.h"
#include "base/log/Log.h"
#include "base/options/ProcessOptions.h"
#include "base/text/TextConversion.h"
#include "base/text/UrlEscape.h"
#include "platform/os/ChildProcess.h"

#include <bzlib.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr std::size_t UrlLimit = 2048;
constexpr std::size_t TailBytes = 32768;
// TailBytes counted in UTF-16 units: 32768 / 2.
constexpr std::size_t TailUnitLimit = 16384;
constexpr unsigned int CompressedLimit = 16384;

// The parts are joined without separators, and the installation text goes in as the hex of its
// bytes: salt "s", exit code 3 and installation "ab" give the MD5 of "s36162". The receiver must
// build the same text to get the same word.
std::string CheckWord(const ErrorReportInput& input)
{
    std::string text = input.m_kSalt + std::to_string(input.m_iExitCode);
    if (!input.m_kInstallation.empty())
        text += static_cast<const char*>(Wm3::BinToHex(input.m_kInstallation.data(),
                                                       static_cast<int>(input.m_kInstallation.size())));
    unsigned char digest[16];
    Wm3::MD5(digest, text.data(), static_cast<int>(text.size()));
    return static_cast<const char*>(Wm3::BinToHex(digest, 16));
}

// The game log's last units from a line start, as UTF-16.
bool ReadTail(const std::string& path, std::u16string& tail, std::string& error)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
    {
        error = std::strerror(errno);
        return false;
    }
    const std::streamoff size = in.tellg();
    // An odd start would read every unit a byte off.
    std::streamoff start = size > static_cast<std::streamoff>(TailBytes) ? size - TailBytes : 0;
    // A log of 40001 bytes gives 40001 - 32768 = 7233, which is moved on to 7234.
    start += start & 1;
    in.seekg(start);
    std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    // The low byte comes first; a single byte left at the end is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        tail += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      (static_cast<unsigned char>(bytes[i + 1]) << 8));
    // A start inside the file most likely cuts a line, so the text up to the first line feed goes.
    // A log read from its beginning keeps its first line.
    if (start > 0)
    {
        const std::size_t lineFeed = tail.find(u'\n');
        if (lineFeed != std::u16string::npos)
            tail.erase(0, lineFeed + 1);
    }
    return true;
}

std::string LogPart(const std::u16string& tail, std::size_t room)
{
    std::size_t start = 0;
    const std::size_t end = tail.size();
    for (;;)
    {
        // An empty log ends here in the first round.
        if (start >= TailUnitLimit || start >= end)
            return "error";
        Wm3::String utf8;
        Wm3::Utf16ToUtf8(utf8, tail.substr(start).c_str());
        std::vector<char> compressed(CompressedLimit);
        // Set again in each round, since bzip2 replaces the capacity with the size it produced.
        unsigned int length = CompressedLimit;
        if (BZ2_bzBuffToBuffCompress(compressed.data(), &length, const_cast<char*>(static_cast<const char*>(utf8)),
                                     static_cast<unsigned int>(utf8.GetLength()), 9, 0, 30) != BZ_OK)
            return "bz2error";
        const std::size_t base64Length = 4 * ((length + 2) / 3);
        if (base64Length <= room)
            return static_cast<const char*>(Wm3::BinToBase64(compressed.data(), static_cast<int>(length)));
        // Keeps the newest part in proportion to the excess: 16000 units whose base64 takes 6000
        // characters with room for 1500 leave 4000, so start becomes 12000 and then moves behind
        // the next line feed. Because base64Length is above room here, start grows in each round
        // and the loop ends.
        start = end - (end - start) * room / base64Length;
        const std::size_t lineFeed = tail.find(u'\n', start);
        if (lineFeed == std::u16string::npos)
            return "error";
        start = lineFeed + 1;
    }
}

}  // namespace

std::string MakeErrorReportUrl(const ErrorReportInput& input)
{
    std::string url = input.m_kBase + "exitcode=" + std::to_string(input.m_iExitCode) + "&versionhash=" +
                      (input.m_kVersionHash.empty() ? std::string("unknown")
                                                    : static_cast<const char*>(Wm3::UrlEscape(input.m_kVersionHash.c_str())));
    url += static_cast<const char*>(CommandLineAsQuery());
    url += "&r=" + CheckWord(input) + "&log=";
    // Without this the subtraction in the last line could wrap; the log field then stays empty.
    if (url.size() >= UrlLimit)
        return url;
    std::u16string tail;
    std::string error;
    if (!ReadTail(input.m_kGameLog, tail, error))
    {
        Wm3::LogError("gamelogfile '%s': %s", input.m_kGameLog.c_str(), error.c_str());
        return url + static_cast<const char*>(Wm3::UrlEscape(error.c_str()));
    }
    return url + LogPart(tail, UrlLimit - url.size());
}

bool OpenUrl(const std::string& url)
{
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
    {
        Wm3::LogError("error report not opened: '%s' is not an http or https address", url.c_str());
        return false;
    }
    const char* opener = std::getenv("BX_URL_OPENER");
    const std::string program = opener && *opener ? opener : "/usr/bin/xdg-open";
    Os::ChildProcess child;
    if (const int error = child.Start(program, {program, url}, {}, {}))
    {
        Wm3::LogError("error report not opened: %s: %s", program.c_str(), std::strerror(error));
        return false;
    }
    // The opener's exit status is not looked at; true means that it was started.
    child.Wait();
    return true;
}
