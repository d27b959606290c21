#pragma once

#include <memory>

namespace Wm3 {

// Length-counted narrow text. The text block is never null (an empty string
// owns one NUL byte) and never holds a NUL inside: every copy stops at the
// first NUL of its source.
class String
{
public:
    String();
    String(const char* text);
    // The first `length` characters of `text`, or fewer when `text` ends
    // sooner; a length of 0 or less or a null text gives the empty string.
    String(int length, const char* text);
    String(const String& other);
    String(String&& other) noexcept;
    ~String();

    // Takes over a block of length + 1 characters whose last one is the NUL,
    // without copying it (for texts built in place, such as large encodings).
    // A NUL before `length` ends the string there.
    static String TakeOver(std::unique_ptr<char[]> text, int length);

    String& operator=(const String& other);
    String& operator=(String&& other) noexcept;

    int GetLength() const { return m_iLength; }
    operator const char*() const { return m_acText; }

    String& operator+=(const String& other);
    String operator+(const String& other) const;

    bool operator==(const String& other) const;
    bool operator!=(const String& other) const { return !(*this == other); }
    bool operator==(const char* text) const;
    bool operator!=(const char* text) const { return !(*this == text); }

    // Copy with A to Z lowered; every other byte stays as it is.
    String ToLower() const;

    // Bytes the string takes in an object stream: a 4-byte length, then the
    // characters without the NUL.
    int GetDiskUsed() const { return static_cast<int>(sizeof(int)) + m_iLength; }

private:
    void Assign(int length, const char* text);

    int m_iLength;
    char* m_acText;
};

// Decimal text of value ("%i").
String ToString(int value);

}  // namespace Wm3
