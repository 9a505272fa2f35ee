/*
 * Hands the stored quotes to the list when the window shows, and leads back to the daily screen on
 * return.
 */
#include "game/features/UIQuoteView.h"

#include <memory>

#include "game/data/DataCenter.h"
#include "game/features/QuotesList.h"
#include "game/features/UIDailyView.h"
#include "game/services/BiReport.h"
#include "game/ui/window/UIManager.h"

void UIQuoteView::OnButtonClick(const std::string& buttonName) {
    if (buttonName != "btn_Return" || !Window()) return;
    // Keeps the window alive until its Close() has run, as opening the daily screen may release
    // it.
    auto self = Window()->shared_from_this();
    if (auto* ui = UI::UIManager::Instance()) ui->OpenWindow<UIDaily>();
    Window()->Close();
}

void UIQuoteView::UIQuote::OnVisible() {
    const auto& quotes = DataCenter::Instance().QuoteDatas;
    // Replaces the list's former content, so a repeated showing adds no duplicates; the stored
    // order is kept.
    if (auto* view = View(); view && view->QuotesList) view->QuotesList->QuoteDatas.assign(quotes.begin(), quotes.end());
    BiReport::Instance().ReportQuotesPv(static_cast<int>(quotes.size()));
}
