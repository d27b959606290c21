/*
 * Loads scrambled object files through a StateLoading, frame by frame, and checks the journal, the
 * objects found and the log. A test writes its files, enters the loading state with SetState and
 * then calls Update once per frame. The first frame runs AddLoaders, each following frame deals
 * with one file, and the frame after the last file calls OnLoaded and then OnFinished. Two files
 * thus take 2 + 2 = 4 frames.
 */
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/mode/Mode.h"
#include "platform/arbor/mode/ObjectFile.h"
#include "platform/arbor/mode/StateLoading.h"

#include "tests/support/ScratchDirectoryTest.h"
#include "tests/support/LogCapture.h"
#include "base/random/ScrambleBuffer.h"
#include "platform/wm3/scene/Node.h"
#include "platform/wm3/scene/RegisterSceneFactories.h"
#include "tests/platform/wm3/object/TestObjects.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;
using Wm3::Pointer;
using Wm3::String;
using Wm3::TArray;

TArray<String> Names(std::initializer_list<const char*> names)
{
    TArray<String> list;
    for (const char* name : names)
        list.Append(name);
    return list;
}

// Queues the paths it is given; writes each step into the journal.
class RecordingLoading : public Wm3::StateLoading
{
public:
    RecordingLoading(Wm3::Mode* mode, Journal& journal) : StateLoading(mode), m_journal(journal) {}

    bool AddLoaders() override
    {
        m_journal.push_back("add");
        // The paths are read here, in the first frame, so a test has to fill them before its first
        // Update.
        for (const char* path : paths)
            AddLoader(path);
        // False ends the loading at this point, even if paths were queued.
        return addResult;
    }
    bool OnLoaded() override
    {
        // An empty name path asks for the first object of the file. A null result is written as
        // "-", so a call that comes too early would show in the journal.
        const Wm3::Object* first = GetObject("scene/bike", TArray<String>());
        m_journal.push_back(std::string("loaded ") + (first ? static_cast<const char*>(first->GetName()) : "-"));
        // Emptied before the call, because the hook may enter this state again and would otherwise
        // run in each new OnLoaded.
        if (onLoaded)
            std::exchange(onLoaded, nullptr)();
        return true;
    }
    void OnFinished() override { m_journal.push_back("finished"); }

    std::vector<const char*> paths;
    bool addResult = true;
    std::function<void()> onLoaded;

private:
    Journal& m_journal;
};

// An installation whose object files are written as the installer writes
// them (scrambled with their relative path), and an engine system on it.
class ObjectFiles : public ScratchDirectoryTest
{
protected:
    void SetUp() override
    {
        // The base class comes first because the system is built on its directory. The factories
        // have to be registered before a stream holding these classes is read.
        ScratchDirectoryTest::SetUp();
        RegisterTestFactories();
        Wm3::RegisterSceneFactories();
        m_system = std::make_unique<Wm3::ArkSystem>(m_kDirectory.c_str(), nullptr);
    }
    void TearDown() override
    {
        // The system goes before the directory it was built on.
        m_system.reset();
        ScratchDirectoryTest::TearDown();
    }

    // The relative path takes part in the scrambling, so a file has to be loaded under exactly the
    // name it was written with. The bytes are taken by value because ScrambleBuffer changes them
    // in place.
    void Install(const std::string& relative, std::string bytes) const
    {
        ScrambleBuffer(relative.c_str(), bytes.data(), static_cast<int>(bytes.size()));
        Write(relative, bytes);
    }

    // Objects chained by their "next" links: the first is the top level.
    void InstallChain(const std::string& relative, std::initializer_list<const char*> names,
                      const char* secondTopLevel = nullptr) const
    {
        // Holds the first node, while each node holds the next through m_spkNext. That is why a
        // raw pointer is enough for last.
        Pointer<TestNode> top;
        TestNode* last = nullptr;
        for (const char* name : names)
        {
            auto* node = new TestNode(name);
            if (last)
                last->m_spkNext = node;
            else
                top = node;
            last = node;
        }
        Wm3::Stream stream;
        // Only the first node is inserted; the others are saved because the links lead to them. A
        // secondTopLevel becomes the object at index 1.
        stream.Insert(top);
        if (secondTopLevel)
            stream.Insert(new TestNode(secondTopLevel));
        TArray<unsigned char> bytes;
        // A failed ASSERT leaves only this function. The calling test goes on without the file.
        ASSERT_TRUE(stream.Save(bytes));
        Install(relative, std::string(bytes.GetArray(), bytes.GetArray() + bytes.GetQuantity()));
    }

