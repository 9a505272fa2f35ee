/*
 * Turns the latency text that comes with an AppLovin fill or failure into event parameter lists.
 * OnInstantUpdate has to come first: it notes the platform and files the request's details under
 * the unit id, and a unit with no such entry reports nothing. The two outcome callbacks pull out
 * the text, and Send looks up the entry, has TransformLatencyEvent build the lists and passes them
 * to the handler in one call.
 */
#include "mediation/engine/sampling/LoadLatencyEventHelper.h"

#include <exception>
#include <set>
#include <stdexcept>

#include <unicode/uchar.h>

#include <nlohmann/json.hpp>

#include "analytics/android/HttpUtils.h"
#include "engine/core/Format.h"
#include "engine/core/Utf8.h"
#include "mediation/api/ads/RevenuePluginAd.h"
#include "mediation/engine/results/AdErrorClient.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/utils/Extensions.h"

namespace Tarnwick::Core {
namespace {

// Counts network entries only; the three closing parameters come on top, so a full list holds 19.
constexpr std::size_t kEntriesPerEvent = 16;

// One set for the whole process: an id sent through one helper is held back in the others too.
std::set<std::string>& IdsAlreadySent() {
    static std::set<std::string> ids;
    return ids;
}

// A regular expression's word character: a letter, a mark, a digit or a
// connector such as "_".
bool IsWordCharacter(char32_t c) {
    switch (u_charType(static_cast<UChar32>(c))) {
        case U_UPPERCASE_LETTER:
        case U_LOWERCASE_LETTER:
        case U_TITLECASE_LETTER:
        case U_MODIFIER_LETTER:
        case U_OTHER_LETTER:
        case U_NON_SPACING_MARK:
        case U_DECIMAL_DIGIT_NUMBER:
        case U_CONNECTOR_PUNCTUATION: return true;
        default: return false;
    }
}

// The network's name as a parameter key: word characters only, starting
// with a letter, at most 36 characters.
std::string KeyName(const std::string& networkName) {
    if (engine::Utf8::Trim(networkName).empty()) return "empty";
    std::u32string kept;
    for (char32_t c : engine::Utf8::Decode(networkName)) {
        if (IsWordCharacter(c)) kept.push_back(c);
    }
    // Tested after the filtering, so the first kept character decides: "9 Net-work" becomes
    // "9Network" and then "a9Network", and a name of punctuation alone becomes "a".
    if (kept.empty() || !u_isalpha(static_cast<UChar32>(kept.front()))) kept.insert(kept.begin(), U'a');
    // Cutting last makes the added "a" count towards the 36; the index that TransformLatencyEvent
    // appends does not.
    return Corvelle::Analysis::HttpUtils::SubMaxLength(engine::Utf8::Encode(kept), 36);
}

// The text of a key every entry must carry.
std::string Required(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    // Passes through TransformLatencyEvent and is caught in Send. Other callers of
    // TransformLatencyEvent must expect it, although malformed JSON gives them only nullopt.
    if (it == entry.end()) throw std::out_of_range(std::string("The given key '") + key + "' was not present.");
    return Extensions::JsonPlainText(*it);
}

}  // namespace

void LoadLatencyEventHelper::OnInstantUpdate(const Api::RequestParameter& reqParam, const Api::AdParameter& adParam) {
    // The request id the ads log forms for this request and unit.
    LoadLatencyInfo info{adParam.ReqSdkUnitId, reqParam.AdFormat, adParam.Platform(),
                         engine::Format("{0}_{1}", reqParam.RequestKey, adParam.AdStep)};
    _platform = info.Platform;
    // A later request for the same unit replaces the entry, so an outcome is reported under the
    // newest request id.
    if (_platform == Tarnwick::Api::Platform::Applovin) _unitIdToRequestIdDict[adParam.ReqSdkUnitId] = info;
}

void LoadLatencyEventHelper::OnAdLoaded(const std::string& unitId, const PluginAdPtr& pluginAd) {
    if (_platform != Tarnwick::Api::Platform::Applovin || !pluginAd) return;
    // Compares the exact type, so a class derived from RevenuePluginAd is turned away as well; the
    // static_cast below relies on this test.
    if (typeid(*pluginAd) != typeid(RevenuePluginAd)) return;
    auto it = _unitIdToRequestIdDict.find(unitId);
    if (it == _unitIdToRequestIdDict.end()) return;
    const auto& revenueAd = static_cast<const RevenuePluginAd&>(*pluginAd);
    // Banners skip the check on ids and report each load.
    if (it->second.AdFormat != Tarnwick::Api::AdFormat::Banner) {
        // The id is recorded before Send runs, so a text that cannot be used is not tried again
        // for the same ad.
        if (!IdsAlreadySent().insert(revenueAd.Id().value_or("")).second) return;
    }
    Send(unitId, revenueAd.GetLoadLatency());
}

void LoadLatencyEventHelper::OnAdFailedToLoad(const std::string& unitId, const IAdErrorClient& errorClient) {
    if (_platform != Tarnwick::Api::Platform::Applovin) return;
    // Another kind of error carries no latency text; the optional then stays empty and Send
    // returns at once.
    const auto* plugin = dynamic_cast<const AdErrorClient*>(&errorClient);
    std::optional<std::string> latency;
    if (plugin && !plugin->GetLoadLatency().empty()) latency = plugin->GetLoadLatency();
    Send(unitId, latency);
}

void LoadLatencyEventHelper::Send(const std::string& unitId, const std::optional<std::string>& loadLatency) {
    if (!loadLatency) return;
    auto it = _unitIdToRequestIdDict.find(unitId);
    if (it == _unitIdToRequestIdDict.end() || !_loadLatencyEventHandler) return;
    try {
        auto lists = TransformLatencyEvent(it->second, loadLatency);
        // No value means unusable text and is logged, while an empty list, from "[]", is valid and
        // passes silently.
        if (!lists) {
            L::W("LoadLatency => not a JSON array of objects, nothing sent for " + unitId);
            return;
        }
        if (!lists->empty()) _loadLatencyEventHandler->SendLatencyEvent(*lists);
    } catch (const std::exception& e) {
        // One bad entry spoils the whole text; the ad's flow goes on.
        L::W("LoadLatency => " + std::string(e.what()) + ", nothing sent for " + unitId);
    }
}

std::optional<std::vector<EventParameterList>> LoadLatencyEventHelper::TransformLatencyEvent(
    const LoadLatencyInfo& info, const std::optional<std::string>& loadLatencyStr) {
    if (info.Platform != Tarnwick::Api::Platform::Applovin || !loadLatencyStr) return std::nullopt;
    nlohmann::json entries;
    try {
        entries = nlohmann::json::parse(*loadLatencyStr);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    if (!entries.is_array()) return std::nullopt;
    // Checked for the whole array before any entry is read, so a stray number among the objects
    // gives nullopt and not the exception from Required.
    for (const auto& entry : entries) {
        if (!entry.is_object()) return std::nullopt;
    }
    std::vector<EventParameterList> lists;
    EventParameterList current;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const auto& entry = entries[index];
        const auto name = KeyName(Required(entry, "network_name"));
        const auto placement = Corvelle::Analysis::HttpUtils::SubMaxLength(Required(entry, "placement_id"), 80);
        const auto latency = Required(entry, "latency");
        const auto status = Required(entry, "load_status");
        // The index runs through the whole text and does not restart with each list, so two
        // entries of one network get different keys, such as "Foo_0" and "Foo_17".
        current.emplace_back(engine::Format("{0}_{1}", name, index),
                             engine::Format("{0}|{1}|{2}", placement, latency, status));
        // Closes a list after each 16th entry and after the last. 20 entries give lists of 16 and
        // 4, which become 19 and 7 parameters; 32 give exactly two lists, because both tests share
        // one condition.
        if ((index + 1) % kEntriesPerEvent == 0 || index + 1 == entries.size()) {
            current.emplace_back("sdk_unit_id", info.UnitId);
            current.emplace_back("request_id", info.RequestId);
            current.emplace_back("ad_format", static_cast<std::int64_t>(info.AdFormat));
            lists.push_back(std::move(current));
            // A moved-from vector is valid but its content is unspecified, so it is cleared before
            // the next list begins.
            current.clear();
        }
    }
    return lists;
}

// Lets ads already reported be reported again, for all helpers; the details filed by unit id are
// kept.
void LoadLatencyEventHelper::Reset() { IdsAlreadySent().clear(); }

}  // namespace Tarnwick::Core
