/*
 * Checks the loading of installed XML documents, which are stored scrambled and read through a
 * FileIO, and the cycle of loading, creating and saving writable ones, which are plain files at a
 * full path. A null from LoadWritableXmlDocument can mean that nothing is there, that a bad file
 * was moved aside or that something unreadable is in the way; CreateWritableXmlDocument then
 * succeeds only if the place is free. Saving writes to the path held in the document's value. The
 * tests judge by log lines, reloaded documents and the files left in a scratch directory.
 */
#include "platform/arbor/xml/XmlDocumentIO.h"

#include "tests/support/ScratchDirectoryTest.h"
#include "tests/support/LogCapture.h"
#include "base/file/System.h"
#include "base/random/ScrambleBuffer.h"
#include "platform/arbor/file/WrittenFiles.h"
#include "platform/arbor/xml/XmlParser.h"
#include "platform/arbor/xml/XmlTools.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Wm3::FileIO;
using Wm3::XmlTools;

const char* const APP_CONFIG =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<appconfig>\n"
    "    <editions>\n"
    "        <edition id=\"1\" name=\"Demo\" onlinemodes=\"0\" />\n"
    "    </editions>\n"
    "    <tracks>\n"
    "        <track id=\"1\" name=\"alpine\" skybox=\"sky_day\" startposition=\"12\">\n"
    "            <checkpoints>\n"
    "                <checkpoint id=\"3\" position=\"300\" />\n"
    "                <checkpoint id=\"1\" position=\"100\" />\n"
    "            </checkpoints>\n"
    "        </track>\n"
    "    </tracks>\n"
    "</appconfig>\n";

// Flattens the whole tree to text, so that two documents can be compared as strings. The return
// value is a copy and outlives the printer.
std::string Printed(const TiXmlDocument& document)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.CStr();
}

class XmlDocumentIOTest : public ScratchDirectoryTest
{
protected:
    // bytes is taken by value because the scrambling works in place. The scrambling also receives
    // the relative path, the same string that a test then passes to LoadXmlDocument.
    void InstallScrambled(const std::string& relative, std::string bytes) const
    {
        ScrambleBuffer(relative.c_str(), bytes.data(), static_cast<int>(bytes.size()));
        Write("install/" + relative, bytes);
    }

    // LoadXmlDocument gets its paths relative to this folder, not to the scratch directory.
    FileIO Installation() const { return FileIO(PathOf("install").c_str()); }
};

TEST_F(XmlDocumentIOTest, InstalledDocumentsAreReadDescrambled)
{
    InstallScrambled("AppConfig.xml", APP_CONFIG);
    const auto document = Wm3::LoadXmlDocument("AppConfig.xml", Installation());
    ASSERT_NE(document, nullptr);
    // Each step down gives an element name and an id, with nullptr for an element that has no id.
    const TiXmlElement* track = XmlTools::GetElement(document->RootElement(), {{"tracks", nullptr}, {"track", "1"}});
    ASSERT_NE(track, nullptr);
    EXPECT_STREQ(track->Attribute("skybox"), "sky_day");
}

TEST_F(XmlDocumentIOTest, MissingOrBrokenInstalledDocumentsGiveNothingWithALogLine)
{
    // The first 100 bytes end inside the edition tag, so this one descrambles well and then fails
    // to parse. AppConfig.xml is not written at all, which makes it the missing document of the
    // loop.
    InstallScrambled("strings.xml", std::string(APP_CONFIG).substr(0, 100));
    Write("install/gui/gui.xml", APP_CONFIG);  // never scrambled: reads as noise
    for (const char* path : {"AppConfig.xml", "strings.xml", "gui/gui.xml"})
    {
        LogCapture log;
        EXPECT_EQ(Wm3::LoadXmlDocument(path, Installation()), nullptr) << path;
        EXPECT_TRUE(log.Contains(path)) << path;
    }
}

