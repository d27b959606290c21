/*
 * Runs HTTP POSTs through one libcurl multi handle on a worker thread. Callers put jobs and abort
 * ids into the lists of Shared under its mutex and wake the thread; Run swaps those lists out,
 * drives the transfers and puts results into Done, where TakeFinished collects them. The running
 * transfers live in a map local to Run, so the mutex is not held while libcurl works. At the end
 * the thread must be joined before the multi handle is cleaned up, because Run uses that handle
 * until it returns.
 */
#include "platform/arbor/network/HttpWorker.h"

#include <curl/curl.h>

#include <chrono>
#include <map>
#include <utility>

namespace Wm3 {

namespace {

struct CurlGlobal
{
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// A function's static is initialized once even when several threads arrive together, so each later
// worker finds libcurl already set up.
void InitCurlOnce()
{
    static CurlGlobal s_kGlobal;
}

// libcurl holds raw pointers to the body, the headers, the error buffer and the object itself, so
// a Transfer must stay at one address until its easy handle is released. The map therefore holds
// it by unique_ptr.
struct Transfer
{
    unsigned int Id = 0;
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;
    std::string Body;
    std::string Answer;
    bool TooLong = false;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};
};

// Returning fewer bytes than were offered makes libcurl end the transfer with a write error;
// TooLong lets Run tell this case from others. An answer of exactly 8388608 bytes is kept, one
// byte more is refused.
size_t WriteAnswer(char* acData, size_t uiSize, size_t uiCount, void* pvTransfer)
{
    Transfer* pkTransfer = static_cast<Transfer*>(pvTransfer);
    const size_t uiBytes = uiSize * uiCount;
    if (pkTransfer->Answer.size() + uiBytes > HttpWorker::MAX_ANSWER_BYTES)
    {
        pkTransfer->TooLong = true;
        return 0;
    }
    pkTransfer->Answer.append(acData, uiBytes);
    return uiBytes;
}

struct Job
{
    unsigned int Id;
    std::string Url;
    std::string Body;
    int TimeoutMs;
};

}  // namespace

// Mutex guards the three lists and Stop. Multi needs no lock: it is set before the thread starts,
// and other threads only call curl_multi_wakeup on it while the thread runs.
struct HttpWorker::Shared
{
    std::mutex Mutex;
    std::condition_variable Finished;
    std::vector<Job> Queued;
    std::vector<unsigned int> Aborted;
    std::vector<Result> Done;
    bool Stop = false;
    CURLM* Multi = nullptr;
};

HttpWorker::HttpWorker() : m_pkShared(std::make_shared<Shared>())
{
    InitCurlOnce();
    m_pkShared->Multi = curl_multi_init();
    m_kThread = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker()
{
    {
        std::lock_guard<std::mutex> kLock(m_pkShared->Mutex);
        m_pkShared->Stop = true;
    }
    curl_multi_wakeup(m_pkShared->Multi);
    m_kThread.join();
    curl_multi_cleanup(m_pkShared->Multi);
}

void HttpWorker::Start(unsigned int uiId, const std::string& rkUrl, std::string kBody, int iTimeoutMs)
{
    {
        std::lock_guard<std::mutex> kLock(m_pkShared->Mutex);
        m_pkShared->Queued.push_back({uiId, rkUrl, std::move(kBody), iTimeoutMs});
    }
    // A wake-up sent while the worker is not polling makes its next poll return at once, so a job
    // queued just after the swap in Run does not wait out the poll's second.
    curl_multi_wakeup(m_pkShared->Multi);
}

// Only notes the id. A transfer that ends before the worker reads the note still shows up in
// TakeFinished, so the caller must expect results for ids it has aborted.
void HttpWorker::Abort(unsigned int uiId)
{
    {
        std::lock_guard<std::mutex> kLock(m_pkShared->Mutex);
        m_pkShared->Aborted.push_back(uiId);
    }
    curl_multi_wakeup(m_pkShared->Multi);
}

std::vector<HttpWorker::Result> HttpWorker::TakeFinished()
{
    std::lock_guard<std::mutex> kLock(m_pkShared->Mutex);
    std::vector<Result> kDone;
    kDone.swap(m_pkShared->Done);
    return kDone;
}

bool HttpWorker::WaitForFinished(int iMilliseconds)
{
    std::unique_lock<std::mutex> kLock(m_pkShared->Mutex);
    // The predicate returns at once when a result is already waiting and ignores spurious
    // wake-ups. The result stays in Done for TakeFinished.
    return m_pkShared->Finished.wait_for(kLock, std::chrono::milliseconds(iMilliseconds),
                                         [this] { return !m_pkShared->Done.empty(); });
}

void HttpWorker::Run()
{
    Shared& rkShared = *m_pkShared;
    std::map<CURL*, std::unique_ptr<Transfer>> kTransfers;
    // The easy handle must leave the multi handle before its cleanup, and the header list is freed
    // last because the easy handle refers to it.
    auto release = [&rkShared](Transfer& rkTransfer) {
        curl_multi_remove_handle(rkShared.Multi, rkTransfer.Easy);
        curl_easy_cleanup(rkTransfer.Easy);
        curl_slist_free_all(rkTransfer.Headers);
    };

    for (;;)
    {
        std::vector<Job> kJobs;
        std::vector<unsigned int> kAborted;
        {
            std::lock_guard<std::mutex> kLock(rkShared.Mutex);
            // Jobs still queued at this point are never started; running ones are released after
            // the loop.
            if (rkShared.Stop)
                break;
            kJobs.swap(rkShared.Queued);
            kAborted.swap(rkShared.Aborted);
        }

        for (Job& rkJob : kJobs)
        {
            auto pkTransfer = std::make_unique<Transfer>();
            pkTransfer->Id = rkJob.Id;
            pkTransfer->Body = std::move(rkJob.Body);
            CURL* pkEasy = curl_easy_init();
            pkTransfer->Easy = pkEasy;
            pkTransfer->Headers = curl_slist_append(nullptr, "Content-Type: text/plain; charset=utf-8");
            // The empty header keeps libcurl from adding "Expect: 100-continue" and waiting for
            // the server's consent before it sends the body.
            pkTransfer->Headers = curl_slist_append(pkTransfer->Headers, "Expect:");
            curl_easy_setopt(pkEasy, CURLOPT_URL, rkJob.Url.c_str());
            curl_easy_setopt(pkEasy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(pkEasy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
            // Keeps libcurl from using signals, which do not suit a program with several threads.
            curl_easy_setopt(pkEasy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(pkEasy, CURLOPT_POST, 1L);
            // libcurl does not copy this data, so it must point into the Transfer and not the Job,
            // which is gone after this round. The URL string above is copied.
            curl_easy_setopt(pkEasy, CURLOPT_POSTFIELDS, pkTransfer->Body.data());
            curl_easy_setopt(pkEasy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(pkTransfer->Body.size()));
            curl_easy_setopt(pkEasy, CURLOPT_HTTPHEADER, pkTransfer->Headers);
            curl_easy_setopt(pkEasy, CURLOPT_TIMEOUT_MS, static_cast<long>(rkJob.TimeoutMs));
            curl_easy_setopt(pkEasy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(rkJob.TimeoutMs));
            curl_easy_setopt(pkEasy, CURLOPT_WRITEFUNCTION, WriteAnswer);
            curl_easy_setopt(pkEasy, CURLOPT_WRITEDATA, pkTransfer.get());
            curl_easy_setopt(pkEasy, CURLOPT_ERRORBUFFER, pkTransfer->ErrorBuffer);
            curl_multi_add_handle(rkShared.Multi, pkEasy);
            kTransfers.emplace(pkEasy, std::move(pkTransfer));
        }

        // Aborts follow the new jobs, so a Start and an Abort of one id picked up in the same
        // round still cancel it. An id that is not running matches nothing.
        for (const unsigned int uiId : kAborted)
        {
            for (auto kIt = kTransfers.begin(); kIt != kTransfers.end(); ++kIt)
            {
                if (kIt->second->Id == uiId)
                {
                    release(*kIt->second);
                    kTransfers.erase(kIt);
                    break;
                }
            }
        }

        int iRunning = 0;
        curl_multi_perform(rkShared.Multi, &iRunning);
        int iLeft = 0;
        while (CURLMsg* pkMessage = curl_multi_info_read(rkShared.Multi, &iLeft))
        {
            if (pkMessage->msg != CURLMSG_DONE)
                continue;
            auto kIt = kTransfers.find(pkMessage->easy_handle);
            if (kIt == kTransfers.end())
                continue;
            Transfer& rkTransfer = *kIt->second;
            Result kResult;
            kResult.Id = rkTransfer.Id;
            kResult.CurlCode = static_cast<int>(pkMessage->data.result);
            if (kResult.CurlCode == CURLE_OK)
            {
                // CURLE_OK says only that the exchange worked: a 404 arrives here too, with
                // CurlCode 0 and Status 404.
                curl_easy_getinfo(rkTransfer.Easy, CURLINFO_RESPONSE_CODE, &kResult.Status);
                kResult.Body = std::move(rkTransfer.Answer);
            }
            else if (rkTransfer.TooLong)
            {
                kResult.ErrorText = "the answer is longer than the limit";
            }
            else
            {
                kResult.ErrorText = rkTransfer.ErrorBuffer[0] ? rkTransfer.ErrorBuffer
                                                              : curl_easy_strerror(pkMessage->data.result);
            }
            // pkMessage is not valid once its handle is removed, so the result must be filled in
            // before this.
            release(rkTransfer);
            kTransfers.erase(kIt);
            {
                std::lock_guard<std::mutex> kLock(rkShared.Mutex);
                rkShared.Done.push_back(std::move(kResult));
            }
            rkShared.Finished.notify_all();
        }
        // Sleeps until a socket is ready, a wake-up comes or a second has passed.
        curl_multi_poll(rkShared.Multi, nullptr, 0, 1000, nullptr);
    }

    for (auto& rkEntry : kTransfers)
        release(*rkEntry.second);
}

}  // namespace Wm3
