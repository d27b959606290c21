#pragma once

#include "tests/support/ScratchDirectory.h"

#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

// A small AppConfig.xml: edition 1 ("full", online), edition 2 ("demo",
// offline) and track 1 ("alps") with three checkpoints.
extern const char* const kAppConfigXml;

// A game installation in a scratch directory, and the game program run in it
// as a child process (with a single-instance lock of its own).
class GameInstallation
{
public:
    GameInstallation();

    // The installation directory.
    std::string GetDirectory() const { return m_kScratch / "game"; }
    std::string PathOf(const std::string& relative) const { return GetDirectory() + "/" + relative; }

    // Writes an installed data file as the installer does: scrambled with its
    // relative path.
    void Install(const std::string& relative, const std::string& plain) const;
    // Writes a file as it is (the program's own files).
    void WriteFile(const std::string& relative, const std::string& bytes) const;
    std::string ReadFile(const std::string& relative) const;
    // The names in the installation directory, sorted.
    std::vector<std::string> ListNames() const;

    // Runs the game with "-wdir <installation>" and the arguments; its exit
    // code, or 1000 + the signal that ended it. The game sees no display
    // unless rkDisplay names one (an X display such as ":99").
    int Run(const std::vector<std::string>& arguments, const std::string& rkDisplay = std::string()) const;

    // The lines of game.log (UTF-16 with ASCII content) without their line
    // ends.
    std::vector<std::string> LogLines() const;
    // True when a line is "<14-digit UTC stamp>||<message>" exactly.
    bool Logged(const std::string& message) const;
    // True when a line holds the fragment.
    bool LogHolds(const std::string& fragment) const;

    // ProfileConfig.xml parsed, or null.
    std::unique_ptr<TiXmlDocument> ReadProfileFile() const;

private:
    ScratchDirectory m_kScratch;
};
