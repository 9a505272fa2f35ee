/*
 * Receives the Play install referrer from the Android plugin and turns it into analytics events
 * and, where possible, a campaign name. onSuccess moves the work to the main thread and picks a
 * path: a referrer that starts with the click-id prefix goes to CaseGclid, the rest to CaseUtm.
 * CaseUtm only reports the text, while CaseGclid marks the player as a campaign user and asks a
 * configured server about the click. ProcessGclidResult reads the answer, sends events and offers
 * campaign names to CampaignExtensions::Return. The alive flag is checked after each hop or wait.
 */
#include "analytics/attribution/FirebaseReferrerCallback.h"

#include <charconv>
#include <chrono>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "analytics/PlatformLoggers.h"
#include "analytics/android/HttpUtils.h"
#include "core/analysis/IAnalysis.h"
#include "core/runtime/GameContext.h"
#include "core/threading/MainThreadContext.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Format.h"
#include "engine/core/PercentEncoding.h"
#include "engine/net/WebRequest.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/ReferrerClasses.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogLevel;

namespace {

void Send(const std::string& name, const std::vector<EventParameter>& parameters) {
    auto* analysis = Plinthar::GameServices::GameContext::Resolve<IAnalysis>();
    AnalysisExtension::SendEvent(analysis, name, parameters);
}

// "scheme://authority" of the conversion endpoint, when one is configured.
std::optional<std::string> ConversionHost() {
    auto path = std::filesystem::path(engine::AppInfo::PersistentDataPath()) / "ServiceEndpoints.json";
    std::error_code ec;
    // The overload with an error code does not throw for a failed lookup, which matters because
    // this call stands outside the try block.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    try {
        auto json = engine::ReadJsonFile(path);
        auto it = json.find("ConversionHost");
        if (it == json.end() || !it->is_string() || it->get<std::string>().empty()) return std::nullopt;
        auto host = it->get<std::string>();
        while (!host.empty() && host.back() == '/') host.pop_back();
        return host;
    } catch (const std::exception& e) {
        // A broken file is logged and treated like a missing one, so CaseGclid skips the lookup
        // instead of failing.
        engine::Debug::LogError(std::string(e.what()) + "; read as no endpoints");
        return std::nullopt;
    }
}

// The click id in logs: its first two and last two characters.
std::string Mask(const std::string& id) {
    // With four characters or fewer, showing two at each end would reveal the whole id, so all are
    // starred. "abcdef" becomes "ab**ef".
    if (id.size() <= 4) return std::string(id.size(), '*');
    return id.substr(0, 2) + std::string(id.size() - 4, '*') + id.substr(id.size() - 2);
}

std::string StatusName(long code) {
    switch (code) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "NoContent";
        case 400: return "BadRequest";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "NotFound";
        case 500: return "InternalServerError";
        case 502: return "BadGateway";
        case 503: return "ServiceUnavailable";
    }
    // Codes without a name here are logged as digits, so 302 gives "302".
    return std::to_string(code);
}

// Absent for a missing key as well as for a value that is not a string, so callers need no type
// check of their own.
std::optional<std::string> Text(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::int64_t Integer(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    // A missing or non-numeric value counts as 0; a number sent as text, such as "200" in quotes,
    // is therefore 0 as well.
    return it != o.end() && it->is_number() ? it->get<std::int64_t>() : 0;
}

// Joins an array with bars. An element that is not a string leaves its place empty: ["a",3,"b"]
// gives "a||b". An empty array gives an empty text, not an absent one.
std::optional<std::string> Joined(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_array()) return std::nullopt;
    std::string out;
    bool first = true;
    for (auto& e : *it) {
        if (!first) out += "|";
        first = false;
        if (e.is_string()) out += e.get<std::string>();
    }
    return out;
}

}  // namespace

FirebaseReferrerCallback::FirebaseReferrerCallback() : AndroidJavaProxy(platform::android::ReferrerClasses::CallBack) {
    Method("onSuccess", [this](std::optional<std::string> referrer) { onSuccess(std::move(referrer)); });
    auto alive = alive_;
    Method("onError", [alive](std::string errorMessage) {
        // Carries only the flag and the message, so a late error can be dropped without touching
        // this object.
        Plinthar::GameServices::MainThreadContext::Post([alive, errorMessage] {
            if (*alive) engine::Debug::LogError("ANDROID_CALLBACK : Error   : " + errorMessage);
        });
    });
}

// The flag is a plain bool that the posted work reads on the main thread, so destruction belongs
// on that thread too.
FirebaseReferrerCallback::~FirebaseReferrerCallback() { *alive_ = false; }

