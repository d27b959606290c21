/*
 * Gives tests a scratch directory that lasts for one test, and a recorder for the process log. A
 * LogCapture installs a RecordingLogger as the process logger and takes it out again in its
 * destructor. Both hold the same vector of lines through a shared pointer, so what the logger
 * writes can be searched from the capture, which must be alive while the code under test logs.
 */
#include "ArborTestSupport.h"

#include "base/log/Logger.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// Keeps each line, narrowed (the tests look for ASCII fragments).
class RecordingLogger : public Wm3::Logger
{
public:
    explicit RecordingLogger(std::shared_ptr<std::vector<std::string>> lines) : m_pkLines(std::move(lines)) {}

    void Write(const char16_t* line) override
    {
        std::string narrow;
        // Works on UTF-16 units, so a character made of a surrogate pair becomes two question
        // marks, not one.
        for (const char16_t* c = line; *c; ++c)
            narrow += *c < 128 ? static_cast<char>(*c) : '?';
        m_pkLines->push_back(narrow);
    }

private:
    std::shared_ptr<std::vector<std::string>> m_pkLines;
};

}  // namespace

void ScratchDirectoryTest::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "arbor-XXXXXX").string();
    // mkdtemp replaces the six X in place, so pattern has to be writable and names the real
    // directory only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_kDirectory = pattern;
}

void ScratchDirectoryTest::TearDown()
{
    std::filesystem::remove_all(m_kDirectory);
}

std::string ScratchDirectoryTest::PathOf(const std::string& name) const
{
    return (m_kDirectory / name).string();
}

std::string ScratchDirectoryTest::Write(const std::string& name, const std::string& bytes) const
{
    const std::filesystem::path path = m_kDirectory / name;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary and closes at the end of this statement, so the bytes are written
    // out before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

std::string ScratchDirectoryTest::Read(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> ScratchDirectoryTest::ListNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_kDirectory))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

LogCapture::LogCapture() : m_pkLines(std::make_shared<std::vector<std::string>>())
{
    Wm3::Logger::SetProcessLogger(new RecordingLogger(m_pkLines));
}

LogCapture::~LogCapture()
{
    Wm3::Logger::SetProcessLogger(nullptr);
}

bool LogCapture::Contains(const std::string& fragment) const
{
    return std::any_of(m_pkLines->begin(), m_pkLines->end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}
