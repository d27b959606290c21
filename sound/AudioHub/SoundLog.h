#pragma once

#include "base/log/LogCategory.h"

namespace Sound {

// The sound log category "sound", at the warning level: its info lines are
// not written unless the level is raised. It lives as long as the process
// (the library is loaded with the program and never unloaded), so that no
// order of the program's and the library's exit steps can outlive the
// category list it is in.
extern Wm3::LogCategory& LOGSND;

// Writes one finished line at a level in a category (null: none). The plug-ins log through here, so that they need nothing of the
// log beyond what the sound library uses.
void WriteSoundLog(const Wm3::LogCategory* pkCategory, Wm3::LogLevel eLevel, const char* acLine);

}  // namespace Sound
