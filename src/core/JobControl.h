#pragma once

#include <QtGlobal>

#include <algorithm>
#include <atomic>

// What a long job running on another thread and the window share: how far the
// job has come, and whether the user asked it to stop. The job polls
// stopRequested() between its steps and ends early when it is set.
class JobControl {
public:
    void setDone(qint64 done, qint64 total) {
        total_.store(total, std::memory_order_relaxed);
        done_.store(done, std::memory_order_relaxed);
    }
    int percent() const {
        const qint64 total = total_.load(std::memory_order_relaxed);
        const qint64 done = done_.load(std::memory_order_relaxed);
        return total > 0 ? int(std::clamp<qint64>(done * 100 / total, 0, 100)) : 0;
    }
    void requestStop() { stop_.store(true, std::memory_order_relaxed); }
    bool stopRequested() const { return stop_.load(std::memory_order_relaxed); }

private:
    std::atomic<qint64> done_{0};
    std::atomic<qint64> total_{0};
    std::atomic<bool> stop_{false};
};
