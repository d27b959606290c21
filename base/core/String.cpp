/*
 * Keeps each text in a heap block of its own, length + 1 characters with a closing NUL. Copies
 * build that block through Assign, which leaves any old block to its caller, while TakeOver adopts
 * a finished block and moves pass the pointer on. An empty string owns a block too, so no method
 * has to test for null.
 */
#include "base/core/String.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace Wm3 {

namespace {

char* EmptyText()
{
    char* text = new char[1];
    text[0] = '\0';
    return text;
}

}  // namespace

String::String() : m_iLength(0), m_acText(EmptyText()) {}

String::String(const char* text) : m_iLength(0), m_acText(nullptr)
{
    Assign(text ? static_cast<int>(std::strlen(text)) : 0, text);
}

String::String(int length, const char* text) : m_iLength(0), m_acText(nullptr)
{
    if (length <= 0 || !text)
        Assign(0, nullptr);
    else
        Assign(static_cast<int>(::strnlen(text, static_cast<size_t>(length))), text);
}

String::String(const String& other) : m_iLength(0), m_acText(nullptr)
{
    Assign(other.m_iLength, other.m_acText);
}

String::String(String&& other) noexcept : m_iLength(other.m_iLength), m_acText(other.m_acText)
{
    // The source needs a block of its own again; otherwise both destructors would free the same
    // one.
    other.m_iLength = 0;
    other.m_acText = EmptyText();
}

String::~String()
{
    delete[] m_acText;
}

String String::TakeOver(std::unique_ptr<char[]> text, int length)
{
    String result;
    if (!text || length <= 0)
        return result;
    delete[] result.m_acText;
    result.m_acText = text.release();
    result.m_acText[length] = '\0';
    // The length ends at the first NUL: 'a', 'b', NUL, 'c' with length 4 gives 2, though the block
    // keeps its full size.
    result.m_iLength = static_cast<int>(::strnlen(result.m_acText, static_cast<size_t>(length)));
    return result;
}

String& String::operator=(const String& other)
{
    if (this != &other)
    {
        // Assign overwrites the pointer without freeing, so the old block is remembered here.
        char* old = m_acText;
        Assign(other.m_iLength, other.m_acText);
        delete[] old;
    }
    return *this;
}

String& String::operator=(String&& other) noexcept
{
    // The old text moves into `other` and is freed with it.
    std::swap(m_iLength, other.m_iLength);
    std::swap(m_acText, other.m_acText);
    return *this;
}

// Needs a length of 0 or more; `text` may be null only when it is 0.
void String::Assign(int length, const char* text)
{
    m_iLength = length;
    m_acText = new char[static_cast<size_t>(length) + 1];
    if (length > 0)
        std::memcpy(m_acText, text, static_cast<size_t>(length));
    m_acText[length] = '\0';
}

String& String::operator+=(const String& other)
{
    const int length = m_iLength + other.m_iLength;
    char* text = new char[static_cast<size_t>(length) + 1];
    std::memcpy(text, m_acText, static_cast<size_t>(m_iLength));
    // The extra character is the NUL. The old block is freed only after this copy, so s += s
    // works: "ab" becomes "abab".
    std::memcpy(text + m_iLength, other.m_acText, static_cast<size_t>(other.m_iLength) + 1);
    delete[] m_acText;
    m_acText = text;
    m_iLength = length;
    return *this;
}

String String::operator+(const String& other) const
{
    String result(*this);
    result += other;
    return result;
}

bool String::operator==(const String& other) const
{
    return m_iLength == other.m_iLength &&
           std::memcmp(m_acText, other.m_acText, static_cast<size_t>(m_iLength)) == 0;
}

bool String::operator==(const char* text) const
{
    // A null text equals the empty string, because the constructor turns null into one.
    return *this == String(text);
}

String String::ToLower() const
{
    String result(*this);
    for (int i = 0; i < result.m_iLength; ++i)
    {
        const char c = result.m_acText[i];
        if (c >= 'A' && c <= 'Z')
            result.m_acText[i] = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

String ToString(int value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%i", value);
    return String(text);
}

}  // namespace Wm3
