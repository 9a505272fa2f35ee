/*
 * Renders both report types as one line of text.
 */
#include "analytics/attribution/RevenueEvent.h"

#include "engine/core/Format.h"

namespace Corvelle::Analysis {

std::string RevenueEvent::ToString() const {
    // Labels are arguments too: even placeholders take labels, odd ones values, so a new field
    // needs a pair and the next two indexes.
    return engine::Format("{0}: {1}, {2}: {3},{4}: {5}, {6}: {7}", "EventToken", EventToken, "EventName", EventName,
                          "Value", Value, "Currency", Currency);
}

std::string Transaction::ToString() const {
    return engine::Format("{{TransactionId:{0},EventName:{1} EventToken:{2}, Revenue:{3}, Currency:{4}}}",
                          TransactionId, EventName, EventToken, Revenue, Currency);
}

}  // namespace Corvelle::Analysis
