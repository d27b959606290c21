#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace Wm3 {

// The game's question to the Updater whether the installation is current:
// the update check of the shared library "libupdatercheck.so" in the working
// directory (the installation), run on a thread of its own.
class UpdateQuery
{
public:
    enum Status
    {
        StatusRunning = 0,
        StatusDone = 1,          // up to date; GetVersionHash holds the hash
        StatusFailed = 2,        // the check could not be run
        StatusUpdateNeeded = 3   // packets or a new Updater wanted, or offline
    };

    // Starts the check with commandLine ("updater.exe -check 1 ") followed
    // by the game's own option text (language, edition, endowment, game and
    // the rest that the Updater handed to the game), which a check run
    // needs.
    static std::unique_ptr<UpdateQuery> Check(const char16_t* commandLine);

    ~UpdateQuery();
    UpdateQuery(const UpdateQuery&) = delete;
    UpdateQuery& operator=(const UpdateQuery&) = delete;

    Status GetStatus() const { return m_eStatus; }
    // Valid once the status is StatusDone.
    const std::string& GetVersionHash() const { return m_kVersionHash; }
    // Ends a running check after its current step and waits for it.
    void Cancel();

    // The library's file name.
    static constexpr const char* LibraryName = "./libupdatercheck.so";

private:
    explicit UpdateQuery(std::string commandLine);
    void Run();

    std::string m_kCommandLine;
    std::string m_kVersionHash;
    std::atomic<Status> m_eStatus{StatusRunning};
    void* m_pvLibrary = nullptr;
    std::thread m_kThread;
};

}  // namespace Wm3