    std::unique_ptr<Wm3::ArkSystem> m_system;
    Journal journal;
    Wm3::Mode mode;
};

TEST_F(ObjectFiles, LoadingRunsOneStepPerFrameInOrder)
{
    InstallChain("scene/bike.wmof", {"bike", "wheel"});
    InstallChain("scene/bikers.wmof", {"bikers"});
    RecordingLoading loading(&mode, journal);
    // The repeated scene/bike is queued once; a third loading step would move the end from frame 4
    // to frame 5. The path scene/bikers begins like scene/bike and still counts as a file of its
    // own.
    loading.paths = {"scene/bike", "scene/bikers", "scene/bike"};
    mode.SetState(&loading);

    // The journal after each frame: AddLoaders, two silent frames for the two files, the end, and
    // a fifth frame that must not call anything again.
    const std::vector<Journal> afterFrame{
        {"add"}, {"add"}, {"add"}, {"add", "loaded bike", "finished"}, {"add", "loaded bike", "finished"}};
    for (size_t frame = 0; frame < afterFrame.size(); ++frame)
    {
        mode.Update(0.1);
        EXPECT_EQ(journal, afterFrame[frame]) << "after frame " << frame + 1;
        EXPECT_EQ(loading.IsFinished(), frame + 1 >= 4) << "after frame " << frame + 1;
    }

    // Entering the state again starts a new loading.
    mode.SetState(&loading);
    mode.Update(0.1);
    EXPECT_EQ(journal.back(), "add");
    // Entering the state dropped the objects of the first run, and after one frame no file has
    // been loaded again.
    EXPECT_EQ(loading.GetObject("scene/bike", 0), nullptr);
}

TEST_F(ObjectFiles, LoadedObjectsAreFoundByIndexAndByNamePath)
{
    InstallChain("scene/bike.wmof", {"bike", "frame", "wheel"}, "spare");
    RecordingLoading loading(&mode, journal);
    loading.paths = {"scene/bike"};
    mode.SetState(&loading);
    for (int frame = 0; frame < 3; ++frame)
        mode.Update(0.1);
    ASSERT_TRUE(loading.IsFinished());

    struct Case
    {
        TArray<String> names;
        const char* found;  // null: nothing
    };
    // The chain is bike, frame, wheel, with spare beside it. Names are matched downwards and may
    // skip levels, so wheel alone is found two links below bike. The path wheel, frame finds
    // nothing because frame lies above wheel.
    const std::vector<Case> cases{
        {Names({}), "bike"},
        {Names({"wheel"}), "wheel"},
        {Names({"frame", "wheel"}), "wheel"},
        {Names({"wheel", "frame"}), nullptr},
        {Names({"spare"}), "spare"},
        {Names({"nothing"}), nullptr},
    };
    for (const Case& c : cases)
    {
        const Wm3::Object* object = loading.GetObject("scene/bike", c.names);
        // Null becomes "-" on both sides, which keeps null pointers out of std::string.
        EXPECT_EQ(object ? std::string(object->GetName()) : std::string("-"), c.found ? c.found : "-");
    }
    ASSERT_NE(loading.GetObject("scene/bike", 1), nullptr);
    EXPECT_EQ(std::string(loading.GetObject("scene/bike", 1)->GetName()), "spare");
    // Two top-level objects have the indexes 0 and 1. An index outside that range, a negative one
    // included, gives null, and so does a file that was not queued.
    EXPECT_EQ(loading.GetObject("scene/bike", 2), nullptr);
    EXPECT_EQ(loading.GetObject("scene/bike", -1), nullptr);
    EXPECT_EQ(loading.GetObject("scene/other", 0), nullptr);
}

TEST_F(ObjectFiles, SpatialsAreHandedOutOnlyAsSpatials)
{
    Wm3::Stream stream;
    Pointer<Wm3::Node> bike = new Wm3::Node;
    bike->SetName("bike");
    stream.Insert(bike);
    TArray<unsigned char> bytes;
    ASSERT_TRUE(stream.Save(bytes));
    Install("scene/bike.wmof", std::string(bytes.GetArray(), bytes.GetArray() + bytes.GetQuantity()));
    InstallChain("scene/props.wmof", {"crate"});

    RecordingLoading loading(&mode, journal);
    loading.paths = {"scene/bike", "scene/props"};
    mode.SetState(&loading);
    for (int frame = 0; frame < 4; ++frame)
        mode.Update(0.1);
    ASSERT_TRUE(loading.IsFinished());
    Wm3::Spatial* spatial = loading.GetSpatial("scene/bike", TArray<String>());
    ASSERT_NE(spatial, nullptr);
    EXPECT_EQ(std::string(spatial->GetName()), "bike");
    EXPECT_NE(loading.GetObject("scene/props", TArray<String>()), nullptr);
    // The crate is loaded, as the check above shows, but a TestNode is no Spatial. The typed
    // lookup gives null instead of a wrongly cast pointer.
    EXPECT_EQ(loading.GetSpatial("scene/props", TArray<String>()), nullptr);
}

