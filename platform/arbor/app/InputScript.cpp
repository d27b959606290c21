/*
 * Turns a text file of timed key and screenshot lines into a list of actions sorted by frame,
 * which a main loop can then ask for one frame at a time. ReadOption empties the script, gets the
 * file name from the command line and hands the whole text to Parse, which keeps either every
 * action or none. Keys are resolved to scancodes while parsing, so an unknown key is reported with
 * its line number and not in mid-run.
 */
#include "platform/arbor/app/InputScript.h"

#include "base/log/Log.h"
#include "platform/arbor/app/EngineOptions.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Wm3 {

namespace {

// A scancode by SDL's name or as a number within SDL's range; 0 for none.
int ReadScancode(const std::string& rkKey)
{
    // Text of digits alone is taken as a number before SDL's names are tried, so "1" means
    // scancode 1, not the key that SDL names "1".
    if (!rkKey.empty() && std::all_of(rkKey.begin(), rkKey.end(), [](char c) { return c >= '0' && c <= '9'; }))
    {
        // The length limit keeps std::stol from throwing on a huge number; "79" gives 79, while
        // "600" (past the range) and "00079" (five digits) give 0.
        const long lValue = rkKey.size() <= 4 ? std::stol(rkKey) : 0;
        return lValue > 0 && lValue < SDL_NUM_SCANCODES ? static_cast<int>(lValue) : 0;
    }
    return static_cast<int>(SDL_GetScancodeFromName(rkKey.c_str()));
}

}  // namespace

bool InputScript::ReadOption(Command& rkCommand, InputScript& rkScript)
{
    rkScript = InputScript();
    std::string kFile;
    if (!ReadTextOption(rkCommand, "inputscript", kFile))
        return false;
    if (kFile.empty())
        return true;
    std::ifstream kStream(kFile);
    if (!kStream)
    {
        LogError("input script %s cannot be read", kFile.c_str());
        return false;
    }
    std::ostringstream kText;
    kText << kStream.rdbuf();
    if (!rkScript.Parse(kText.str(), kFile.c_str()))
        return false;
    LogInfo("input script %s: %d actions", kFile.c_str(), static_cast<int>(rkScript.m_kActions.size()));
    return true;
}

bool InputScript::Parse(const std::string& rkText, const char* acSource)
{
    m_kActions.clear();
    std::istringstream kLines(rkText);
    std::string kLine;
    for (int iLine = 1; std::getline(kLines, kLine); ++iLine)
    {
        // Without a '#', find returns npos and substr keeps the whole line. A '#' inside a file
        // name cuts the name there.
        kLine = kLine.substr(0, kLine.find('#'));
        std::istringstream kWords(kLine);
        std::string kFrame;
        if (!(kWords >> kFrame))
            continue;
        Action kAction;
        std::string kWhat;
        std::string kArgument;
        std::string kRest;
        // Twelve digits cannot overflow std::stoll, and a sign fails the digit test; "0" passes
        // here but fails the check for frame 1 or later.
        const bool bFrame = kFrame.size() <= 12 && std::all_of(kFrame.begin(), kFrame.end(), [](char c) {
            return c >= '0' && c <= '9';
        });
        if (bFrame)
            kAction.Frame = std::stoll(kFrame);
        // The last read has to fail: a fourth word makes the line invalid, so a file name cannot
        // contain spaces.
        bool bValid = bFrame && kAction.Frame >= 1 && (kWords >> kWhat >> kArgument) && !(kWords >> kRest);
        if (bValid && (kWhat == "press" || kWhat == "release"))
        {
            kAction.What = kWhat == "press" ? PRESS : RELEASE;
            kAction.Scancode = ReadScancode(kArgument);
            bValid = kAction.Scancode != 0;
        }
        else if (bValid && kWhat == "screenshot")
        {
            kAction.What = SCREENSHOT;
            kAction.File = kArgument;
        }
        else
        {
            bValid = false;
        }
        if (!bValid)
        {
            LogError("input script %s, line %d: expected \"<frame> press|release <key>\" or \"<frame> screenshot "
                     "<file>\"",
                     acSource, iLine);
            m_kActions.clear();
            return false;
        }
        m_kActions.push_back(kAction);
    }
    // Lines may stand in the file in any frame order; the stable sort keeps file order among
    // actions of the same frame.
    std::stable_sort(m_kActions.begin(), m_kActions.end(),
                     [](const Action& rkA, const Action& rkB) { return rkA.Frame < rkB.Frame; });
    return true;
}

std::vector<InputScript::Action> InputScript::GetActions(std::int64_t iFrame) const
{
    std::vector<Action> kActions;
    for (const Action& rkAction : m_kActions)
    {
        if (rkAction.Frame == iFrame)
            kActions.push_back(rkAction);
    }
    return kActions;
}

}  // namespace Wm3
