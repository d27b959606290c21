/*
 * Checks the single-instance lock from inside the process, with two InstanceLock objects, and from
 * outside, with the flock program run as a child. The lock's file lies in XDG_RUNTIME_DIR when
 * that directory is acceptable and otherwise has a bare relative name, so the tests set the
 * variable before they ask for a lock or a path.
 */
#include "platform/os/InstanceLock.h"

#include "platform/os/ChildProcess.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {

// Exit status of util-linux flock -n on path: 0 when it got the lock, 1 when
// another holder has it.
int FlockWithoutWaiting(const std::string& path)
{
    Os::ChildProcess flock;
    // flock runs /bin/true once it has the lock, so 0 is that program's status, while 1 comes from
    // flock itself.
    EXPECT_EQ(flock.Start("/usr/bin/flock", {"flock", "-n", path, "/bin/true"}, {}, {}), 0);
    return flock.Wait().Value;
}

TEST(InstanceLock, OneHolderAtATime)
{
    ScratchDirectory directory;
    ::setenv("XDG_RUNTIME_DIR", directory.GetPath().c_str(), 1);
    Os::InstanceLock lock;
    ASSERT_EQ(lock.Acquire("Game"), Os::InstanceLock::Acquired);
    EXPECT_EQ(lock.GetPath(), directory / "Game.lock");
    EXPECT_EQ(FlockWithoutWaiting(lock.GetPath()), 1);

    Os::InstanceLock second;
    EXPECT_EQ(second.Acquire("Game"), Os::InstanceLock::Busy);
    // A Busy answer leaves the object usable, here for a lock of another name.
    EXPECT_EQ(second.Acquire("Other"), Os::InstanceLock::Acquired);

    lock.Release();
    EXPECT_EQ(FlockWithoutWaiting(lock.GetPath()), 0);
    // "Game" can be taken again after the release, through the very object that was refused
    // before.
    EXPECT_EQ(second.Acquire("Game"), Os::InstanceLock::Acquired);
    EXPECT_TRUE(second.IsHeld());
}

TEST(InstanceLock, TheRuntimeDirectoryIsUsedOnlyWhenPrivate)
{
    ScratchDirectory directory;
    const std::string open = directory / "open";
    std::filesystem::create_directory(open);
    ::chmod(open.c_str(), 0755);

    struct Case
    {
        const char* Runtime;  // null: unset
        std::string Expected;
    };
    // The directory with mode 0755 can be read by other users and so is passed over. A relative,
    // unset or empty value falls back to the bare name in the same way.
    const std::vector<Case> cases{
        {directory.GetPath().c_str(), directory / "Game.lock"},
        {open.c_str(), "Game.lock"},
        {"relative/dir", "Game.lock"},
        {nullptr, "Game.lock"},
        {"", "Game.lock"},
    };
    for (const Case& entry : cases)
    {
        if (entry.Runtime)
            ::setenv("XDG_RUNTIME_DIR", entry.Runtime, 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(Os::InstanceLock::PathFor("Game"), entry.Expected) << (entry.Runtime ? entry.Runtime : "unset");
    }
}

TEST(InstanceLock, NamesThatAreNotPlainFileNamesFail)
{
    Os::InstanceLock lock;
    // The cast gives null the type of the other entries; with a plain nullptr the list's element
    // type could not be deduced.
    for (const char* name : {"", "a/b", "/abs", ".", "..", static_cast<const char*>(nullptr)})
    {
        EXPECT_EQ(lock.Acquire(name), Os::InstanceLock::Failed) << (name ? name : "null");
        EXPECT_FALSE(lock.IsHeld());
    }
}

}  // namespace
