#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animator;
class Image;
class RectTransform;
class Slider;
class Text;
}
class DailyATaskData;
class DailyTaskState;
class UICoinComponent;

// One row of the daily-task window.
class DailyTaskItem : public engine::Component {
public:
    struct IconSprite {
        int Type = 0;
        std::string Img;  // a picture's address
    };

    engine::Image* Icon = nullptr;
    engine::Slider* ProgressSld = nullptr;
    engine::Text* TitleTxt = nullptr;
    engine::Text* ProgressTxt = nullptr;
    DailyTaskState* TaskStateCtrls = nullptr;
    engine::Animator* Ani = nullptr;
    std::vector<IconSprite> Icons;
    float ProgressTime = 1.0f;

    // A started bar never looks empty.
    static float BarValue(float fraction) { return fraction <= 0 ? 0.0f : 0.09f + 0.91f * fraction; }

    // Fills the row; answers whether its task is locked.
    bool SetData(DailyATaskData* data, UICoinComponent* coin, engine::RectTransform* root);
    DailyATaskData* Data() const { return _data; }
    bool IsToClaim() const;

    // The claim of this row: progress, coin flights, then the done mark.
    engine::Task<> PlayRewardAni(engine::CancellationToken token);
    engine::Task<> PlayDoValue(engine::CancellationToken token);
    void PlayCoinAnimation(int count, engine::RectTransform* from, std::function<void()> done);

protected:
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Ends the progress animation that SetData starts unawaited; made by
    // SetData, so a copied template never shares it.
    std::shared_ptr<engine::CancellationTokenSource> _source;
    DailyATaskData* _data = nullptr;
    engine::RectTransform* _root = nullptr;
    UICoinComponent* _uiCoinComponent = nullptr;
    // A screen's counter lent to the flight under way; weak, its screen may close.
    engine::Ref<UICoinComponent> _borrowed;
    bool _animationPlaying = false;
};
