#include "engine/tasks/BackgroundWork.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/tasks/ThreadPool.h"

namespace engine {

// A job queued on each worker that waits for all the others runs only once
// every earlier job is done. A continuation may queue more (a save that
// awaits another save), so rounds go on until one finds nothing left to run
// on the main thread; the cap only guards against work that requeues itself.
void SettleBackgroundWork() {
    auto& pool = ThreadPool::Instance();
    auto& dispatcher = MainThreadDispatcher::Instance();
    constexpr int kMaxRounds = 1000;
    for (int round = 0; round < kMaxRounds; ++round) {
        const std::size_t workers = pool.WorkerCount();
        auto arrived = std::make_shared<std::atomic<std::size_t>>(0);
        std::vector<PoolJob<void>> barrier;
        for (std::size_t i = 0; i < workers; ++i) {
            barrier.push_back(pool.Run([arrived, workers] {
                ++*arrived;
                while (*arrived < workers) std::this_thread::yield();
            }));
        }
        for (auto& job : barrier) job.Wait();
        if (!dispatcher.IsMainThread() || dispatcher.Pending() == 0) return;
        dispatcher.Drain();
    }
}

}  // namespace engine
