#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "game/app/Singleton.h"

// One parameter of an analytics event.
using BiValue = std::variant<std::int64_t, double, bool, std::string>;
using BiParams = std::vector<std::pair<std::string, BiValue>>;

// The game's analytics reports. Until the analytics pipeline is linked in,
// every report goes out through OnEvent, where the pipeline (and tests)
// listen; the reports keep their names and parameters either way.
class BiReport : public Singleton<BiReport> {
public:
    engine::Event<const std::string&, const BiParams&> OnEvent;

    void SendEvent(const std::string& name, const BiParams& parameters = {});

    // `num` is negative for a spend.
    void ReportCoinChange(const std::string& scene, int num);
    void ReportQuoteCollect(int quote_id, const std::string& date);
    // The daily-task reward claim of task `which`.
    void ReportPurchaseClick(int which);
};
