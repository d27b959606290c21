#include "platform/arbor/loading/TaskManager.h"

#include <SDL_thread.h>

#include <utility>

namespace Wm3 {

TaskManager::TaskManager() : m_uiNextWork(0), m_bStopping(false)
{
    m_kWorker = std::thread([this] { RunWorker(); });
}

TaskManager::~TaskManager()
{
    {
        const std::lock_guard<std::mutex> kLock(m_kMutex);
        m_bStopping = true;
    }
    m_kWorkAdded.notify_all();
    m_kWorker.join();
}

void TaskManager::Add(Work kWork, Work kCompletion)
{
    {
        const std::lock_guard<std::mutex> kLock(m_kMutex);
        Task kTask;
        kTask.m_kWork = std::move(kWork);
        kTask.m_kCompletion = std::move(kCompletion);
        m_kTasks.push_back(std::move(kTask));
    }
    m_kWorkAdded.notify_one();
}

void TaskManager::RunWorker()
{
    std::unique_lock<std::mutex> kLock(m_kMutex);
    for (;;)
    {
        m_kWorkAdded.wait(kLock, [this] { return m_bStopping || m_uiNextWork < m_kTasks.size(); });
        if (m_bStopping)
        {
            // SDL keeps an error text per thread (the picture decoders set
            // it); a thread SDL did not make must free it itself.
            SDL_TLSCleanup();
            return;
        }
        // Tasks before m_uiNextWork stay where they are while the lock is
        // free: only the main thread removes them, and only done ones.
        Work kWork = std::move(m_kTasks[m_uiNextWork].m_kWork);
        kLock.unlock();
        if (kWork)
            kWork();
        kLock.lock();
        m_kTasks[m_uiNextWork].m_bDone = true;
        ++m_uiNextWork;
        m_kWorkDone.notify_all();
    }
}

int TaskManager::Update()
{
    int iRun = 0;
    for (;;)
    {
        Work kCompletion;
        {
            const std::lock_guard<std::mutex> kLock(m_kMutex);
            if (m_kTasks.empty() || !m_kTasks.front().m_bDone)
                return iRun;
            kCompletion = std::move(m_kTasks.front().m_kCompletion);
            m_kTasks.pop_front();
            --m_uiNextWork;
        }
        // Outside the lock: a completion may add tasks.
        if (kCompletion)
            kCompletion();
        ++iRun;
    }
}

void TaskManager::Flush()
{
    for (;;)
    {
        {
            std::unique_lock<std::mutex> kLock(m_kMutex);
            m_kWorkDone.wait(kLock, [this] { return m_uiNextWork == m_kTasks.size(); });
        }
        Update();
        const std::lock_guard<std::mutex> kLock(m_kMutex);
        if (m_kTasks.empty())
            return;
    }
}

int TaskManager::GetPendingQuantity() const
{
    const std::lock_guard<std::mutex> kLock(m_kMutex);
    return static_cast<int>(m_kTasks.size());
}

}  // namespace Wm3
