#pragma once

#include "base/log/LogCategory.h"

namespace Sound {

// The sound log category "sound", at the warning level: its info lines are
// not written unless the level is raised.
extern Wm3::LogCategory LOGSND;

// Writes one finished line at a level in a category (null: the default
// one). The plug-ins log through here, so that they need nothing of the
// log beyond what the sound library uses.
void WriteSoundLog(const Wm3::LogCategory* pkCategory, Wm3::LogLevel eLevel, const char* acLine);

}  // namespace Sound
