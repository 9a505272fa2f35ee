/*
 * Fills the statistics dialog whenever it becomes visible and reports the same eight numbers to
 * analytics. OnVisible reads the totals from DataCenter, writes them with SetValue, and turns four
 * of them into a top-percent with the rank functions, which share one percent table and differ
 * only in their thresholds. The button handler closes the dialog through
 * UISettingView::CloseDialog and hands it the view's _closing flag.
 */
#include "game/screens/UIStatisticsView.h"

#include <array>

#include "engine/core/Format.h"
#include "game/data/DataCenter.h"
#include "game/data/records/BadgeCountryData.h"
#include "game/data/records/UserData.h"
#include "game/screens/UISettingView.h"
#include "game/services/BiReport.h"
#include "game/ui/audio/AudioManager.h"

namespace {

// Matched by index with the starts passed to RankOf, so both lists need the same length and order.
constexpr std::array<int, 8> kRanks{50, 40, 30, 20, 10, 5, 3, 1};

// The first value of each rank, from rank 50 on; a value below the first
// has no rank.
template <class T>
int RankOf(T value, const std::array<T, 8>& starts) {
    int rank = 0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // There is no break, so the last start reached wins and the starts must ascend: 250 levels
        // pass 50, 100 and 200, which gives 30.
        if (value >= starts[i]) rank = kRanks[i];
    }
    return rank;
}

void ShowRank(engine::GameObject* obj, engine::Text* text, int rank) {
    // Rank 0 hides the whole badge, so its text can keep the old percent.
    if (obj) obj->SetActive(rank != 0);
    if (text && rank != 0) text->SetText(engine::Format("{0}%", rank));
}

void SetValue(engine::Text* text, long long value) {
    if (text) text->SetText(std::to_string(value));
}

}  // namespace

int UIStatisticsView::LevelRank(int levels) { return RankOf<int>(levels, {50, 100, 200, 300, 500, 800, 1200, 1700}); }
int UIStatisticsView::WordRank(std::uint32_t words) {
    return RankOf<std::uint32_t>(words, {460, 1070, 2340, 3500, 5860, 9360, 13970, 19580});
}
int UIStatisticsView::BonusWordRank(std::uint32_t words) {
    return RankOf<std::uint32_t>(words, {100, 200, 400, 600, 1000, 1600, 2400, 3400});
}
int UIStatisticsView::QuoteRank(int quotes) { return RankOf<int>(quotes, {10, 12, 15, 19, 24, 30, 37, 45}); }

void UIStatisticsView::OnButtonClick(const std::string& buttonName) {
    if (buttonName == "Mask") {
        UISettingView::CloseDialog(*this, Ani, "blank_click", _closing);
    } else if (buttonName == "btn_Return") {
        UISettingView::CloseDialog(*this, Ani, "dlg_click", _closing);
    }
}

void UIStatisticsView::UIStatistics::OnVisible() {
    AudioManager::Instance().PlaySound("se_dialog_show");
    auto* view = View();
    if (!view) return;
    auto& data = DataCenter::Instance();
    const auto& user = data.UserData();
    const int lc = user.PassedClassicLevelID;
    const std::uint32_t tw = user.TotalWordsSum;
    const std::uint32_t bw = user.TotalBounsWordsSum;
    const int qc = static_cast<int>(data.QuoteDatas.size());
    const int tp = user.TotalTravel;
    int cu = 0;
    // Counts only the unlocked countries before the first locked one, so the list must be in
    // unlock order.
    for (const auto& country : data.BadgeDatas) {
        if (!country.isUnlock) break;
        ++cu;
    }
    const int bc = data.GetPU_BCData();
    // With 40 badges, level 1899 gives 41 places and level 1900 gives 40.
    const int pu = lc < 1900 ? bc + 1 : bc;  // the place in play counts until the last one

    SetValue(view->LCTxt, lc);
    SetValue(view->TWTxt, tw);
    SetValue(view->BWTxt, bw);
    SetValue(view->QCTxt, qc);
    SetValue(view->TPTxt, tp);
    SetValue(view->CUTxt, cu);
    SetValue(view->PUTxt, pu);
    SetValue(view->BCTxt, bc);
    ShowRank(view->LCObj, view->LCRangTxt, LevelRank(lc));
    ShowRank(view->TWObj, view->TWRangTxt, WordRank(tw));
    ShowRank(view->BWObj, view->BWRangTxt, BonusWordRank(bw));
    ShowRank(view->QCObj, view->QCRangTxt, QuoteRank(qc));
    BiReport::Instance().ReportStatisticsPv(lc, static_cast<int>(tw), static_cast<int>(bw), qc, tp, cu, pu, bc);
}
