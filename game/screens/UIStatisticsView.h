#pragma once
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/window/UIView.h"
#include "game/ui/window/UIViewWindow.h"

// The statistics dialog: eight totals of the player's progress, four with
// the share of players the player is ahead of.
class UIStatisticsView : public UI::UIView {
public:
    engine::Animator* Ani = nullptr;
    engine::Text *LCTxt = nullptr, *TWTxt = nullptr, *BWTxt = nullptr, *QCTxt = nullptr;
    engine::Text *TPTxt = nullptr, *CUTxt = nullptr, *PUTxt = nullptr, *BCTxt = nullptr;
    engine::GameObject *LCObj = nullptr, *TWObj = nullptr, *BWObj = nullptr, *QCObj = nullptr;
    engine::GameObject *TPObj = nullptr, *CUObj = nullptr, *PUObj = nullptr, *BCObj = nullptr;
    engine::Text *LCRangTxt = nullptr, *TWRangTxt = nullptr, *BWRangTxt = nullptr, *QCRangTxt = nullptr;
    engine::Text *TPRangTxt = nullptr, *CURangTxt = nullptr, *PURangTxt = nullptr, *BCRangTxt = nullptr;

    void OnButtonClick(const std::string& buttonName) override;

    // The top-percent rank of each total, 0 below the table.
    static int LevelRank(int levels);
    static int WordRank(std::uint32_t words);
    static int BonusWordRank(std::uint32_t words);
    static int QuoteRank(int quotes);

    class UIStatistics : public UI::UIViewWindow<UIStatisticsView> {
    protected:
        void OnVisible() override;
    };

private:
    bool _closing = false;
};

using UIStatistics = UIStatisticsView::UIStatistics;
