/*
 * Exercises the pipe helpers on both ends within one process. Non-blocking mode is what lets a
 * read report that nothing is waiting, and a write give up when its time is over, where a blocking
 * call would hang the test.
 */
#include "platform/os/DescriptorIo.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>

namespace {

TEST(DescriptorIo, PipesAreCloseOnExec)
{
    Os::FileDescriptor readEnd, writeEnd;
    ASSERT_TRUE(Os::CreatePipe(readEnd, writeEnd));
    EXPECT_NE(::fcntl(readEnd.Get(), F_GETFD) & FD_CLOEXEC, 0);
    EXPECT_NE(::fcntl(writeEnd.Get(), F_GETFD) & FD_CLOEXEC, 0);
    // The call has to report failure for a number that is not an open descriptor.
    EXPECT_FALSE(Os::SetCloseOnExec(1000));
}

TEST(DescriptorIo, NonBlockingReadsTellWaitingDataAndTheEnd)
{
    Os::FileDescriptor readEnd, writeEnd;
    ASSERT_TRUE(Os::CreatePipe(readEnd, writeEnd));
    ASSERT_TRUE(Os::SetNonBlocking(readEnd.Get()));
    char buffer[16];
    // Starts at 99 so that the check for 0 shows the call itself set it.
    size_t count = 99;
    EXPECT_EQ(Os::ReadAvailable(readEnd.Get(), buffer, sizeof(buffer), count), Os::ReadStatus::WouldBlock);
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(Os::WaitReadable(readEnd.Get(), 20));

    ASSERT_TRUE(Os::WriteAll(writeEnd.Get(), "abc", 3, 1000));
    EXPECT_TRUE(Os::WaitReadable(readEnd.Get(), 1000));
    EXPECT_EQ(Os::ReadAvailable(readEnd.Get(), buffer, sizeof(buffer), count), Os::ReadStatus::Data);
    EXPECT_EQ(std::string(buffer, count), "abc");

    writeEnd.Reset();
    // The end of file also counts as readable; only the read that follows tells it from data.
    EXPECT_TRUE(Os::WaitReadable(readEnd.Get(), 1000));
    EXPECT_EQ(Os::ReadAvailable(readEnd.Get(), buffer, sizeof(buffer), count), Os::ReadStatus::EndOfFile);
}

TEST(DescriptorIo, WritesFailInsteadOfEndingTheProcessOrWaitingForever)
{
    // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process before
    // the write can return an error.
    Os::IgnoreBrokenPipe();
    Os::FileDescriptor readEnd, writeEnd;
    ASSERT_TRUE(Os::CreatePipe(readEnd, writeEnd));
    ASSERT_TRUE(Os::SetNonBlocking(writeEnd.Get()));

    // A full pipe that nobody reads: the time-out ends the wait.
    const std::string block(1 << 20, 'x');
    EXPECT_FALSE(Os::WriteAll(writeEnd.Get(), block.data(), block.size(), 50));

    // A pipe whose reader is gone.
    readEnd.Reset();
    EXPECT_FALSE(Os::WriteAll(writeEnd.Get(), "x", 1, 50));
}

}  // namespace
