/*
 * Turns log calls into lines on one shared sink, dropping them while the log is hidden and masking
 * registered ids just before output. The level methods go through Write; the ad-event trace is
 * built by DoText and sent by Do at info level. Both paths end in MaskIdentifiers, which reads the
 * process-wide id list that MaskIdentifier fills and Reset empties. An id is therefore masked only
 * in lines written after it was registered.
 */
#include "mediation/engine/log/L.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "analytics/AnalysisSetting.h"
#include "core/io/Log.h"
#include "core/io/LogAdapters.h"
#include "mediation/engine/config/MediationController.h"
#include "mediation/engine/core/Mediation.h"

namespace Tarnwick::Core {
namespace {

struct Identifiers {
    std::mutex mutex;
    std::vector<std::string> values;  // longest first, so a longer id is masked whole
};

// Built on the first call, which C++ makes thread-safe, so no start-up order has to be kept.
Identifiers& Ids() {
    static Identifiers ids;
    return ids;
}

// Takes the level as a member pointer, so one body holds the check and the masking for all four
// levels. Checking first spares hidden lines the scan.
void Write(void (Plinthar::IO::ILogger::*write)(const std::string&, const std::string&), const char* tag,
           const std::string& msg) {
    if (!L::ShowLog()) return;
    (L::Logger().*write)(tag, L::MaskIdentifiers(msg));
}

}  // namespace

Plinthar::IO::ILogger& L::Logger() {
    // The Android log sink of the native client factory: the one sink it
    // builds for this base tag and separator.
    static const std::shared_ptr<Plinthar::IO::ILogger> logger =
        Plinthar::IO::Log::Builder([] {
            return std::vector<std::shared_ptr<Plinthar::IO::ILogAdapter>>{
                std::make_shared<Plinthar::IO::LogCatAdapter2>(BaseTag, Separator)};
        }).BuildLogger();
    return *logger;
}

bool L::ShowLog() { return Mediation::IsShowLog(); }

void L::D(const std::string& msg) { Write(&Plinthar::IO::ILogger::D, Tag2, msg); }
void L::I(const std::string& msg) { Write(&Plinthar::IO::ILogger::I, Tag2, msg); }
void L::W(const std::string& msg) { Write(&Plinthar::IO::ILogger::W, Tag2, msg); }
void L::E(const std::string& msg) { Write(&Plinthar::IO::ILogger::E, TAG_E, msg); }

std::string L::DoText(const std::string& action, const std::string& behavior, const Api::RequestParameter* reqParam,
                      const Api::AdParameter* adParam, double value, const Tarnwick::Api::AdValue* adValue,
                      const IAdErrorClient* errorClient) {
    if (!reqParam) return action + ": ==> " + behavior + " request param is null.";
    std::string line = engine::Format("{0}: ==> {1} # {{ Id={2}, PlacementId={3}, AdFormat={4}", action, behavior,
                                      reqParam->RequestKey, reqParam->PlacementId,
                                      Tarnwick::Api::ToString(reqParam->AdFormat));
    // LoadMethod appears only when the controller differs from a default-built one.
    if (!(reqParam->Controller == MediationController{})) {
        line += engine::Format(", LoadMethod={0}", reqParam->Controller.concurrent);
    }
    if (adParam) {
        line += engine::Format(", Step={0}, Platform={1}, ", adParam->AdStep, Tarnwick::Api::ToString(adParam->Platform()));
        line += "SdkAppId=" + adParam->SdkAppID() + ", SdkUnitId=" + adParam->SdkUnitId() +
                ", ReqSdkUnitId=" + adParam->ReqSdkUnitId;
        // Written as !(value > 0), the test also catches NaN. With value 0 and a unit of eCPM 2.5
        // the line shows 2.5; without a unit the 0 stays.
        if (!(value > 0)) value = adParam->ECpm();
    }
    line += engine::Format(", Value={0}", value);
    if (adValue) line += engine::Format(", AdValue=[{0}]", adValue->ToString());
    if (errorClient) line += engine::Format(", Error=[{0}]", errorClient->ToString());
    return line + ". }";
}

void L::Do(const std::string& action, const std::string& behavior, const Api::RequestParameter* reqParam,
           const Api::AdParameter* adParam, double value, const Tarnwick::Api::AdValue* adValue,
           const IAdErrorClient* errorClient) {
    if (!ShowLog()) return;
    // DoText does not mask. Masking the finished text here also covers ids inside the ad value or
    // the error.
    Logger().I(Tag, MaskIdentifiers(DoText(action, behavior, reqParam, adParam, value, adValue, errorClient)));
}

void L::MaskIdentifier(const std::string& identifier) {
    // The length test also keeps out an empty id, which find would match at every position in
    // MaskIdentifiers.
    if (identifier.size() < 4) return;
    auto& ids = Ids();
    std::lock_guard lock(ids.mutex);
    if (std::find(ids.values.begin(), ids.values.end(), identifier) != ids.values.end()) return;
    ids.values.push_back(identifier);
    // If "abcdef" were replaced before "abcdef99", the longer id would no longer be found in the
    // text.
    std::stable_sort(ids.values.begin(), ids.values.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

std::string L::MaskIdentifiers(std::string text) {
    auto& ids = Ids();
    std::lock_guard lock(ids.mutex);
    for (const auto& id : ids.values) {
        const std::string masked = Corvelle::Analysis::AppsFlyerSetting::Mask(id);
        // The search resumes behind the inserted mask, so a mask that still contains the id cannot
        // loop forever.
        for (auto at = text.find(id); at != std::string::npos; at = text.find(id, at + masked.size())) {
            text.replace(at, id.size(), masked);
        }
    }
    return text;
}

void L::Reset() {
    auto& ids = Ids();
    std::lock_guard lock(ids.mutex);
    ids.values.clear();
}

}  // namespace Tarnwick::Core
