#pragma once

#include "base/core/String.h"
#include "base/core/TArray.h"

#include <memory>

namespace Wm3 {

// Command-line option parser. The text is split into tokens with NextToken
// at blanks, tabs, CR and LF. Element 0 is the raw text from its beginning to
// the end of the first token (leading separators and the first token's
// opening quote stay in it); elements 1 and on are the tokens in order.
//
// An option is a token '-' + name (case-sensitive) followed by a value token
// that does not begin with '-'. Each successful lookup marks the tokens it
// consumed as used, and no lookup looks at element 0 or at a used token, so a
// second lookup of one name finds its next occurrence. Texts handed out
// (String, Filename) are new[] blocks that the caller frees with delete[].
class Command
{
public:
    // A null or empty text gives no elements at all.
    explicit Command(const char* text);
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // Index of the option token and value = a copy of its value text; marks
    // the option and the value token used. 0 on failure, with value null.
    int String(const char* name, char*& value);

    // Index of the option token; value is false for the value text "0" and
    // true for any other. Marks only the option token used, so the value
    // token stays free for Filename. 0 on failure, with value false.
    int Boolean(const char* name, bool& value);

    // Index of the option token and its value read as a whole decimal int
    // with an optional '+'; marks the option and the value token used, as
    // String does. A value with other characters or outside the int range
    // fails with "argument out of range" and marks nothing. 0 on failure,
    // with value 0.
    int Integer(const char* name, int& value);

    // Index of the first unused token from 1 on that does not begin with '-',
    // and name = a copy of it; marks it used. 0 when there is none, with name
    // null.
    int Filename(char*& name);

    // The message of the last failing lookup; null until one fails.
    const char* GetLastError() const { return m_acLastError; }

    // Number of tokens + 1, or 0 for a null or empty text.
    int GetQuantity() const { return m_iQuantity; }

    // Element i; an empty text for an index outside 0 .. quantity - 1.
    const Wm3::String& GetToken(int i) const;

    // Whether a lookup consumed element i; false outside the elements.
    bool IsUsed(int i) const;

    // The whole text as given (empty for a null text), unchanged.
    const char* GetText() const { return m_acText ? m_acText.get() : ""; }

private:
    // Index of the first unused option token '-' + name whose value token is
    // present, unused and not an option; 0 with the last error set otherwise.
    int FindOption(const char* name);
    static char* Copy(const Wm3::String& text);

    int m_iQuantity = 0;
    TArray<Wm3::String> m_kTokens;
    std::unique_ptr<char[]> m_acText;
    std::unique_ptr<bool[]> m_abUsed;

    // Bounds for numeric options; cleared, and no lookup sets or reads them.
    struct NumericBounds
    {
        double Lower = 0.0;
        double Upper = 0.0;
        bool LowerSet = false;
        bool UpperSet = false;
        bool LowerIsExclusive = false;
        bool UpperIsExclusive = false;
    };
    NumericBounds m_kBounds;

    const char* m_acLastError = nullptr;
};

}  // namespace Wm3
