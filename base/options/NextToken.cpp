/*
 * Cuts one token per call out of a writable text by writing a NUL at its end. The cursor carries
 * the position between calls, so it must be handed back unchanged.
 */
#include "base/options/NextToken.h"

#include <cstring>

namespace {

bool IsSeparator(char c, const char* separators)
{
    return c != '\0' && std::strchr(separators, c) != nullptr;
}

}  // namespace

char* NextToken(char* text, const char* separators, char*& cursor)
{
    if (!separators)
        separators = "";
    char* p = text ? text : cursor;
    if (!p)
        return nullptr;

    while (IsSeparator(*p, separators))
        ++p;
    if (*p == '\0')
    {
        cursor = p;
        return nullptr;
    }

    char* token = p;
    const bool quoted = *token == '"';
    for (++p; *p != '\0'; ++p)
    {
        if (IsSeparator(*p, separators) && (!quoted || p[-1] == '"'))
            break;
    }
    const bool atEnd = *p == '\0';

    if (quoted && p - token >= 2)
    {
        // For "a b" c the NUL replaces the closing quote, the token starts at a, and the cursor
        // moves past the blank to c.
        p[-1] = '\0';
        ++token;
        cursor = atEnd ? p - 1 : p + 1;
    }
    else
    {
        *p = '\0';
        cursor = atEnd ? p : p + 1;
    }
    return token;
}
