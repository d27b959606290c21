/*
 * Routes the process log into memory for the lifetime of a capture and searches what was written.
 * The capture and its logger share one vector through a shared pointer, so a written line can be
 * found at once by Contains or Count, and the vector lives as long as either of them holds it.
 */
#include "tests/support/LogCapture.h"

#include "base/log/Logger.h"

#include <algorithm>
#include <utility>

namespace {

// Keeps each line, narrowed (the tests look for ASCII fragments).
class RecordingLogger : public Wm3::Logger
{
public:
    explicit RecordingLogger(std::shared_ptr<std::vector<std::string>> lines) : m_pkLines(std::move(lines)) {}

    void Write(const char16_t* line) override
    {
        std::string narrow;
        // Each code unit from 128 up becomes one '?', so a surrogate pair gives two.
        for (const char16_t* c = line; *c; ++c)
            narrow += *c < 128 ? static_cast<char>(*c) : '?';
        m_pkLines->push_back(narrow);
    }

private:
    std::shared_ptr<std::vector<std::string>> m_pkLines;
};

}  // namespace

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

size_t LogCapture::Count(const std::string& fragment) const
{
    // Counts lines, not occurrences: a line with the fragment twice adds one.
    return static_cast<size_t>(std::count_if(m_pkLines->begin(), m_pkLines->end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}
