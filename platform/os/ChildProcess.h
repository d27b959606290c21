#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace Os {

// A descriptor of this process that a child gets under another number.
struct DescriptorMapping
{
    int ParentDescriptor;
    int ChildDescriptor;
};

// What became of a child.
struct ChildStatus
{
    enum Kind
    {
        Running,
        Exited,    // Value is the exit status (0 to 255)
        Signaled,  // Value is the number of the signal that ended it
        Unknown    // the status cannot be had (Value is the errno of waitpid)
    };
    Kind State = Running;
    int Value = 0;
};

// One child process started from an argument vector: no shell and no search
// path. A program name without a slash names a file of the working
// directory. The child gets this process's environment with additions, its
// standard descriptors 0 to 2, the mapped descriptors, and nothing else.
// Destroying the object neither ends nor reaps the child.
class ChildProcess
{
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts path with arguments (element 0 is the child's argv[0]).
    // environment holds "NAME=value" entries that replace or add to this
    // process's variables. Mapped child descriptors from 3 on must be
    // consecutive; every other descriptor from 3 on is closed in the child.
    // Returns 0, or the errno of the failure (a program that cannot be run,
    // for one); the object must not hold a started child yet.
    int Start(const std::string& path, const std::vector<std::string>& arguments,
              const std::vector<std::string>& environment,
              const std::vector<DescriptorMapping>& descriptors);

    bool IsStarted() const { return m_iId > 0; }
    pid_t GetId() const { return m_iId; }

    // The child's state without waiting. Once it has ended the same final
    // status is given on every later call.
    ChildStatus Poll();

    // Waits until the child has ended and gives its final status.
    ChildStatus Wait();

private:
    ChildStatus Reap(int options);

    pid_t m_iId = -1;
    ChildStatus m_kStatus;
};

}  // namespace Os
