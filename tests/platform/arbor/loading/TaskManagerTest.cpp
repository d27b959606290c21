/*
 * Runs background tasks, and the stream loading built on them, to their end. A task pairs work for
 * another thread with a completion that follows later, and Flush returns once nothing is pending.
 * StreamLoader goes through the same queue when it is given a TaskManager; without one the loading
 * is over when Load returns.
 */
#include "platform/arbor/loading/StreamLoader.h"
#include "platform/arbor/loading/TaskManager.h"
#include "platform/wm3/object/Stream.h"
#include "tests/platform/wm3/object/TestObjects.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

TEST(TaskManager, RunsWorkOffTheMainThreadAndCompletionsOnItInOrder)
{
    Wm3::TaskManager kTasks;
    const std::thread::id kMain = std::this_thread::get_id();
    // Has no lock: the test relies on completions running inside Flush, on this thread.
    std::vector<int> kCompleted;
    std::atomic<bool> bOffMain{true};
    std::atomic<bool> bRelease{false};
    // The first task waits until told: the ones after it stay pending.
    kTasks.Add([&] {
        while (!bRelease)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        bOffMain = bOffMain && std::this_thread::get_id() != kMain;
    }, [&] { kCompleted.push_back(1); });
    // i is captured by value because the completions run after the loop has ended. The rest is
    // captured by reference, so Flush must finish the tasks before these locals go out of scope.
    for (int i = 2; i <= 4; ++i)
        kTasks.Add([&] { bOffMain = bOffMain && std::this_thread::get_id() != kMain; },
                   [&, i] { kCompleted.push_back(i); });
    // The work may be null; the completion still waits its turn behind the earlier tasks.
    kTasks.Add(nullptr, [&] {
        kCompleted.push_back(5);
        // A completion may add a task; Flush runs it too.
        kTasks.Add(nullptr, [&] { kCompleted.push_back(6); });
    });
    EXPECT_EQ(kTasks.Update(), 0);
    EXPECT_TRUE(kCompleted.empty());
    // Five and not six, because the sixth task is added only when the fifth completes.
    EXPECT_EQ(kTasks.GetPendingQuantity(), 5);
    // Has to come before Flush, which would otherwise wait for the first task without end.
    bRelease = true;
    kTasks.Flush();
    EXPECT_EQ(kCompleted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(bOffMain);
    EXPECT_EQ(kTasks.GetPendingQuantity(), 0);
}

TEST(StreamLoader, LoadsAtOnceOrAsATaskAndReportsFilesThatDoNotLoad)
{
    RegisterTestFactories();
    ScratchDirectory kScratch;
    Wm3::Stream kStream;
    kStream.Insert(new TestNode("first"));
    kStream.Insert(new TestNode("second"));
    Wm3::TArray<unsigned char> kBytes;
    ASSERT_TRUE(kStream.Save(kBytes));
    // Built from a pointer range, so zero bytes inside the stream are kept.
    kScratch.Write("scene.wmof", std::string(kBytes.GetArray(), kBytes.GetArray() + kBytes.GetQuantity()));
    kScratch.Write("broken.wmof", std::string("not a stream"));
    const Wm3::FileIO kFiles(kScratch.GetPath().c_str(), Wm3::FileIO::Storage::PLAIN);

    // The name is given without its extension: scene stands for scene.wmof.
    const auto pkAtOnce = Wm3::StreamLoader::Load("scene", kFiles);
    ASSERT_TRUE(pkAtOnce->LoadingFinished());
    EXPECT_TRUE(pkAtOnce->Succeeded());
    ASSERT_EQ(pkAtOnce->GetObjectQuantity(), 2);
    EXPECT_EQ(std::string(pkAtOnce->GetObjectAt(1)->GetName()), "second");
    EXPECT_EQ(pkAtOnce->GetObjectAt(2), nullptr);

    Wm3::TaskManager kTasks;
    const auto pkLater = Wm3::StreamLoader::Load("scene", kFiles, &kTasks);
    const auto pkBroken = Wm3::StreamLoader::Load("broken", kFiles, &kTasks);
    const auto pkMissing = Wm3::StreamLoader::Load("missing", kFiles, &kTasks);
    kTasks.Flush();
    ASSERT_TRUE(pkLater->LoadingFinished());
    EXPECT_EQ(pkLater->GetObjectQuantity(), 2);
    // A file with bad content and a file that does not exist end alike. Both count as finished, so
    // code that waits for LoadingFinished does not hang on a failure and has to ask Succeeded as
    // well.
    for (const auto& rpkFailed : {pkBroken, pkMissing})
    {
        EXPECT_TRUE(rpkFailed->LoadingFinished());
        EXPECT_FALSE(rpkFailed->Succeeded());
        EXPECT_EQ(rpkFailed->GetObjectQuantity(), 0);
    }
    const std::vector<Wm3::Object*> kObjects{pkAtOnce->GetObjectAt(0), pkAtOnce->GetObjectAt(1),
                                             pkLater->GetObjectAt(0), pkLater->GetObjectAt(1)};
    BreakLinks(kObjects);
}
