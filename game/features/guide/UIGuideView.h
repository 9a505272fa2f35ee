#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

// The guide window: one guide of the catalogue, step by step. Each step is
// an overlay of the template (shade, texts, arrows, holes), inactive until
// shown.
class UIGuideView : public UI::UIView {
public:
    struct SetpsData {
        std::vector<engine::GameObject*> Setps;
    };
    // By guide id: the template's "Guides" children, each holding its steps.
    std::vector<SetpsData> GuideObjectData;
    // Picture addresses of the title hole (twister-plus group) and of the
    // twister-flag hole (ordinary and twister-plus groups).
    std::string UIABTestSprite = "Tutorial/TitleHole.png";
    std::string UITwisterSprite = "Tutorial/TwisterHole.png";
    std::string UITwisterBSprite = "Tutorial/TwisterHoleB.png";
    engine::CanvasGroup* Group = nullptr;

    void OnBind() override;
    void OnButtonClick(const std::string& buttonName) override;

    class UIGuide : public UI::UIViewWindow<UIGuideView> {
    public:
        ~UIGuide() override;
        bool IsShowGuide = false;
        int ShowId = 0;
        int Step = 0;

        void SetData(int showId, int setp);
        engine::Task<> JudgeNextStep();
        void ReportOpen();
        void ReportClose(bool isQuit);
        std::string GetBiReportValue() const;
        std::pair<engine::Vector2, engine::Vector2> GetScreenPos() const;
        bool HasDonk() const;
        static void CloseDT(engine::GameObject* root);
        // The step object shown now, none outside the data.
        engine::GameObject* CurrentStep() const;
        int StepCount() const;

    protected:
        void OnVisible() override;
        void OnClose() override;

    private:
        engine::Task<> ShowGuide();
        engine::Task<> Fade(float alpha, float seconds);
        std::string TimerKey() const;

        engine::CancellationTokenSource _life;
        engine::Tween _fade;
    };
};

using UIGuide = UIGuideView::UIGuide;
