/*
 * Collects named values through chained calls and turns them into event parameters at the end.
 * Each public setter fixes one parameter name and passes through a private Add overload, which
 * wraps the value in one common optional variant. BuildParams only reads the entries, so it can be
 * called repeatedly.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/analysis/EventParameter.h"

namespace Tarnwick::Extension {

// The consent events' parameters, in the order they are added; an absent
// value is left out.
class AnalysisParamsBuilder {
public:
    AnalysisParamsBuilder& ConsentStatus(std::int64_t status) { return Add("consent_status", status); }
    AnalysisParamsBuilder& Update(const std::optional<std::string>& update) { return Add("update", update); }
    AnalysisParamsBuilder& TimeConsuming(std::int64_t seconds) { return Add("time_consuming", seconds); }
    AnalysisParamsBuilder& RetryCount(std::int64_t count) { return Add("retry_count", count); }
    AnalysisParamsBuilder& Error(const std::optional<std::string>& error) { return Add("error", error); }
    AnalysisParamsBuilder& LastConsent(std::int64_t consent) { return Add("last_consent", consent); }
    // Sent as text: a bare bool would convert to the number overload and go out as 1 or 0.
    AnalysisParamsBuilder& AttStatus(bool allowed) { return Add("att_status", std::string(allowed ? "true" : "false")); }
    AnalysisParamsBuilder& TcfPurposeStatus(const std::optional<std::string>& status) {
        return Add("purpose_status", status);
    }

    std::vector<Corvelle::Analysis::EventParameter> BuildParams() const {
        std::vector<Corvelle::Analysis::EventParameter> params;
        // A plain pair, not a structured binding: clang 14 cannot capture those.
        for (const auto& entry : _entries) {
            if (!entry.second) continue;
            // The visitor passes on the held type itself, so EventParameter must be constructible
            // from every alternative of Value.
            std::visit([&](const auto& v) { params.emplace_back(entry.first, v); }, *entry.second);
        }
        return params;
    }

private:
    using Value = std::variant<std::int64_t, double, std::string>;

    // A repeated name overwrites its entry in place: RetryCount(0), Error("x"), RetryCount(2)
    // gives retry_count 2 first, then error. An absent value overwrites too, so a later
    // Error(std::nullopt) removes the earlier text from the result.
    AnalysisParamsBuilder& Add(std::string name, std::optional<Value> value) {
        for (auto& entry : _entries) {
            if (entry.first == name) {
                entry.second = std::move(value);
                return *this;
            }
        }
        _entries.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    AnalysisParamsBuilder& Add(std::string name, const std::optional<std::string>& text) {
        // The explicit optional<Value> selects the overload above; passing text on as it is would
        // call this one again without end.
        return Add(std::move(name), text ? std::optional<Value>(*text) : std::nullopt);
    }
    AnalysisParamsBuilder& Add(std::string name, std::int64_t number) {
        return Add(std::move(name), std::optional<Value>(number));
    }
    AnalysisParamsBuilder& Add(std::string name, std::string text) {
        return Add(std::move(name), std::optional<Value>(std::move(text)));
    }

    std::vector<std::pair<std::string, std::optional<Value>>> _entries;
};

}  // namespace Tarnwick::Extension
