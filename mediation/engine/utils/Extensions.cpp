/*
 * Shared conversions for the mediation: optional text to bytes and back, values cut to the
 * analytics limit, JSON as plain text, and failures handed to the main thread for logging. No
 * state is kept here; absent input gives an absent or empty result instead of an exception.
 */
#include "mediation/engine/utils/Extensions.h"

#include <nlohmann/json.hpp>

#include "analytics/android/HttpUtils.h"
#include "core/threading/MainThreadContext.h"
#include "engine/core/Debug.h"
#include "engine/core/Number.h"
#include "engine/core/Utf8.h"
#include "mediation/engine/results/AdErrorClient.h"

namespace Tarnwick::Core {

bool Extensions::IsNullOrWhiteSpace(const std::optional<std::string>& s) { return !s || engine::Utf8::Trim(*s).empty(); }

std::optional<std::string> Extensions::GetNullableString(const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::uint8_t>> Extensions::GetNullableBytes(const std::optional<std::string>& s) {
    if (!s) return std::nullopt;
    return std::vector<std::uint8_t>(s->begin(), s->end());
}

std::optional<std::string> Extensions::ToAnalysisEventValue(const std::optional<std::string>& str) {
    if (!str) return std::nullopt;
    return Corvelle::Analysis::HttpUtils::SubMaxLength(*str, 100);
}

std::string Extensions::ToAnalyticsErrorMessage(const IAdErrorClient& errorClient) {
    std::string text = std::to_string(errorClient.GetCode()) + "_" + errorClient.GetMessage();
    // The pointer form of the cast gives null for another kind of error, which then keeps only its
    // first part.
    if (const auto* plugin = dynamic_cast<const AdErrorClient*>(&errorClient)) {
        auto code = plugin->GetMediatedNetworkCode();
        // Either detail is enough, and a missing code leaves its place empty: code 3, "No fill"
        // and only the mediated message "timeout" give "3_No fill/_timeout".
        if (code || !IsNullOrWhiteSpace(plugin->GetMediatedNetworkMessage())) {
            text += "/" + (code ? std::to_string(*code) : std::string()) + "_" + plugin->GetMediatedNetworkMessage();
        }
    }
    return Corvelle::Analysis::HttpUtils::SubMaxLength(text, 100);
}

std::string Extensions::JsonPlainText(const nlohmann::json& value) {
    if (value.is_null()) return {};
    // Taken out directly because dump() would add quotes and escapes.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return engine::ToString(value.get<bool>());
    // Unsigned numbers count as integers here too, so large ones keep every digit instead of
    // passing through a double.
    if (value.is_number_integer()) return value.dump();
    if (value.is_number_float()) return engine::ToString(value.get<double>());
    return value.dump();
}

void Extensions::LogOnMainThread(std::exception_ptr failure) {
    if (!failure) return;
    try {
        // The lambda holds its own exception_ptr, which keeps the exception alive until the main
        // thread gets to it.
        Plinthar::GameServices::MainThreadContext::Post([failure] { engine::Debug::LogException(failure); });
    } catch (...) {
        // No main thread recorded (a bare test): log it here.
        engine::Debug::LogException(failure);
    }
}

void Extensions::InjectIndex(std::vector<PlatformMedium>& indices) {
    // Earlier values are overwritten, so after a reorder or removal another call is needed to
    // match the positions again.
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i].Index = static_cast<int>(i);
}

}  // namespace Tarnwick::Core