TEST_F(ObjectFiles, FilesThatCannotBeLoadedAreLoggedAndLoadingGoesOn)
{
    InstallChain("scene/bike.wmof", {"bike"});
    // Scrambled like a proper file, so it can be read and is refused only for its content. The
    // file scene/missing fails one step earlier, at the reading.
    Install("scene/broken.wmof", "BXOS but not a stream");
    LogCapture log;
    RecordingLoading loading(&mode, journal);
    // The good file comes last, so finding it shows that both failures were passed over.
    loading.paths = {"scene/missing", "scene/broken", "scene/bike"};
    mode.SetState(&loading);
    for (int frame = 0; frame < 5; ++frame)
        mode.Update(0.1);
    EXPECT_EQ(journal, (Journal{"add", "loaded bike", "finished"}));
    EXPECT_TRUE(log.Contains("could not read the object file scene/missing.wmof"));
    EXPECT_TRUE(log.Contains("the object file scene/broken.wmof was refused"));
    EXPECT_EQ(loading.GetObject("scene/broken", 0), nullptr);
}

TEST_F(ObjectFiles, RefusedLoadersStopTheLoading)
{
    LogCapture log;
    RecordingLoading loading(&mode, journal);
    loading.addResult = false;
    mode.SetState(&loading);
    // Three frames and still a single "add": a refused start is not tried again, and neither
    // OnLoaded nor OnFinished follows.
    for (int frame = 0; frame < 3; ++frame)
        mode.Update(0.1);
    EXPECT_EQ(journal, (Journal{"add"}));
    EXPECT_TRUE(log.Contains("adding the loaders failed"));
}

TEST_F(ObjectFiles, EnteringTheStateFromInsideOnLoadedStartsOverWithoutFinishing)
{
    InstallChain("scene/bike.wmof", {"bike"});
    RecordingLoading loading(&mode, journal);
    loading.paths = {"scene/bike"};
    // Frame 1 adds, frame 2 loads, and frame 3 calls OnLoaded, where this hook enters the state
    // again. The interrupted run must then leave out OnFinished, and frame 4 adds anew.
    loading.onLoaded = [&] { mode.SetState(&loading); };
    mode.SetState(&loading);
    for (int frame = 0; frame < 4; ++frame)
        mode.Update(0.1);
    EXPECT_EQ(journal, (Journal{"add", "loaded bike", "add"}));
    EXPECT_FALSE(loading.IsFinished());
}

TEST_F(ObjectFiles, ApplicationLoadGivesTheFirstObjectAtOnce)
{
    class Application : public Wm3::ArkApplication
    {
    public:
        void NotifyShutdown(int) override {}
    } application;
    InstallChain("gui/loading.wmof", {"emblem"}, "second");
    LogCapture log;
    // Needs no mode, state or Update: the object is there when Load returns. Of the two top-level
    // objects it is the one at index 0.
    const Pointer<Wm3::Object> emblem = application.Load("gui/loading");
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(std::string(emblem->GetName()), "emblem");
    EXPECT_NE(application.Load("gui/loading.wmof"), nullptr);
    EXPECT_EQ(application.Load("gui/none"), nullptr);
    EXPECT_TRUE(log.Contains("gui/none.wmof"));
}

TEST(ObjectFileNames, TheExtensionIsAddedOnce)
{
    EXPECT_EQ(std::string(Wm3::GetObjectFileName("scene/bike")), "scene/bike.wmof");
    EXPECT_EQ(std::string(Wm3::GetObjectFileName("scene/bike.wmof")), "scene/bike.wmof");
    // Only an extension at the very end of the name counts. One inside a directory name does not
    // keep it from being added.
    EXPECT_EQ(std::string(Wm3::GetObjectFileName("scene/a.wmof/scene")), "scene/a.wmof/scene.wmof");
}

}  // namespace
