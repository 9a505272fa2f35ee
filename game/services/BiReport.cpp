#include "game/services/BiReport.h"

void BiReport::SendEvent(const std::string& name, const BiParams& parameters) { OnEvent.Invoke(name, parameters); }

void BiReport::ReportCoinChange(const std::string& scene, int num) {
    SendEvent("coin_change", {{"scene", scene}, {"num", std::int64_t{num}}});
}

void BiReport::ReportQuoteCollect(int quote_id, const std::string& date) {
    SendEvent("quote_collect", {{"quote_id", std::int64_t{quote_id}}, {"date", date}});
}

void BiReport::ReportPurchaseClick(int which) {
    SendEvent("daily_tasks_reward_get", {{"which", std::int64_t{which}}});
}
