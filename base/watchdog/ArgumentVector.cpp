/*
 * Splits a command line into arguments and joins them again, using the same separators both ways
 * so that the quoting of one fits the other.
 */
#include "base/watchdog/ArgumentVector.h"

#include "base/options/NextToken.h"


namespace {

const char* const kSeparators = " \t\r\n";

}  // namespace

std::vector<std::string> SplitArguments(const char* text)
{
    std::vector<std::string> arguments;
    std::string copy = text ? text : "";
    char* cursor = nullptr;
    // The first call passes the text, later ones null, with cursor keeping the place. NextToken
    // gets a private copy because it takes writable text.
    for (char* token = NextToken(copy.data(), kSeparators, cursor); token;
         token = NextToken(nullptr, kSeparators, cursor))
    {
        arguments.emplace_back(token);
    }
    return arguments;
}

Wm3::String JoinArguments(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& argument : arguments)
    {
        if (!line.empty())
            line += ' ';
        const bool quote = argument.empty() || argument[0] == '"' ||
                           argument.find_first_of(kSeparators) != std::string::npos;
        if (quote)
            line += '"' + argument + '"';
        else
            line += argument;
    }
    return Wm3::String(line.c_str());
}
