/*
 * Tests loading a whole file into memory. A fixture creates a directory for each test and removes
 * it afterwards; files are written there and loaded back through System::Load. On success the
 * caller receives an array it must delete and its size; on failure the result is false, with a
 * null buffer and size 0.
 */
#include "base/file/System.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each test works in a fresh temporary directory of its own.
class SystemLoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "system-load-XXXXXX").string();
        // A fatal failure in SetUp keeps the test body from running without a directory.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_kDirectory = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_kDirectory); }

    // Binary mode keeps line ends as given, and the string's own length is used, so zero bytes are
    // written too. The temporary stream closes at the end of its statement, so the file is
    // complete when the path is returned.
    std::string Write(const char* name, const std::string& bytes) const
    {
        const std::string path = (m_kDirectory / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Expects a failed load that left no buffer behind.
    static void ExpectFailure(const std::string& path)
    {
        // Buffer and size start with values that are wrong on purpose, so null and 0 prove that
        // Load set them. The old pointer refers to a local variable, so Load must not free it.
        char stale = 'x';
        char* buffer = &stale;
        int size = 7;
        EXPECT_FALSE(Wm3::System::Load(path.c_str(), buffer, size)) << path;
        EXPECT_EQ(buffer, nullptr) << path;
        EXPECT_EQ(size, 0) << path;
    }

    std::filesystem::path m_kDirectory;
};

}  // namespace

TEST_F(SystemLoadTest, LoadsExactlyTheFileBytes)
{
    // Zero bytes at each index divisible by 7 would shorten the result if the size were taken from
    // a string length.
    std::string bytes;
    for (int i = 0; i < 600; ++i)
        bytes += static_cast<char>(i % 7 == 0 ? 0 : i);
    const std::vector<std::string> contents = {bytes, std::string(1, '\0'), "plain text\r\n"};
    for (const std::string& content : contents)
    {
        const std::string path = Write("data.bin", content);
        char* buffer = nullptr;
        int size = -1;
        ASSERT_TRUE(Wm3::System::Load(path.c_str(), buffer, size));
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(std::string(buffer, static_cast<size_t>(size)), content);
        delete[] buffer;
    }
}

TEST_F(SystemLoadTest, EmptyFileGivesSizeZeroAndABuffer)
{
    const std::string path = Write("empty.txt", "");
    char* buffer = nullptr;
    int size = -1;
    ASSERT_TRUE(Wm3::System::Load(path.c_str(), buffer, size));
    EXPECT_EQ(size, 0);
    // An empty file is a success, and its buffer still has to be deleted.
    EXPECT_NE(buffer, nullptr);
    delete[] buffer;
}

TEST_F(SystemLoadTest, MissingFileOrDirectoryFails)
{
    ExpectFailure((m_kDirectory / "missing.bin").string());
    ExpectFailure(m_kDirectory.string());
    char* buffer = nullptr;
    int size = 3;
    // A null path fails like a missing file and resets the size from 3 to 0.
    EXPECT_FALSE(Wm3::System::Load(nullptr, buffer, size));
    EXPECT_EQ(size, 0);
}

TEST_F(SystemLoadTest, FileTooLargeForAnIntSizeFails)
{
    // Sparse files: no bytes are written. 4 GiB + 1 would pass as 1 byte if
    // the size were cut to 32 bits.
    const std::vector<long long> sizes = {INT_MAX, 4294967297LL};
    for (long long length : sizes)
    {
        // Writing an empty text first cuts the file back to nothing before truncate extends it to
        // the next length.
        const std::string path = Write("large.bin", "");
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(length)), 0);
        ExpectFailure(path);
    }
}
