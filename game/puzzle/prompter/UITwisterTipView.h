#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "game/data/levels/GridquestType.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// The twister help window: what the level's search type asks, under the
// prompt area's title.
class UITwisterTipView : public UI::UIView {
public:
    engine::Text* Tip = nullptr;
    engine::RectTransform* TipRct = nullptr;

    void OnButtonClick(const std::string& buttonName) override;

    class UITwisterTip : public UI::UIViewWindow<UITwisterTipView> {
    public:
        Gridquest::LevelDataStructure::GridquestType type = Gridquest::LevelDataStructure::GridquestType::Theme;
        // The prompt area's title text, set by the opener: the tip sits
        // under its parent.
        engine::Ref<engine::RectTransform> Title;

        void SetData(Gridquest::LevelDataStructure::GridquestType searchType) { type = searchType; }
        // The string-table id of the tip for a search type.
        static int TipId(Gridquest::LevelDataStructure::GridquestType searchType);

    protected:
        void OnVisible() override;

    private:
        engine::Task<> Place();
    };
};

using UITwisterTip = UITwisterTipView::UITwisterTip;
