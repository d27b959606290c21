/*
 * Gives log tests a fixture and helpers that read and write whole files as raw bytes or as
 * UTF-16LE units. The helpers take bare names, which resolve in the directory that SetUp makes
 * current. The working directory and the log clock belong to the whole process, so TearDown has to
 * put both back for the next test.
 */
#pragma once

#include "base/log/Log.h"
#include "base/log/LogClock.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdlib.h>
#include <string>
#include <unistd.h>

// Runs each test in a fresh temporary working directory with the log clock
// fixed at 2007-03-15 09:05:07 UTC (10:05:07 local), and closes the log at
// the end.
class LogFileFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bx-log-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern must be a writable buffer and
        // holds the real name only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_kDirectory = pattern;
        m_kPrevious = std::filesystem::current_path();
        std::filesystem::current_path(m_kDirectory);
        Wm3::FixLogClock({2007, 3, 15, 9, 5, 7}, {2007, 3, 15, 10, 5, 7});
    }

    void TearDown() override
    {
        CloseLogFile();
        Wm3::ReleaseLogClock();
        // Leave the directory before deleting it, or the process would be left with a working
        // directory that no longer exists.
        std::filesystem::current_path(m_kPrevious);
        std::filesystem::remove_all(m_kDirectory);
    }

    static std::string ReadBytes(const char* name)
    {
        std::ifstream file(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    static void WriteBytes(const char* name, const std::string& bytes)
    {
        std::ofstream(name, std::ios::binary) << bytes;
    }

    // The file's UTF-16LE code units, its byte-order mark read as U+FEFF.
    static std::u16string ReadUtf16(const char* name)
    {
        const std::string bytes = ReadBytes(name);
        std::u16string text;
        // The bytes 41 00 give U+0041. The bound stops before a lone last byte, which the marker
        // below makes visible in a failed comparison.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (bytes.size() % 2 != 0)
            text += u"<odd byte>";
        return text;
    }

    static void WriteUtf16(const char* name, const std::u16string& text)
    {
        std::string bytes;
        for (char16_t c : text)
        {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
        WriteBytes(name, bytes);
    }

    std::filesystem::path m_kDirectory;
    std::filesystem::path m_kPrevious;
};
