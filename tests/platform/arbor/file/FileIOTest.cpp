/*
 * Stores files in a scratch installation and checks what FileIO finds and loads there. By default
 * a loaded file is descrambled with its relative path, except for programs and libraries; plain
 * storage hands the stored bytes over as they are. Paths are brought to one form before use, and
 * those that could lead out of the installation are refused and logged. A failed load leaves the
 * caller's buffer empty.
 */
#include "platform/arbor/file/FileIO.h"

#include "tests/support/ScratchDirectoryTest.h"
#include "tests/support/LogCapture.h"
#include "base/random/ScrambleBuffer.h"

#include <string>
#include <vector>

namespace {

using Wm3::FileIO;

// An installation in <scratch>/install, with a file outside it that a path
// escaping the installation would reach.
class FileIOTest : public ScratchDirectoryTest
{
protected:
    void SetUp() override
    {
        ScratchDirectoryTest::SetUp();
        Write("outside.txt", "outside");
        // Writing a file brings the install directory into being, also for tests that install
        // nothing themselves.
        Write("install/.keep", "");
    }

    std::string InstallDirectory() const { return PathOf("install"); }

    // Stores plain as an installer would: scrambled with the relative path,
    // unless scrambled is false.
    void Install(const std::string& relative, const std::string& plain, bool scrambled) const
    {
        // Scrambling works in place, so it is done on a copy and the caller's plain text stays
        // usable for comparison.
        std::string stored = plain;
        if (scrambled)
            ScrambleBuffer(relative.c_str(), stored.data(), static_cast<int>(stored.size()));
        Write("install/" + relative, stored);
    }

    static std::string Content()
    {
        std::string text = "<AppConfig>";
        for (int i = 0; i < 100; ++i)
            text += "<track id=\"" + std::to_string(i) + "\"/>";
        return text + "</AppConfig>";
    }

    // A failed load is reported but does not stop the test; the comparison in the caller then sees
    // whatever bytes were left.
    static std::string Loaded(const FileIO& files, const char* path)
    {
        std::vector<char> bytes;
        EXPECT_TRUE(files.Load(path, bytes)) << path;
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(FileIOTest, InstalledFilesReadBackDescrambledExceptProgramsAndLibraries)
{
    struct Case
    {
        const char* stored;
        const char* requested;
        bool scrambled;
    };
    // The stored path is part of the scrambling, so a request such as "./scene//Bike.wmof" must be
    // reduced to "scene/Bike.wmof" before descrambling, or the content comes out wrong. The
    // library case also shows that the extension is matched without regard to case.
    const std::vector<Case> cases = {
        {"AppConfig.xml", "AppConfig.xml", true},
        {"gui/gui.xml", "gui\\gui.xml", true},
        {"scene/Bike.wmof", "./scene//Bike.wmof", true},
        {"updater.exe", "updater.exe", false},
        {"lib/Mixer.DLL", "lib\\Mixer.DLL", false},
    };
    const FileIO files(InstallDirectory().c_str());
    for (const Case& c : cases)
    {
        Install(c.stored, Content(), c.scrambled);
        EXPECT_TRUE(files.FileExists(c.requested)) << c.requested;
        EXPECT_EQ(Loaded(files, c.requested), Content()) << c.requested;
        // Looks at the raw bytes on disk: they must differ from the content exactly when the case
        // is scrambled. Without this, a scrambling that changed nothing would go unnoticed.
        EXPECT_EQ(Read(PathOf("install/") + c.stored) != Content(), c.scrambled) << c.stored;
    }
}

TEST_F(FileIOTest, PlainStorageReadsEveryFileAsItIs)
{
    Install("strings.xml", Content(), false);
    Install("textures/launcher.jpg", Content(), true);
    const FileIO files(InstallDirectory().c_str(), FileIO::Storage::PLAIN);
    EXPECT_EQ(Loaded(files, "strings.xml"), Content());
    // The file was stored scrambled, and plain storage must return those scrambled bytes
    // untouched.
    EXPECT_EQ(Loaded(files, "textures/launcher.jpg"), Read(PathOf("install/textures/launcher.jpg")));
}

TEST_F(FileIOTest, PathsThatCouldLeaveTheInstallationAreRefusedWithALogLine)
{
    const std::string absolute = PathOf("outside.txt");
    // The outside file does exist, so the paths that reach it can't fail merely because nothing is
    // there. "gui/.." stays inside but names the installation directory itself, and is refused as
    // well.
    const std::vector<std::string> paths = {
        "", ".", "./", absolute, "\\outside.txt", "../outside.txt", "..\\outside.txt",
        "gui/../../outside.txt", "gui/..",
    };
    const FileIO files(InstallDirectory().c_str(), FileIO::Storage::PLAIN);
    for (const std::string& path : paths)
    {
        LogCapture log;
        // Starts with one byte so that the check below proves the failed load cleared the buffer.
        std::vector<char> bytes = {'x'};
        EXPECT_FALSE(files.FileExists(path.c_str())) << path;
        EXPECT_FALSE(files.Load(path.c_str(), bytes)) << path;
        EXPECT_TRUE(bytes.empty()) << path;
        EXPECT_TRUE(log.Contains("refused the path")) << path;
    }
    // Null stands apart from the table because a std::string can't be built from it.
    EXPECT_FALSE(files.FileExists(nullptr));
}

TEST_F(FileIOTest, OnlyRegularFilesExistAndAnEmptyFileLoadsEmpty)
{
    Install("empty.txt", "", true);
    Write("install/scene/track1/.keep", "");
    const FileIO files(InstallDirectory().c_str());
    std::vector<char> bytes = {'x'};
    EXPECT_FALSE(files.FileExists("missing.xml"));
    EXPECT_FALSE(files.Load("missing.xml", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(files.FileExists("scene/track1"));
    EXPECT_FALSE(files.Load("scene/track1", bytes));
    EXPECT_TRUE(files.FileExists("empty.txt"));
    // The return value is what tells an empty file from a missing one, as the buffer ends up empty
    // in both cases.
    EXPECT_TRUE(files.Load("empty.txt", bytes));
    EXPECT_TRUE(bytes.empty());
}

}  // namespace
