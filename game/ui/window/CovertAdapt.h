#pragma once
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

// Undoes the notch shift for its own object, 90 ms after it starts (once the
// view's adaptation has run).
class CovertAdapt : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;

protected:
    void Start() override;

private:
    static engine::Task<> Undo(engine::Ref<CovertAdapt> self);
};
