#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Wm3 {

// Loading work off the main thread: each task's work runs on one worker
// thread, in the order the tasks were added; its completion then runs on the
// main thread (the thread that calls Update and Flush), again in order. GL
// uploads and anything else that touches the scenes being drawn belong in a
// completion; the work must touch only what its task owns.
class TaskManager
{
public:
    using Work = std::function<void()>;

    // Starts the worker thread.
    TaskManager();
    // Waits for the work under way, drops the rest and their completions.
    ~TaskManager();

    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;

    // Queues a task; either part may be empty.
    void Add(Work kWork, Work kCompletion);

    // Main thread, once a frame: runs the completions of the tasks whose work
    // is done (stopping at the first still under way). The number run.
    int Update();

    // Main thread: waits until every task's work is done and runs every
    // completion.
    void Flush();

    // Tasks whose completion has not run yet.
    int GetPendingQuantity() const;

private:
    struct Task
    {
        Work m_kWork;
        Work m_kCompletion;
        bool m_bDone = false;
    };

    void RunWorker();

    mutable std::mutex m_kMutex;
    std::condition_variable m_kWorkAdded;
    std::condition_variable m_kWorkDone;
    // Every task not completed yet, oldest first; the worker takes them in
    // order from m_uiNextWork.
    std::deque<Task> m_kTasks;
    std::size_t m_uiNextWork;
    bool m_bStopping;
    std::thread m_kWorker;
};

}  // namespace Wm3
