// The window's texts and the error report's URL, without a window.
#include "base/codec/Base64.h"
#include "base/options/ProcessOptions.h"
#include "tests/support/ScratchDirectory.h"
#include "updater/client/UiTexts.h"
#include "updater/program/ErrorReport.h"
#include "updater/program/ProgressText.h"

#include <bzlib.h>
#include <gtest/gtest.h>

// Each text is worked out from elapsed seconds, bytes done and bytes total: the estimated whole
// time less the time spent, plus one second. The rate is bytes done over seconds, so 3145728 / 30
// gives 104857 B/s, shown as 102 KB/s.
TEST(UpdaterWindowText, RemainingTimeAndRate)
{
    // 3 MB of 4 MB after 30 s: 30 * 4 / 3 - 30 + 1 = 11 s left.
    EXPECT_EQ(ProgressText(u"Remaining", 30, 3 << 20, 4 << 20), u"Remaining 0:11\n3072 KB, 102 KB/s");
    // With no time elapsed and nothing loaded, neither quotient exists, so both figures must come
    // out as zero.
    EXPECT_EQ(ProgressText(u"Remaining", 0, 0, 100), u"Remaining 0:00\n0 KB, 0 B/s");
    // A finished download still shows one second: 4 * 2000 / 2000 - 4 + 1. The 2000 bytes are cut
    // down to 1 KB, not rounded up.
    EXPECT_EQ(ProgressText(u"Remaining", 4, 2000, 2000), u"Remaining 0:01\n1 KB, 500 B/s");
    // 100 MB after 30 s would overflow 32 bits; half of 200 MB is 31 s left.
    EXPECT_EQ(ProgressText(u"Remaining", 30, 100 << 20, 200 << 20), u"Remaining 0:31\n102400 KB, 3413 KB/s");
    // Both byte counts exceed a signed 32-bit integer; 300 * 3 / 4 is 225.
    EXPECT_EQ(ProgressBarWidth(300, 3000000000LL, 4000000000LL), 225);
    // An unknown total of 0 must give an empty bar instead of a division by zero.
    EXPECT_EQ(ProgressBarWidth(300, 5, 0), 0);
    // More bytes than announced would give 900, so the width is capped at the full 300.
    EXPECT_EQ(ProgressBarWidth(300, 9, 3), 300);
}

TEST(UpdaterWindowText, LanguageCodes)
{
    // Upper-case "FR" still selects French, and "it", which has no texts of its own, falls back to
    // English.
    const struct
    {
        const char* m_acCode;
        const char16_t* m_acSkip;
    } cases[] = {{"FR", u"Interrompre"}, {"it", u"Skip"}, {"", u"\u00dcberspringen"}, {"rm", u"Interrumper"},
                 {"en", u"Skip"}};
    for (const auto& test : cases)
    {
        SelectUiLanguage(test.m_acCode);
        EXPECT_EQ(std::u16string(GetUiText(UiTextSkip)), test.m_acSkip) << test.m_acCode;
    }
    // The selection outlives the call, so English is set again whatever the table's last row is.
    SelectUiLanguage("en");
}

namespace {

// Builds a log of numbered lines in little-endian UTF-16 without a byte order mark. The number
// before the colon lets a test tell which lines survived.
std::string Utf16Log(int lines, int width)
{
    std::string bytes;
    for (int line = 0; line < lines; ++line)
    {
        std::string text = std::to_string(line) + ":";
        for (int i = 0; i < width; ++i)
            text += static_cast<char>('a' + (line * 7 + i * 13) % 26);
        text += "\r\n";
        // The braces make a two-character string; parentheses would mean c copies of the zero
        // byte.
        for (const char c : text)
            bytes += std::string{c, '\0'};
    }
    return bytes;
}

// Reverses the log parameter's packing, Base64 around bzip2, and returns an empty string when
// decompression fails, which includes output larger than the 1 MiB buffer.
std::string Unpack(const std::string& base64)
{
    const Wm3::TArray<unsigned char> bytes = Wm3::Base64ToBin(base64.c_str());
    std::string plain(1 << 20, '\0');
    // Goes in as the buffer's capacity and comes back as the number of bytes written.
    unsigned int length = static_cast<unsigned int>(plain.size());
    auto* data = const_cast<unsigned char*>(&const_cast<Wm3::TArray<unsigned char>&>(bytes)[0]);
    if (BZ2_bzBuffToBuffDecompress(plain.data(), &length, reinterpret_cast<char*>(data),
                                   static_cast<unsigned int>(bytes.GetQuantity()), 0, 0) != BZ_OK)
        return "";
    plain.resize(length);
    return plain;
}

}  // namespace

TEST(ErrorReportUrl, LogTailFitsAtLineStarts)
{
    ScratchDirectory scratch;
    Wm3::Command options("\"updater.exe\"\n-language en -weird&name x");
    // The URL takes its option parameters from this global, so it must be set before the first
    // call.
    ProcessOptions = &options;
    ErrorReportInput input;
    input.m_kBase = "http://reports/errorHandler.aspx?";
    input.m_iExitCode = -1000;
    input.m_kSalt = "saltsalts";

    input.m_kGameLog = scratch.Write("short.log", Utf16Log(3, 10));
    std::string url = MakeErrorReportUrl(input);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The ampersand in the option's name must arrive as %26, or it would split the parameter.
    EXPECT_EQ(url.rfind("http://reports/errorHandler.aspx?exitcode=-1000&versionhash=unknown&language=en&weird%26name=x&r=", 0), 0u) << url;
    EXPECT_EQ(Unpack(url.substr(url.find("&log=") + 5)).substr(0, 3), "0:a");

    // A long, badly compressible log is cut at line starts, oldest first.
    input.m_kGameLog = scratch.Write("long.log", Utf16Log(3000, 60));
    url = MakeErrorReportUrl(input);
    EXPECT_LT(url.size(), 2048u);
    const std::string tail = Unpack(url.substr(url.find("&log=") + 5));
    ASSERT_FALSE(tail.empty());
    EXPECT_EQ(tail.substr(tail.size() - 2), "\r\n");
    // The search starts just before the final line break, so it finds the end of the line before
    // the last one. The newest line, 2999, must be kept.
    EXPECT_EQ(tail.substr(tail.rfind("\r\n", tail.size() - 3) + 2, 5), "2999:");
    EXPECT_NE(tail.substr(0, 2), "0:");

    // An unreadable log must not prevent the report; the reason takes the log's place as plain
    // escaped text.
    input.m_kGameLog = scratch / "missing.log";
    url = MakeErrorReportUrl(input);
    EXPECT_NE(url.find("&log=No%20such%20file"), std::string::npos) << url;
    ProcessOptions = nullptr;
}

TEST(ErrorReportUrl, OnlyHttpAddressesAreOpened)
{
    // The first address carries a report-like query, so only its scheme can get it refused.
    for (const char* url : {"file:///etc/passwd?exitcode=3", "/usr/bin/xterm", "javascript:alert(1)", ""})
        EXPECT_FALSE(OpenUrl(url)) << url;
}
