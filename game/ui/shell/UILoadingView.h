#pragma once
#include <functional>

#include "engine/anim/Tween.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The loading screen: a background picture, a progress bar and a quote.
class UILoadingView : public UI::UIView {
public:
    static constexpr const char* BackgroundName = "Bg_C1_L3_US_GRANDTETON_Autumn";
    static constexpr float ProgressSeconds = 3.0f;

    // Found by name in the template: "Bg" (with a RawImage), "TipTxt", "ProgressSld".
    engine::RectTransform* Bg = nullptr;
    engine::Text* TipTxt = nullptr;
    engine::Slider* ProgressSld = nullptr;

    void OnBind() override;
    void OnDestroy() override;
    // Fills the bar to 1 over three seconds, then calls `callback`.
    void TweenProgress(std::function<void()> callback);

    class UILoading : public UI::UIViewWindow<UILoadingView> {
    public:
        UILoading();

        // Starts the bar; completes three seconds later. Shows the next quote.
        void Load();
        // Shows the quote of the player's loading index and moves the index
        // on, wrapping after the last quote.
        void SetText();
        bool IsLoadingComplete() const { return _isComplete; }
        void SetTopMost();

    protected:
        void OnVisible() override;

    private:
        bool _isComplete = false;
    };

private:
    engine::Tween _progress;
};

using UILoading = UILoadingView::UILoading;