void FirebaseReferrerCallback::Log(const std::string& msg, LogLevel level) {
    PlatformLoggers::Firebase()->Log("|[Attribution-Campaign]:install referrer gclid info => " + msg, level);
}

// The plugin's thread: everything else happens on the main thread.
void FirebaseReferrerCallback::onSuccess(std::optional<std::string> referrer) {
    auto alive = alive_;
    Plinthar::GameServices::MainThreadContext::Post([this, alive, referrer] {
        if (!*alive) return;
        // A test for "starts with": rfind from position 0 can match only at the start. An absent
        // referrer goes to CaseUtm, which returns at once.
        if (referrer && referrer->rfind(GCLID_PREFIX, 0) == 0) {
            CaseGclid(*referrer).Forget();
        } else {
            CaseUtm(referrer).Forget();
        }
    });
}

engine::Task<> FirebaseReferrerCallback::CaseUtm(std::optional<std::string> referrer) {
    if (!referrer || referrer->empty()) co_return;
    auto query = HttpUtils::ParseQueryImpl(*referrer);
    std::vector<EventParameter> utm;
    for (const char* key : {"utm_source", "utm_medium", "utm_campaign", "utm_term"}) {
        std::optional<std::string> value;
        for (auto& [k, v] : query) {
            // A key that occurs twice has its values joined with a comma, as in "a,b".
            if (k == key) value = value ? *value + "," + v : v;
        }
        auto cut = HttpUtils::SubMaxLength(value.value_or(""), 100);
        // Empty values are left out, and without any of the four keys the first event is not sent
        // at all.
        if (!cut.empty()) utm.emplace_back(key, cut);
    }
    if (!utm.empty()) Send("lib_google_install_referrer", utm);
    std::vector<EventParameter> pieces;
    std::string rest = *referrer;
    // Sends the raw referrer in numbered pieces, so nothing is lost to the length limit: 250 plain
    // characters become referrer_0 and referrer_1 with 100 each and referrer_2 with 50. The loop
    // ends only if each piece is a non-empty prefix of rest.
    for (int i = 0; !rest.empty(); ++i) {
        auto piece = HttpUtils::SubMaxLength(rest, 100);
        rest.erase(0, piece.size());
        pieces.emplace_back(engine::Format("referrer_{0}", i), piece);
    }
    Send("analysis_referrer", pieces);
}

std::string FirebaseReferrerCallback::RequestText(const std::string& path, double timestamp, const std::string& clickId,
                                                  const std::string& pkg) {
    char buffer[64];
    // The shortest form of a double fits easily in 64 characters, so the error result is not
    // checked. No terminating zero is written, which is why the string is built from both ends.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, timestamp).ptr;  // shortest round-trip form
    return path + "&app_event_type=first_open" + "&timestamp=" + std::string(buffer, end) + "&eea=0" +
           "&market_referrer_gclid=" + engine::PercentEncode(clickId) + "&pkg=" + engine::PercentEncode(pkg);
}

engine::Task<> FirebaseReferrerCallback::CaseGclid(std::string referrer) {
    auto alive = alive_;
    // Keeps the text up to the first ampersand, or all of it when there is none. The caller has
    // checked the prefix, so cutting it off below stays in range. A prefix followed by
    // "abcdef12&x=1" gives the id "abcdef12", logged as "ab****12".
    auto first = referrer.substr(0, referrer.find('&'));
    auto clickId = first.substr(std::string(GCLID_PREFIX).size());
    auto clickText = GCLID_PREFIX + clickId;
    Log("get campaign from referrer =>" + (clickId.empty() ? std::string("NULL") : GCLID_PREFIX + Mask(clickId)),
        LogLevel::Debug);
    // Done before the host check, so the player is marked even where no lookup can take place.
    AttributionStorage::RecordCampaignUserFlag(AttributionPlatform::Firebase, clickText);

    auto host = ConversionHost();
    if (!host) {
        Log("No conversion host is configured: the click is not looked up.", LogLevel::Info);
        co_return;
    }
    try {
        using platform::android::AndroidJavaClass;
        AndroidJavaClass helper(platform::android::ReferrerClasses::ConversionHelper);
        auto path = helper.CallStatic<std::string>("getPath");
        auto userAgent = helper.CallStatic<std::string>("getUserAgent");
        using namespace std::chrono;
        double seconds = duration<double>(system_clock::now().time_since_epoch()).count();
        auto text = RequestText(path, seconds, clickId, engine::AppInfo::Identifier());
        auto url = *host + "/mcc" + text;
        // The same request with the id masked and the same timestamp; only this form is logged,
        // never url.
        auto masked = *host + "/mcc" + RequestText(path, seconds, Mask(clickId), engine::AppInfo::Identifier());
        Log("url = " + masked, LogLevel::Debug);
        engine::WebHeaders headers;
        headers.emplace_back(std::string("User-Agent"), userAgent);
        auto request = engine::WebRequest::PostAsync(url, std::string(), headers);
        auto response = co_await request;
        // The object may have been destroyed during the wait; Log and the campaign delegate need
        // it alive.
        if (!*alive) co_return;
        Log(engine::Format("Firebase Campaign Request: \n{0}", "POST " + masked + "\nUser-Agent: " + userAgent),
            LogLevel::Debug);
        // Only transport and data errors throw. An answer with an HTTP error status still goes to
        // ProcessGclidResult, which drops a body without a non-zero code.
        if (response.Result == engine::WebResult::ConnectionError ||
            response.Result == engine::WebResult::DataProcessingError) {
            throw std::runtime_error(response.Error);
        }
        Log(engine::Format("StatusCode={0}, Body={1}", StatusName(response.ResponseCode), response.Text),
            LogLevel::Debug);
        ProcessGclidResult(response.Text);
    } catch (const std::exception& e) {
        // The await itself can throw after the object is gone, so the flag is checked here as
        // well.
        if (*alive) Log(std::string(e.what()) + "\n", LogLevel::Error);
    }
}

