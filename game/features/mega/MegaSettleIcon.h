#pragma once
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
class RectTransform;
}

// The mega event's icon on the settle screen. Until the event is built no
// key flies and no box can be opened.
class MegaSettleIcon : public engine::Component {
public:
    engine::Task<> FlyKeys(engine::RectTransform* from) {
        (void)from;
        co_return;
    }
    void SetData(bool refresh) { (void)refresh; }
    bool IsCanOpenBox() const { return false; }
};
