#pragma once
#include "engine/scene/Component.h"

// The daily-task icon; it has no progress to show until daily tasks are built.
class DailyTaskIconCtrl : public engine::Component {
public:
    void SetData(bool unlocked) { _unlocked = unlocked; }
    void ResumAni() {}
    bool Unlocked() const { return _unlocked; }

private:
    bool _unlocked = false;
};