TEST_F(XmlDocumentIOTest, AnInstalledDocumentBeyondTheSizeLimitIsNotRead)
{
    // Blanks after the root element are valid XML, so the size alone can be the reason for the
    // refusal. The text exceeds the limit by the length of APP_CONFIG.
    InstallScrambled("AppConfig.xml", std::string(APP_CONFIG) + std::string(Wm3::MAX_XML_BYTES, ' '));
    LogCapture log;
    EXPECT_EQ(Wm3::LoadXmlDocument("AppConfig.xml", Installation()), nullptr);
    EXPECT_TRUE(log.Contains("FileIO: AppConfig.xml is not read: "));
    EXPECT_TRUE(log.Contains("more than the 8388608 it may have"));
}

TEST_F(XmlDocumentIOTest, APlainCopyOfAnInstalledDocumentIsNamedAsNotInstalled)
{
    Write("install/AppConfig.xml", APP_CONFIG);
    LogCapture log;
    EXPECT_EQ(Wm3::LoadXmlDocument("AppConfig.xml", Installation()), nullptr);
    EXPECT_TRUE(log.Contains("AppConfig.xml is not in its installed form: it holds plain XML where the "
                             "installation stores it scrambled"));

    // This file is scrambled as it should be but holds no XML. It fails as well, yet the hint
    // about the installed form must not appear, as that is kept for files that are plain XML on
    // disk.
    InstallScrambled("strings.xml", "no XML at all");
    LogCapture other;
    EXPECT_EQ(Wm3::LoadXmlDocument("strings.xml", Installation()), nullptr);
    EXPECT_FALSE(other.Contains("not in its installed form"));
}

// The application configuration is only ever read by the game; the same
// document must survive an edit, a save and a new load unchanged.
TEST_F(XmlDocumentIOTest, AnEditedDocumentSavesAndReadsBackEqual)
{
    InstallScrambled("AppConfig.xml", APP_CONFIG);
    auto document = Wm3::LoadXmlDocument("AppConfig.xml", Installation());
    ASSERT_NE(document, nullptr);
    TiXmlElement* track = XmlTools::GetElement(document->RootElement(), {{"tracks", nullptr}, {"track", "1"}});
    // The value needs escaping to survive: an ampersand, angle brackets, quotes and a line break,
    // besides letters outside ASCII.
    ASSERT_TRUE(XmlTools::SetAttribute(track, "checkpoints", "note", u"Gr\u00FC\u00DFe & <\"quotes\">\n"));
    // The track has no eco child yet, so SetAttribute has to create it. The sum is
    // 0.30000000000000004 as a double, which reads back equal only if it is written with 17
    // significant digits.
    ASSERT_TRUE(XmlTools::SetAttribute(track, "eco", "tmpinstancearea", 0.1 + 0.2));
    const std::string path = PathOf("AppConfig.xml");
    // The value decides where the save goes, so it is pointed at a file outside the install
    // folder.
    document->SetValue(path.c_str());
    ASSERT_TRUE(Wm3::SaveWritableXmlDocument(*document));

    const auto reloaded = Wm3::LoadWritableXmlDocument(path.c_str());
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(Printed(*reloaded), Printed(*document));
    // The fallbacks passed below, an empty string and 0.0, differ from the expected values, so a
    // lost attribute cannot pass for a kept one.
    std::u16string note;
    double area = 0.0;
    XmlTools::GetAttribute(reloaded->RootElement()->FirstChildElement("tracks")->FirstChildElement("track"),
                           "checkpoints", "note", note, u"");
    XmlTools::GetAttribute(reloaded->RootElement()->FirstChildElement("tracks")->FirstChildElement("track"),
                           "eco", "tmpinstancearea", area, 0.0);
    EXPECT_EQ(note, u"Gr\u00FC\u00DFe & <\"quotes\">\n");
    EXPECT_EQ(area, 0.1 + 0.2);
}

