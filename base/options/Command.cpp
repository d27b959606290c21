/*
 * Splits a command line into tokens once and then answers lookups in it. The constructor fills
 * m_kTokens and m_abUsed, which run in parallel; String, Boolean and Integer find their option
 * through FindOption, which only searches, and mark the tokens themselves after success. Since
 * each success changes the marks, the order of lookups matters: Filename after Boolean may return
 * the value that followed the option.
 */
#include "base/options/Command.h"

#include "base/options/NextToken.h"

#include <charconv>
#include <cstring>

namespace Wm3 {

namespace {

const char* const kOptionNotFound = "option not found";
const char* const kOptionRequiresArgument = "option requires an argument";
const char* const kFilenameNotFound = "filename not found";
const char* const kArgumentOutOfRange = "argument out of range";

const char* const kSeparators = " \t\r\n";

// Reads the whole text as a decimal int with an optional '+'. (A value
// never begins with '-': such a token counts as the next option.)
bool ReadDecimalInt(const char* text, int& value)
{
    const char* first = text[0] == '+' ? text + 1 : text;
    const char* last = first + std::strlen(first);
    // The digit check refuses texts such as +-5, whose minus sign std::from_chars would accept.
    if (first == last || *first < '0' || *first > '9')
        return false;
    const auto [end, error] = std::from_chars(first, last, value);
    // Stopping early counts as failure: for 12a the end lies at the a, not at last.
    return error == std::errc() && end == last;
}

}  // namespace

Command::Command(const char* text)
{
    if (!text || *text == '\0')
        return;

    const size_t length = std::strlen(text);
    m_acText.reset(new char[length + 1]);
    std::memcpy(m_acText.get(), text, length + 1);

    // NextToken writes NULs into its text, so it works on a copy and m_acText stays as given.
    std::unique_ptr<char[]> work(new char[length + 1]);
    std::memcpy(work.get(), text, length + 1);

    // Element 0 is set once every token has its NUL: it runs from the
    // beginning of the text to the first NUL, which ends the first token.
    m_kTokens.Append(Wm3::String());
    char* cursor = nullptr;
    for (char* token = NextToken(work.get(), kSeparators, cursor); token;
         token = NextToken(nullptr, kSeparators, cursor))
    {
        m_kTokens.Append(Wm3::String(token));
    }
    // For game -x 1 the work text now ends after game, so element 0 and element 1 are both game.
    m_kTokens.SetElement(0, Wm3::String(work.get()));

    m_iQuantity = m_kTokens.GetQuantity();
    m_abUsed.reset(new bool[static_cast<size_t>(m_iQuantity)]());
}

const Wm3::String& Command::GetToken(int i) const
{
    static const Wm3::String empty;
    if (i < 0 || i >= m_iQuantity)
        return empty;
    return m_kTokens[i];
}

bool Command::IsUsed(int i) const
{
    return i >= 0 && i < m_iQuantity && m_abUsed[i];
}

int Command::FindOption(const char* name)
{
    // Index 0 can stand for not found because the search begins at element 1.
    int found = 0;
    for (int i = 1; name && i < m_iQuantity && found == 0; ++i)
    {
        const char* token = m_kTokens[i];
        if (!m_abUsed[i] && token[0] == '-' && std::strcmp(token + 1, name) == 0)
            found = i;
    }
    if (found == 0)
    {
        m_acLastError = kOptionNotFound;
        return 0;
    }
    const int next = found + 1;
    // Only the first unused match is tried. In game -x -y 1 the option x fails because -y counts
    // as an option, not as its value.
    if (next >= m_iQuantity || m_abUsed[next] || m_kTokens[next][0] == '-')
    {
        m_acLastError = kOptionRequiresArgument;
        return 0;
    }
    return found;
}

char* Command::Copy(const Wm3::String& text)
{
    const size_t size = static_cast<size_t>(text.GetLength()) + 1;
    char* copy = new char[size];
    std::memcpy(copy, static_cast<const char*>(text), size);
    return copy;
}

int Command::String(const char* name, char*& value)
{
    value = nullptr;
    const int i = FindOption(name);
    if (i == 0)
        return 0;
    value = Copy(m_kTokens[i + 1]);
    m_abUsed[i] = true;
    m_abUsed[i + 1] = true;
    return i;
}

int Command::Boolean(const char* name, bool& value)
{
    value = false;
    const int i = FindOption(name);
    if (i == 0)
        return 0;
    // Compared as text, so 00 and false also give true.
    value = m_kTokens[i + 1] != "0";
    m_abUsed[i] = true;
    return i;
}

int Command::Integer(const char* name, int& value)
{
    value = 0;
    const int i = FindOption(name);
    if (i == 0)
        return 0;
    if (!ReadDecimalInt(m_kTokens[i + 1], value))
    {
        // The failed read may have stored a number already, 12 for the text 12a.
        value = 0;
        m_acLastError = kArgumentOutOfRange;
        return 0;
    }
    m_abUsed[i] = true;
    m_abUsed[i + 1] = true;
    return i;
}

int Command::Filename(char*& name)
{
    name = nullptr;
    for (int i = 1; i < m_iQuantity; ++i)
    {
        if (!m_abUsed[i] && m_kTokens[i][0] != '-')
        {
            name = Copy(m_kTokens[i]);
            m_abUsed[i] = true;
            return i;
        }
    }
    m_acLastError = kFilenameNotFound;
    return 0;
}

}  // namespace Wm3
