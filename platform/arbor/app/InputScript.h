#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Wm3 {

class Command;

// Scripted input for a run at a fixed frame time: which keys go down and up
// at which frame, and at which frames a screenshot is taken (window only).
// The option "-inputscript <file>" names a text file of lines
//   <frame> press <key>
//   <frame> release <key>
//   <frame> screenshot <file.png>
// with frames counted from 1 and keys as SDL scancode names ("Up",
// "Escape", "Space") or scancode numbers (the keyboard's key numbers, as
// the profile binds them). Empty lines and lines from '#' on are ignored.
// The actions of a frame happen, in file order, before the frame runs.
class InputScript
{
public:
    enum Kind
    {
        PRESS,
        RELEASE,
        SCREENSHOT
    };

    struct Action
    {
        std::int64_t Frame = 0;
        Kind What = PRESS;
        int Scancode = 0;
        std::string File;
    };

    // Reads the option's file; no option leaves the script empty. False,
    // with an error line naming the file and line, when the file cannot be
    // read or a line is not one of the forms above.
    static bool ReadOption(Command& rkCommand, InputScript& rkScript);
    // The lines of rkText (acSource names it in error lines).
    bool Parse(const std::string& rkText, const char* acSource);

    bool IsEmpty() const { return m_kActions.empty(); }
    const std::vector<Action>& GetActions() const { return m_kActions; }
    // The actions of the frame, in file order.
    std::vector<Action> GetActions(std::int64_t iFrame) const;

private:
    std::vector<Action> m_kActions;
};

}  // namespace Wm3
