/*
 * Fetches the mediation configuration from the server, checks it and keeps the last good text in a
 * cache file. A refresh downloads first, then validates and writes on a pool thread, and returns
 * the parsed data. Reading the cache also runs on the pool and shares a process-wide lock with the
 * writer. Atomic fields hold the refresh flag, the last success time and the timeout, and
 * ShouldRefresh decides from the first two.
 */
#include "mediation/engine/config/MediationConfigManager.h"

#include <filesystem>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/File.h"
#include "engine/core/Format.h"
#include "engine/net/WebRequest.h"
#include "engine/tasks/ThreadPool.h"
#include "mediation/bridge/analytics/AnalysisModule.h"
#include "mediation/engine/config/MediationParameter.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/utils/Extensions.h"
#include "mediation/engine/utils/GameTime.h"
#include "mediation/engine/utils/LanguageUtil.h"

namespace Tarnwick::Core {
namespace {

// Built on first use, which the language makes thread-safe; readers share it and the writer takes
// it alone.
std::shared_mutex& CacheLock() {
    static std::shared_mutex lock;
    return lock;
}

// Each placement names a known format and each unit its network and unit id.
bool ControllersWellFormed(const nlohmann::json& data) {
    const auto controllers = data.find("controller");
    if (controllers == data.end() || !controllers->is_array()) return false;
    for (const auto& controller : *controllers) {
        if (!controller.is_object()) return false;
        const auto style = controller.find("ad_style");
        if (style == controller.end() || !style->is_string()) return false;
        const auto format = style->get<std::string>();
        // The style must be text: the JSON string "2" passes, the number 2 was already refused
        // above.
        if (format != "1" && format != "2" && format != "3") return false;
        const auto mediums = controller.find("ad");
        // A placement without an "ad" list is accepted, but one whose "ad" is not an array fails
        // the whole configuration.
        if (mediums == controller.end()) continue;
        if (!mediums->is_array()) return false;
        for (const auto& medium : *mediums) {
            if (!medium.is_object()) return false;
            const auto platform = medium.find("platform_id");
            const auto unit = medium.find("placement_id");
            if (platform == medium.end() || !platform->is_number_integer()) return false;
            if (unit == medium.end() || !unit->is_string()) return false;
        }
    }
    return true;
}

std::optional<ResponseData> ReadCache(const std::string& path) {
    std::shared_lock lock(CacheLock());
    // With the error code, a failed existence check counts as no file instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    const auto text = engine::File::ReadAllText(path);
    try {
        auto response = Response::Parse(text);
        if (!response) return std::nullopt;
        return response->data;
    } catch (const std::exception& e) {
        L::W(std::string("The cached configuration does not read: ") + e.what());
        Extension::Analytics::AnalysisModule::SendEvent(
            "lib_ad_cached_config_parse_fail",
            {{"content", Extensions::ToAnalysisEventValue(text).value_or("")},
             {"err", Extensions::ToAnalysisEventValue(std::string(e.what())).value_or("")}});
        // The error is passed on after reporting; GetCachedConfig turns it into an empty result.
        throw;
    }
}

void WriteCache(const std::string& path, const std::string& text) {
    std::unique_lock lock(CacheLock());
    engine::File::WriteAtomic(path, text);
}

}  // namespace

engine::Task<std::optional<ResponseData>> MediationConfigManager::GetCachedConfig() {
    const std::string path = Mediation::CacheFilePath();
    std::optional<ResponseData> data;
    try {
        // The job is made before the wait: GCC 12 frees a lambda temporary
        // of an awaited expression twice.
        auto job = engine::ThreadPool::Instance().Run([path] { return ReadCache(path); });
        data = co_await job.GetTask();
    } catch (const std::exception&) {
        // A cache that cannot be read counts as none.
    }
    co_return data;
}

// Throws with a distinct message for empty text, unparsable text, a server error and unusable
// data. It runs before the cache is written, so a refused response leaves the old file untouched.
ResponseData MediationConfigManager::CheckResponse(const std::string& text, const std::string& appId) {
    if (text.empty()) throw std::runtime_error("Response content is null");
    nlohmann::json json;
    std::optional<Response> response;
    try {
        // The plain JSON tree is kept beside the typed response because the structure check works
        // on raw fields.
        json = nlohmann::json::parse(text);
        response = Response::Parse(text);
    } catch (const std::exception&) {
        throw std::runtime_error("Response parse failed!");
    }
    if (!response) throw std::runtime_error("Response parse failed!");
    // The status comes before the data checks, so a server error is reported with its number and
    // not as invalid data.
    if (response->status != "ok") throw std::runtime_error(engine::Format("Error happened!errno:{0}", response->errno_));
    // Only a whole configuration of this app may replace the last good one.
    const auto data = json.find("data");
    if (!response->data || data == json.end() || !data->is_object() || response->data->app_id != appId ||
        !ControllersWellFormed(*data)) {
        throw std::runtime_error("Response data invalid!");
    }
    return *response->data;
}

// Downloads whenever called, whatever the interval says; that limit lives in ShouldRefresh.
// Failures caught here end as a std::runtime_error carrying the original message.
engine::Task<std::optional<ResponseData>> MediationConfigManager::RefreshControllerFromServer() {
    _refreshing.store(true);
    const std::string appId = Mediation::Instance().AppId();
    const std::string path = Mediation::CacheFilePath();
    std::optional<ResponseData> result;
    std::string failure;
    try {
        const auto host = DomainDistribution::DistributeDomain();
        if (!host) {
            // Nothing leaves the machine without a configured server.
            L::I("Mediation配置服务器未设置(MediationConfigHost), 不下载配置");
            throw std::runtime_error("No configuration host is set (MediationConfigHost)");
        }
        const MediationParameter parameter(appId, LanguageUtil::GetLanguageCode());
        const std::string address = *host + "/Api/getConfigList?";
        // The log gets the parameters in their own log form, while the request below uses the full
        // ones.
        L::D(engine::Format("开始刷新Mediation本地配置-MediationURL: {0}", address + parameter.ToLogParameters()));
        const auto response = co_await engine::WebRequest::GetAsync(address + parameter.ToGetParameters(), {}, TimeoutMs());
        if (!response.Success) throw std::runtime_error("Download failed: " + response.Error);
        const auto text = response.Text;
        // The job owns copies of its inputs and does the parsing and file work off the calling
        // thread. If the write fails, the refresh fails too, even though the data was valid.
        auto job = engine::ThreadPool::Instance().Run([text, appId, path] {
            auto data = CheckResponse(text, appId);
            WriteCache(path, text);
            return data;
        });
        result = co_await job.GetTask();
        L::D("成功刷新Mediation默认配置：" + path);
        // Stamped only after the check and the write succeed, so a failed attempt does not restart
        // the interval.
        _lastRefreshTime.store(GameTime::GetTimestamps());
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // Cleared before the failure is thrown, so a failed download does not block later refreshes.
    _refreshing.store(false);
    if (!failure.empty()) {
        L::D(engine::Format("刷新Mediation默认配置失败，原因如下：{0}", failure));
        throw std::runtime_error(failure);
    }
    co_return result;
}

bool MediationConfigManager::ShouldRefresh() {
    if (_refreshing.load()) return false;
    // The comparison is strict: a gap of exactly IntervalTime still answers false.
    return GameTime::GetTimestamps() - _lastRefreshTime.load() > IntervalTime;
}

// With the last time at 0, the next ShouldRefresh measures its gap from zero. The cache file is
// left in place.
void MediationConfigManager::Reset() {
    _lastRefreshTime.store(0);
    _refreshing.store(false);
    _timeoutMs.store(DefaultTimeoutMs);
}

}  // namespace Tarnwick::Core
