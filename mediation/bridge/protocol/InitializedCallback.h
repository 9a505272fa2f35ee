#pragma once
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "mediation/bridge/protocol/IInitializedCallback.h"

namespace Tarnwick::Plugins2::Protocol {

// The plain start callback. Its handler list is replaced whole on every add
// and remove (compare and swap), so the plug-in's thread may raise it while
// the main thread subscribes.
class InitializedCallback : public IInitializedCallback {
public:
    engine::EventHandle AddInitializeEvent(Handler handler) override;
    void RemoveInitializeEvent(engine::EventHandle handle) override;
    void OnInitialized(bool succeed) override;
    void Dispose() {}

private:
    using Handlers = std::vector<std::pair<engine::EventHandle, std::shared_ptr<const Handler>>>;
    std::atomic<std::shared_ptr<const Handlers>> _handlers{std::make_shared<const Handlers>()};
    std::atomic<engine::EventHandle> _nextHandle{0};
};

}  // namespace Tarnwick::Plugins2::Protocol
