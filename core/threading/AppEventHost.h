#pragma once
#include <functional>
#include <map>

#include "core/threading/SingletonComponent.h"
#include "engine/core/Event.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace Plinthar::GameServices {

// The hidden component that relays the player's first frame, pause, focus
// and quit, and hosts the packages' frame routines. Main thread only.
class AppEventHost : public SingletonComponent<AppEventHost> {
public:
    engine::Event<> OnStartEvent;
    engine::Event<bool> OnApplicationPauseEvent;
    engine::Event<bool> OnApplicationFocusEvent;
    engine::Event<> OnApplicationQuitEvent;

    bool IsStarted() const { return isStarted_; }

    // A frame routine: it runs until it ends, is stopped, or this host goes.
    using Routine = std::function<engine::Task<>(engine::CancellationToken)>;
    int StartCoroutine(Routine routine);
    void StopCoroutine(int id);

protected:
    void OnSingletonAwake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool isStarted_ = false;
    engine::EventHandle pause_ = 0, focus_ = 0, quit_ = 0;
    int nextRoutine_ = 0;
    std::map<int, engine::CancellationTokenSource> routines_;
};

}  // namespace Plinthar::GameServices
