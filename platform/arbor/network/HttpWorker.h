#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Wm3 {

// The network's transfers: HTTP/1.0 POSTs run by libcurl on one worker
// thread, many at a time. The engine's thread starts and aborts transfers
// and takes the finished ones; it never waits on the network, and the
// worker never touches the engine's objects.
class HttpWorker
{
public:
    // A finished transfer.
    struct Result
    {
        unsigned int Id = 0;
        int CurlCode = 0;        // 0: the exchange worked
        long Status = 0;         // the HTTP status when it did
        std::string Body;        // the answer's body
        std::string ErrorText;   // what went wrong, when CurlCode is not 0
    };

    // The largest answer body taken; a longer one ends the transfer with an
    // error.
    static constexpr size_t MAX_ANSWER_BYTES = 8u << 20;

    HttpWorker();
    // Aborts every transfer and ends the thread.
    ~HttpWorker();

    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // POSTs kBody to acUrl; gives up after iTimeoutMs milliseconds in all.
    void Start(unsigned int uiId, const std::string& rkUrl, std::string kBody, int iTimeoutMs);
    // The transfer ends without a result (nothing when it is over).
    void Abort(unsigned int uiId);
    // The transfers finished since the last call, in the order they ended.
    std::vector<Result> TakeFinished();
    // Waits up to iMilliseconds for a finished transfer to be waiting; true
    // when one is.
    bool WaitForFinished(int iMilliseconds);

private:
    struct Shared;
    void Run();

    std::shared_ptr<Shared> m_pkShared;
    std::thread m_kThread;
};

}  // namespace Wm3