// The answer is JSON within JSON: the outer object has a non-zero numeric "code" and a "data"
// string that is parsed again, as in {"code":1,"data":"{...}"}. Anything of another shape is
// dropped without an event, and a parse error is logged.
void FirebaseReferrerCallback::ProcessGclidResult(const std::string& data) {
    nlohmann::json response;
    nlohmann::json result;
    try {
        response = engine::ParseJson(data);
        if (!response.is_object()) return;
        if (Integer(response, "code") == 0) return;
        auto inner = Text(response, "data");
        if (!inner) return;
        result = engine::ParseJson(*inner);
        if (!result.is_object()) return;
    } catch (const std::exception& e) {
        Log(std::string(e.what()) + "\n", LogLevel::Error);
        return;
    }
    auto events = result.find("ad_events");
    if (events != result.end() && events->is_array() && !events->empty()) {
        // Sends one event for each object in the list. Several can carry a campaign name, but
        // Return accepts only the first usable one, and none if a Firebase campaign is already
        // stored.
        for (auto& e : *events) {
            if (!e.is_object()) continue;
            // An absent text stays absent in the event, whereas a missing number goes out as 0.
            auto cut = [&](const char* key) -> std::optional<std::string> {
                auto text = Text(e, key);
                if (!text) return std::nullopt;
                return HttpUtils::SubMaxLength(*text, 100);
            };
            double timestamp = e.contains("timestamp") && e["timestamp"].is_number() ? e["timestamp"].get<double>() : 0;
            Send("lib_google_deeplink_server",
                 {{"ad_event_id", cut("ad_event_id")},
                  {"conversion_metric", cut("conversion_metric")},
                  {"timestamp", timestamp},
                  {"campaign_type", cut("campaign_type")},
                  {"campaign_id", Integer(e, "campaign_id")},
                  {"campaign_name", cut("campaign_name")},
                  {"ad_type", cut("ad_type")},
                  {"external_customer_id", Integer(e, "external_customer_id")},
                  {"location", Integer(e, "location")},
                  {"network_type", cut("network_type")},
                  {"network_subtype", cut("network_subtype")},
                  {"video_id", cut("video_id")},
                  {"keyword", cut("keyword")},
                  {"match_type", cut("match_type")},
                  {"placement", cut("placement")},
                  {"ad_group_id", Integer(e, "ad_group_id")},
                  {"ad_group_name", cut("ad_group_name")},
                  {"creative_id", cut("creative_id")}});
            // Without a subscriber Return is not called, so the name is not stored either. With
            // one, it gets the full name rather than the cut copy in the event.
            if (!_campaignDelegate.Empty()) {
                CampaignExtensions::Return([this](const CampaignObj& obj) { _campaignDelegate.Invoke(obj); },
                                           AttributionPlatform::Firebase, Text(e, "campaign_name"));
            }
        }
        return;
    }
    // Reached when "ad_events" is missing, empty or not an array. The event goes out even with no
    // parameters, so such an answer still shows up in analytics.
    std::vector<EventParameter> parameters;
    if (auto errors = Joined(result, "errors")) parameters.emplace_back("errors", *errors);
    if (auto warnings = Joined(result, "warnings")) parameters.emplace_back("warnings", *warnings);
    Send("lib_google_deeplink_server", parameters);
}

}  // namespace Corvelle::Analysis
