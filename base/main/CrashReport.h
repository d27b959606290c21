#pragma once

#include <cstddef>
#include <cstdint>

namespace Wm3 {

// Text assembled in a fixed block, for use inside a signal handler: nothing
// allocates, locks or calls the C library's formatting. Text that does not
// fit is cut off.
class CrashReport
{
public:
    void Clear() { m_iLength = 0; }
    void Append(const char* text);
    // Upper-case hexadecimal, at least minimumDigits digits.
    void AppendHex(std::uint64_t value, int minimumDigits);
    // Decimal, right-aligned with blanks to at least width characters.
    void AppendDecimal(int value, int width);

    const char* GetText() const { return m_acText; }
    std::size_t GetLength() const { return m_iLength; }

private:
    void AppendCharacter(char c);

    static const std::size_t kCapacity = 32 * 1024;
    char m_acText[kCapacity];
    std::size_t m_iLength = 0;
};

}  // namespace Wm3
