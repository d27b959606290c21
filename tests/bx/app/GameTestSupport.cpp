/*
 * Builds a throw-away game installation, runs the game program in it and reads back what it left.
 * Install and WriteFile put files in place, Run starts the program on that directory and waits for
 * its end, and the reading methods then look at the disk afresh on each call. Nothing is cached,
 * so the log and the profiles can be examined after every run. The methods share only the scratch
 * directory.
 */
#include "GameTestSupport.h"

#include "base/random/ScrambleBuffer.h"
#include "platform/os/ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

const char* const kAppConfigXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<appconfig>
  <editions>
    <edition id="1" name="full" onlinemodes="1"/>
    <edition id="2" name="demo" onlinemodes="0"/>
  </editions>
  <tracks>
    <track id="1" name="alps" skybox="sky/alps" startposition="0">
      <checkpoints>
        <checkpoint id="1" position="100"/>
        <checkpoint id="2" position="200"/>
        <checkpoint id="3" position="300"/>
      </checkpoints>
    </track>
  </tracks>
</appconfig>
)";

GameInstallation::GameInstallation()
{
    std::filesystem::create_directory(GetDirectory());
    const std::string runtime = m_kScratch / "run";
    std::filesystem::create_directory(runtime);
    // The game gets this folder as XDG_RUNTIME_DIR, which by convention must be accessible to its
    // owner alone.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
}

void GameInstallation::Install(const std::string& relative, const std::string& plain) const
{
    std::string stored = plain;
    // Scrambling works in place and depends on the relative path, so a file must be installed
    // under the same path by which the game opens it.
    ScrambleBuffer(relative.c_str(), stored.data(), static_cast<int>(stored.size()));
    WriteFile(relative, stored);
}

void GameInstallation::WriteFile(const std::string& relative, const std::string& bytes) const
{
    const std::filesystem::path path = PathOf(relative);
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before a child process can read it. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string GameInstallation::ReadFile(const std::string& relative) const
{
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream file(PathOf(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> GameInstallation::ListNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(GetDirectory()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int GameInstallation::Run(const std::vector<std::string>& arguments, const std::string& rkDisplay) const
{
    std::vector<std::string> argv{GAME_PROGRAM, "-wdir", GetDirectory()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    Os::ChildProcess child;
    // OpenAL's file output without a file: the default sound output fails
    // at once, as on a machine without sound, whatever this machine has.
    const int started = child.Start(GAME_PROGRAM, argv,
                                    {"XDG_RUNTIME_DIR=" + (m_kScratch / "run"), "DISPLAY=" + rkDisplay,
                                     "WAYLAND_DISPLAY=", "ALSOFT_DRIVERS=wave"},
                                    {});
    // A fatal assertion is not possible in a function that returns a value, so a failed start is
    // reported here and returned as -1.
    EXPECT_EQ(started, 0) << "cannot start " << GAME_PROGRAM;
    if (started != 0)
        return -1;
    const Os::ChildStatus status = child.Wait();
    // A program ended by signal 11 gives 1011, which cannot be mistaken for an exit code, as those
    // stay below 256.
    return status.State == Os::ChildStatus::Exited ? status.Value : 1000 + status.Value;
}

std::vector<std::string> GameInstallation::LogLines() const
{
    const std::string bytes = ReadFile("game.log");
    std::string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    {
        // Each pair of bytes is one UTF-16 unit, low byte first: 0x41 0x00 is "A". The byte order
        // mark and carriage returns are dropped, and units outside ASCII become a question mark.
        const unsigned unit = static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (unit == 0xFEFF || unit == '\r')
            continue;
        text += unit < 128 ? static_cast<char>(unit) : '?';
    }
    std::vector<std::string> lines;
    size_t start = 0;
    // Only lines closed by a line feed are returned; an unfinished last line is left out.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

bool GameInstallation::Logged(const std::string& message) const
{
    static const std::regex stamp("[0-9]{14}\\|\\|");
    for (const std::string& line : LogLines())
    {
        // The stamp is 14 digits and two bars, 16 characters. Comparing the length first means
        // substr never starts past the end and a longer line with the same beginning does not
        // match.
        if (line.size() == 16 + message.size() && std::regex_match(line.substr(0, 16), stamp) &&
            line.compare(16, std::string::npos, message) == 0)
            return true;
    }
    return false;
}

bool GameInstallation::LogHolds(const std::string& fragment) const
{
    const std::vector<std::string> lines = LogLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

std::unique_ptr<TiXmlDocument> GameInstallation::ReadProfileFile() const
{
    auto document = std::make_unique<TiXmlDocument>();
    const std::string text = ReadFile("ProfileConfig.xml");
    document->Parse(text.c_str());
    // An empty or missing file has no root element and so also ends as null.
    if (document->Error() || !document->RootElement())
        return nullptr;
    return document;
}