TEST_F(XmlDocumentIOTest, AMissingWritableDocumentIsCreatedAndSavedOwnerOnly)
{
    const std::string path = PathOf("ProfileConfig.xml");
    LogCapture log;
    EXPECT_EQ(Wm3::LoadWritableXmlDocument(path.c_str()), nullptr);
    // A document that does not exist yet is no error and leaves no line in the log.
    EXPECT_EQ(log.GetLineQuantity(), 0u);
    auto document = Wm3::CreateWritableXmlDocument(path.c_str());
    ASSERT_NE(document, nullptr);
    // Creating builds the document in memory only; the file appears with the first save.
    EXPECT_FALSE(std::filesystem::exists(path));

    document->LinkEndChild(new TiXmlElement("profileconfig"));
    ASSERT_TRUE(Wm3::SaveWritableXmlDocument(*document));
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const auto reloaded = Wm3::LoadWritableXmlDocument(path.c_str());
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(Printed(*reloaded), Printed(*document));
    // Loading puts the path into the value, which is what a later save of this document goes by.
    EXPECT_STREQ(reloaded->Value(), path.c_str());
}

TEST_F(XmlDocumentIOTest, AWritableDocumentThatDoesNotParseIsKeptAsideNeverReplaced)
{
    // 150 bytes end right after the opening tracks tag, so neither that element nor the root is
    // closed.
    const std::string cut = std::string(APP_CONFIG).substr(0, 150);
    const std::string path = Write("ProfileConfig.xml", cut);
    LogCapture log;
    EXPECT_EQ(Wm3::LoadWritableXmlDocument(path.c_str()), nullptr);
    EXPECT_TRUE(log.Contains("could not be read as XML; it was kept as"));

    // A single name in the directory shows that the bad file was renamed, not copied.
    const std::vector<std::string> names = ListNames();
    ASSERT_EQ(names.size(), 1u);
    // rfind with position 0 is a test for the prefix; the rest of the name is left open.
    EXPECT_EQ(names[0].rfind("ProfileConfig.xml.bad-", 0), 0u);
    EXPECT_EQ(Read(PathOf(names[0])), cut);
    // With the bad file out of the way the place is free, so creating works again.
    EXPECT_NE(Wm3::CreateWritableXmlDocument(path.c_str()), nullptr);
}

TEST_F(XmlDocumentIOTest, SomethingUnreadableInThePlaceOfAWritableDocumentIsLeftAlone)
{
    // The inner folder serves to show that the contents of the directory are untouched as well.
    std::filesystem::create_directories(PathOf("ProfileConfig.xml/inner"));
    const std::string path = PathOf("ProfileConfig.xml");
    LogCapture log;
    EXPECT_EQ(Wm3::LoadWritableXmlDocument(path.c_str()), nullptr);
    // Load returned null here just as it does for a missing document, so it is up to Create to
    // notice that the place is taken. A document handed out now could later be saved over what
    // stands there.
    EXPECT_EQ(Wm3::CreateWritableXmlDocument(path.c_str()), nullptr);
    EXPECT_TRUE(log.Contains("exists but could not be loaded; it is not replaced"));
    EXPECT_EQ(ListNames(), std::vector<std::string>{"ProfileConfig.xml"});
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("ProfileConfig.xml/inner")));
}

TEST_F(XmlDocumentIOTest, AFifoInThePlaceOfAWritableDocumentIsRefusedWithoutWaiting)
{
    const std::string path = PathOf("ProfileConfig.xml");
    // Opening a FIFO for reading normally blocks until a writer comes. None ever does here, so a
    // loader that waited would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    LogCapture log;
    EXPECT_EQ(Wm3::LoadWritableXmlDocument(path.c_str()), nullptr);
    EXPECT_TRUE(log.Contains("ProfileConfig.xml is not a regular file (a folder, a FIFO or a device); it is not read"));
    EXPECT_EQ(Wm3::CreateWritableXmlDocument(path.c_str()), nullptr);
    // Unlike a regular file that does not parse, the FIFO keeps its name and is not moved aside.
    EXPECT_EQ(ListNames(), std::vector<std::string>{"ProfileConfig.xml"});

    // Read through the base library's loader, a FIFO is not waited for
    // either, nor in the place of an installed document.
    char* block = nullptr;
    int size = 0;
    EXPECT_FALSE(Wm3::System::Load(path.c_str(), block, size));
    // No buffer was handed over, so there is nothing to free.
    EXPECT_EQ(block, nullptr);
    // mkfifo does not create parent folders, so the install folder has to exist first.
    std::filesystem::create_directory(PathOf("install"));
    ASSERT_EQ(::mkfifo(PathOf("install/AppConfig.xml").c_str(), 0600), 0);
    EXPECT_EQ(Wm3::LoadXmlDocument("AppConfig.xml", Installation()), nullptr);
    EXPECT_TRUE(log.Contains("could not read the XML document AppConfig.xml"));
}

