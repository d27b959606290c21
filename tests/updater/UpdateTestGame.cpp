// A stand-in game for the Updater program's tests: writes "game_ran.txt"
// (whether a watchdog server started it, then its arguments) and a UTF-16
// game.log, and ends with exit code 3 when "crash.flag" is in its working
// directory, else with 0.
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    std::ofstream ran("game_ran.txt.part", std::ios::binary);
    ran << (std::getenv("BX_WATCHDOG_LINK") ? "watched" : "alone") << "\n";
    for (int i = 1; i < argc; ++i)
        ran << argv[i] << "\n";
    ran.close();
    std::ofstream log("game.log", std::ios::binary);
    for (int line = 0; line < 40; ++line)
    {
        const std::string text = "game log line " + std::to_string(line) + "\r\n";
        for (const char c : text)
            log.put(c).put('\0');
    }
    log.close();
    ::rename("game_ran.txt.part", "game_ran.txt");
    return ::access("crash.flag", F_OK) == 0 ? 3 : 0;
}
