/*
 * Splits narrow and wide text with one shared template, and replaces substrings in wide text.
 * TokenizeText walks the characters once and feeds a TokenBuilder, which remembers which stretch
 * came from quotes; a separator outside quotes, or the end of the text, finishes the token and
 * starts a fresh builder. The two Tokenize overloads differ only in character type and in the
 * function that makes the array element.
 */
#include "platform/arbor/text/Tokens.h"

#include <algorithm>

namespace Wm3 {

namespace {

// One token as it is collected: its characters, and the stretch that trimming
// must keep (from the first quoted character to the end of the last one).
template <class CHAR>
struct TokenBuilder
{
    std::basic_string<CHAR> m_kText;
    size_t m_uiKeepFrom = std::basic_string<CHAR>::npos;
    size_t m_uiKeepTo = 0;

    void Add(CHAR c, bool quoted)
    {
        if (quoted)
        {
            // With '"' as quote, the text ` " a" ` collects four characters; the quoted ones set
            // the bounds to 1 and 3, so trimming gives " a" with its inner blank kept.
            m_uiKeepFrom = std::min(m_uiKeepFrom, m_kText.size());
            m_uiKeepTo = m_kText.size() + 1;
        }
        m_kText += c;
    }

    std::basic_string<CHAR> Finish(bool trimBlanks) const
    {
        if (!trimBlanks)
            return m_kText;
        const auto isBlank = [](CHAR c) { return c == CHAR(' ') || c == CHAR('\t'); };
        size_t first = 0;
        size_t last = m_kText.size();
        while (first < last && first < m_uiKeepFrom && isBlank(m_kText[first]))
            ++first;
        while (last > first && last > m_uiKeepTo && isBlank(m_kText[last - 1]))
            --last;
        return m_kText.substr(first, last - first);
    }
};

template <class CHAR, class TOKEN>
TArray<TOKEN> TokenizeText(const CHAR* text, CHAR separator, bool skipEmpty, bool trimBlanks, CHAR quote,
                           TOKEN (*makeToken)(const std::basic_string<CHAR>&))
{
    TArray<TOKEN> tokens;
    TokenBuilder<CHAR> token;
    bool quoted = false;
    const auto finish = [&]() {
        const std::basic_string<CHAR> finished = token.Finish(trimBlanks);
        // Emptiness is judged after trimming, so skipEmpty drops a token of blanks only when
        // trimBlanks is set too.
        if (!skipEmpty || !finished.empty())
            tokens.Append(makeToken(finished));
        token = TokenBuilder<CHAR>();
    };
    // A null text is read as the empty one and still reaches the last finish() below.
    static const CHAR empty[1] = {CHAR(0)};
    for (const CHAR* p = text ? text : empty; *p; ++p)
    {
        if (quote != CHAR(0) && *p == quote)
            quoted = !quoted;
        else if (!quoted && *p == separator)
            finish();
        else
            token.Add(*p, quoted);
    }
    finish();
    return tokens;
}

String MakeNarrowToken(const std::string& text)
{
    return String(static_cast<int>(text.size()), text.c_str());
}

std::u16string MakeWideToken(const std::u16string& text)
{
    return text;
}

}  // namespace

TArray<String> Tokenize(const char* text, char separator, bool skipEmpty, bool trimBlanks, char quote)
{
    return TokenizeText(text, separator, skipEmpty, trimBlanks, quote, MakeNarrowToken);
}

TArray<std::u16string> Tokenize(const char16_t* text, char16_t separator, bool skipEmpty, bool trimBlanks,
                                char16_t quote)
{
    return TokenizeText(text, separator, skipEmpty, trimBlanks, quote, MakeWideToken);
}

int ReplaceToken(std::u16string& text, const char16_t* token, const char16_t* replacement)
{
    // An empty token would be found at every position, and the loop below would never end.
    if (!token || !token[0])
        return 0;
    const std::u16string searched(token);
    const std::u16string inserted(replacement ? replacement : u"");
    int count = 0;
    for (size_t at = text.find(searched); at != std::u16string::npos; at = text.find(searched, at))
    {
        text.replace(at, searched.size(), inserted);
        // Stepping over the inserted text lets "a" become "aa" without looping: "aba" gives
        // "aabaa" and the count 2.
        at += inserted.size();
        ++count;
    }
    return count;
}

}  // namespace Wm3
