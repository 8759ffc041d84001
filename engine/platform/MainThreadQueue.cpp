/*
 * Keeps one process-wide task list behind a mutex. Post appends under the lock, while Drain and
 * Clear swap the whole list out under it, then run or destroy the tasks unlocked, so a task or a
 * captured object's destructor may call Post without deadlocking.
 */
#include "engine/platform/MainThreadQueue.hpp"

#include <mutex>
#include <vector>

namespace ef {
namespace {

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Tasks() {
    static std::vector<std::function<void()>> tasks;
    return tasks;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(Mutex());
    Tasks().push_back(std::move(task));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(Mutex());
        batch.swap(Tasks());
    }
    for (auto& task : batch) task();
    return static_cast<int>(batch.size());
}

int MainThreadQueue::PendingCount() {
    std::lock_guard lock(Mutex());
    return static_cast<int>(Tasks().size());
}

void MainThreadQueue::Clear() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(Mutex());
        dropped.swap(Tasks());
    }
}

}  // namespace ef