TEST_F(XmlDocumentIOTest, AWritableDocumentBeyondTheSizeLimitIsKeptAsideUnread)
{
    // Well-formed XML that is 31 bytes over the limit, the length of its two tags, so nothing but
    // the size can make the load fail.
    const std::string big = "<profileconfig>" + std::string(Wm3::MAX_XML_BYTES, ' ') + "</profileconfig>";
    const std::string path = Write("ProfileConfig.xml", big);
    LogCapture log;
    EXPECT_EQ(Wm3::LoadWritableXmlDocument(path.c_str()), nullptr);
    EXPECT_TRUE(log.Contains("bytes, more than the 8388608 bytes a document may have"));
    EXPECT_TRUE(log.Contains("could not be read as XML; it was kept as"));
    const std::vector<std::string> names = ListNames();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("ProfileConfig.xml.bad-", 0), 0u);
    // Being too large to read must not cost data: the file set aside still has its full content.
    EXPECT_EQ(Read(PathOf(names[0])), big);
}

// A save killed before its rename leaves its temporary file; loading the
// document removes such files once no save can still be writing them, and
// nothing else.
TEST_F(XmlDocumentIOTest, TemporaryFilesOfKilledSavesAreRemovedWhenTheDocumentLoads)
{
    const std::string path = Write("ProfileConfig.xml", "<profileconfig/>");
    const std::vector<std::string> stale = {"ProfileConfig.xml.tmp-Ab3xY9", "ProfileConfig.xml.tmp-000000"};
    // Each name misses one condition for removal: a suffix of five or seven characters or with a
    // dot in it, another document, the .bad- form, a file that is too new, and a folder. Fresh1
    // and Folder have valid six-character suffixes, so only age protects the first and only its
    // type the second.
    const std::vector<std::string> kept = {
        "ProfileConfig.xml.tmp-Ab3xY",  "ProfileConfig.xml.tmp-Ab3xY90", "ProfileConfig.xml.tmp-Ab3.Y9",
        "SystemConfig.xml.tmp-Ab3xY9",  "ProfileConfig.xml.bad-20070315090507", "ProfileConfig.xml.tmp-Fresh1",
        "ProfileConfig.xml.tmp-Folder",
    };
    // The first entry leaves the access time alone; the second sets the modification time five
    // seconds beyond the age at which a temporary file counts as stale.
    const struct timespec old[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - Wm3::STALE_TEMPORARY_SECONDS - 5, 0}};
    for (const std::string& name : stale)
        Write(name, "half a save");
    for (const std::string& name : kept)
    {
        if (name.ends_with("Folder"))
            std::filesystem::create_directory(PathOf(name));
        else
            Write(name, "kept");
    }
    // Ageing has to follow the writing, which would set the modification time back to now.
    for (const std::string& name : stale)
        ASSERT_EQ(::utimensat(AT_FDCWD, PathOf(name).c_str(), old, 0), 0);
    for (const std::string& name : kept)
    {
        // Fresh1 keeps the time of its creation and so stands for a save that may still be
        // running.
        if (!name.ends_with("Fresh1"))
        {
            ASSERT_EQ(::utimensat(AT_FDCWD, PathOf(name).c_str(), old, 0), 0);
        }
    }

    LogCapture log;
    EXPECT_NE(Wm3::LoadWritableXmlDocument(path.c_str()), nullptr);
    // Besides the names to be kept, only the document itself may remain. The list is sorted
    // because the comparison with ListNames() depends on order.
    std::vector<std::string> expected = kept;
    expected.push_back("ProfileConfig.xml");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ListNames(), expected);
    EXPECT_TRUE(log.Contains("ProfileConfig.xml.tmp-Ab3xY9, left behind by a save of"));
}

}  // namespace
