/*
 * Turns a parameter's optional value into a type name, a text and an SDK parameter, with an absent
 * value giving None, empty text and null in turn.
 */
#include "core/analysis/EventParameter.h"

#include "engine/core/Format.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace Corvelle::Analysis {

std::string EventParameter::TypeName() const {
    if (!value_) return "None";
    // The cases follow the order of the alternatives in Value; reordering those means changing
    // these.
    switch (value_->index()) {
        case 0: return "Int64";
        case 1: return "Double";
        default: return "String";
    }
}

std::string EventParameter::ValueText() const {
    if (!value_) return {};
    if (auto* i = std::get_if<std::int64_t>(&*value_)) return engine::ToString(*i);
    if (auto* d = std::get_if<double>(&*value_)) return engine::ToString(*d);
    return std::get<std::string>(*value_);
}

std::string EventParameter::ToString() const { return engine::Format("{0}({1}): {2}", key_, TypeName(), ValueText()); }

platform::sdk::AnalyticsParameter EventParameter::ToFirebaseParameter() const {
    platform::sdk::AnalyticsParameter out{key_, std::string("null")};
    // The visit assigns the value in its own type, so a number is not turned into text first.
    if (value_) std::visit([&](const auto& v) { out.value = v; }, *value_);
    return out;
}

}  // namespace Corvelle::Analysis
