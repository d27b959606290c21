#pragma once

#include <string>
#include <vector>

class ScratchDirectory;

// The real game run on a copy of the demo installation in a scratch
// directory ("game"), with its runtime directory ("run").

// Copies the installation and makes the runtime directory.
void CopyDemoInstallation(const ScratchDirectory& rkScratch);

// Runs the game (or a program like it) with the arguments; its exit code, or
// 1000 + the signal that ended it. Without bWindow it gets no display; with
// it, the display of this process. OpenAL's file output without a file: the
// default sound output fails at once, as on a machine without sound,
// whatever this machine has.
int RunGame(const ScratchDirectory& rkScratch, const std::vector<std::string>& rkArguments,
            const char* acProgram = GAME_PROGRAM, bool bWindow = false);

// The messages of a game.log (UTF-16 with ASCII content), one per line, with
// their stamps.
std::vector<std::string> ReadLogMessages(const std::string& rkPath);

// The times of the log lines "checkpoint N passed by the <rider> at T ms"
// (rkRider "player" or "ghost"), in log order.
std::vector<int> LoggedCheckpoints(const std::vector<std::string>& rkLines, const std::string& rkRider = "player");

// Whether a line holds the text.
bool Logged(const std::vector<std::string>& rkLines, const std::string& rkText);
