#pragma once
#include "engine/tasks/Task.h"
#include "game/features/wordbrain/WordBrainIconCtrl.h"

namespace engine {
class RectTransform;
}

// The word-brain icon of the settle screen, with the score flight that
// comes with word brain.
class WordBrainSettleIconCtrl : public WordBrainIconCtrl {
public:
    engine::Task<> PlayProgressAni(engine::RectTransform* from) {
        (void)from;
        co_return;
    }
    void ResumAni() {}
};
