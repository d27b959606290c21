#include "platform/os/ChildProcess.h"

#include "platform/os/FileDescriptor.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Os {

namespace {

// Name part of a "NAME=value" entry, '=' included.
std::string NameOf(const std::string& entry)
{
    const size_t equals = entry.find('=');
    return equals == std::string::npos ? entry + "=" : entry.substr(0, equals + 1);
}

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& additions)
{
    std::vector<std::string> merged;
    for (char** entry = environ; entry && *entry; ++entry)
    {
        const std::string name = NameOf(*entry);
        const bool replaced = std::any_of(additions.begin(), additions.end(),
                                          [&](const std::string& a) { return NameOf(a) == name; });
        if (!replaced)
            merged.emplace_back(*entry);
    }
    merged.insert(merged.end(), additions.begin(), additions.end());
    return merged;
}

std::vector<char*> PointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Lowest descriptor that the child's copies are parked above, out of the way
// of every target number.
const int kParkingDescriptor = 64;

}  // namespace

int ChildProcess::Start(const std::string& path, const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment,
                        const std::vector<DescriptorMapping>& descriptors)
{
    if (IsStarted() || path.empty())
        return EINVAL;

    // Park a close-on-exec copy of every mapped descriptor above all target
    // numbers, so that no dup2 of the child overwrites a source still needed.
    std::vector<FileDescriptor> parked;
    int highestTarget = 2;
    for (const DescriptorMapping& mapping : descriptors)
    {
        const int copy = ::fcntl(mapping.ParentDescriptor, F_DUPFD_CLOEXEC,
                                 std::max(kParkingDescriptor, mapping.ChildDescriptor + 1));
        if (copy < 0)
            return errno;
        parked.emplace_back(copy);
        highestTarget = std::max(highestTarget, mapping.ChildDescriptor);
    }

    posix_spawn_file_actions_t actions;
    if (int error = posix_spawn_file_actions_init(&actions); error != 0)
        return error;
    int error = 0;
    for (size_t i = 0; i < descriptors.size() && error == 0; ++i)
        error = posix_spawn_file_actions_adddup2(&actions, parked[i].Get(), descriptors[i].ChildDescriptor);
    if (error == 0)
        error = posix_spawn_file_actions_addclosefrom_np(&actions, highestTarget + 1);

    std::vector<std::string> argumentCopy = arguments;
    if (argumentCopy.empty())
        argumentCopy.push_back(path);
    std::vector<std::string> environmentCopy = MergedEnvironment(environment);
    std::vector<char*> argv = PointersTo(argumentCopy);
    std::vector<char*> envp = PointersTo(environmentCopy);

    // A name without a slash is taken relative to the working directory, as
    // posix_spawn (not posix_spawnp) does: no search path.
    pid_t id = -1;
    if (error == 0)
        error = ::posix_spawn(&id, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return error;

    m_iId = id;
    m_kStatus = ChildStatus();
    return 0;
}

ChildStatus ChildProcess::Reap(int options)
{
    if (!IsStarted() || m_kStatus.State != ChildStatus::Running)
        return m_kStatus;
    int status = 0;
    pid_t result;
    do
    {
        result = ::waitpid(m_iId, &status, options);
    } while (result < 0 && errno == EINTR);

    if (result == 0)
        return m_kStatus;
    if (result < 0)
        m_kStatus = ChildStatus{ChildStatus::Unknown, errno};
    else if (WIFEXITED(status))
        m_kStatus = ChildStatus{ChildStatus::Exited, WEXITSTATUS(status)};
    else if (WIFSIGNALED(status))
        m_kStatus = ChildStatus{ChildStatus::Signaled, WTERMSIG(status)};
    return m_kStatus;
}

ChildStatus ChildProcess::Poll()
{
    return Reap(WNOHANG);
}

ChildStatus ChildProcess::Wait()
{
    // Without WUNTRACED waitpid reports only a child that has ended.
    return Reap(0);
}

}  // namespace Os
