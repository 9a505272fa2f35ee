#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/threading/SingletonComponent.h"
#include "engine/core/Event.h"

namespace Corvelle::Analysis {

class MinuteTicker;
using MinuteHandler = std::function<void(MinuteTicker* sender)>;

// The one per-minute clock of the event extensions: a scene object kept
// across scene loads that checks every 60 s of game time, from 60 s after
// it is made.
class MinuteTicker : public Plinthar::GameServices::SingletonComponent<MinuteTicker> {
public:
    static constexpr double IntervalSeconds = 60;

    // Safe from any thread; handlers run on the main thread.
    engine::EventHandle AddEveryMinuteEvent(MinuteHandler handler);
    void RemoveEveryMinuteEvent(engine::EventHandle handle);
    // Raises the minute event when anyone listens.
    void CheckTime();
    std::string ObjectName() const override { return "UserValueEventUtil"; }

protected:
    void OnSingletonAwake() override;
    void Update() override;

private:
    struct Entry {
        engine::EventHandle id;
        std::shared_ptr<MinuteHandler> handler;
        std::shared_ptr<std::atomic<bool>> alive;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
    engine::EventHandle nextId_ = 0;
    double next_ = IntervalSeconds;
};

}  // namespace Corvelle::Analysis
