/*
 * Encodes a line into one block, low byte first, and passes it whole to WriteWhole, whose result
 * is dropped. A null line writes nothing.
 */
#include "base/log/WinLogger.h"

#include "base/log/WriteWhole.h"

#include <string>
#include <unistd.h>

namespace Wm3 {

WinLogger::WinLogger(int file) : m_iFile(file) {}

WinLogger::~WinLogger()
{
    ::close(m_iFile);
}

void WinLogger::Write(const char16_t* line)
{
    if (!line)
        return;
    const size_t length = std::char_traits<char16_t>::length(line);
    std::string bytes(2 * length, '\0');
    for (size_t i = 0; i < length; ++i)
    {
        // The character 0x20AC becomes the bytes AC 20.
        bytes[2 * i] = static_cast<char>(line[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(line[i] >> 8);
    }
    WriteWhole(m_iFile, bytes.data(), bytes.size());
}

}  // namespace Wm3
