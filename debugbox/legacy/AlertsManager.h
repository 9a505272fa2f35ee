#pragma once
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "debugbox/MessageSlice.h"
#include "debugbox/MessageType.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace Pryglass::Box {

class WindowDelegate;

// The alerts of the immediate-mode box: a stack of messages, the newest
// shown first, one at a time in a small window titled "提示". After a button
// the next one waits 0.2 s of real time.
class AlertsManager {
public:
    static constexpr int StartWindowId = 667;
    static constexpr double kPause = 0.2;

    ~AlertsManager();

    // A blank message opens nothing; else a slice with one "确定" button.
    void ShowAlert(const std::string& message, MessageType type);
    // None opens nothing.
    void ShowAlert(std::shared_ptr<MessageSlice> slice);
    // One GUI pass: the top alert, or the window closes when none is left.
    void DrawAlertMessage(WindowDelegate& window);

    const std::vector<std::shared_ptr<MessageSlice>>& Messages() const { return messages_; }
    const engine::Rect& AlertRect() const { return _alertRect; }
    static engine::Color ColorOf(MessageType type);

private:
    void Forget(const MessageSlice* slice);

    engine::Rect _alertRect{100, 400, 280, 160};
    std::vector<std::shared_ptr<MessageSlice>> messages_;  // the top is the last
    std::vector<std::pair<std::weak_ptr<MessageSlice>, engine::EventHandle>> closeHandles_;
    double _lastClosedTime = -std::numeric_limits<double>::infinity();
    bool _show = false;
};

}  // namespace Pryglass::Box
