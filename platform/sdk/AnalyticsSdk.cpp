#include "platform/sdk/AnalyticsSdk.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"

namespace platform::sdk {
namespace {

std::mutex gMutex;
std::deque<AnalyticsSdk::Call> gCalls;

void Record(AnalyticsSdk::Call call) {
    gCalls.push_back(std::move(call));
    if (gCalls.size() > AnalyticsSdk::RecordedCalls) gCalls.pop_front();
}

std::int64_t NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string AnalyticsSdk::EventsPath() { return engine::AppInfo::PersistentDataPath() + "/analytics/events.jsonl"; }

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json line;
    line["time"] = NowMilliseconds();
    line["name"] = name;
    auto params = nlohmann::ordered_json::array();
    for (const auto& p : parameters) {
        std::visit([&](const auto& v) { params.push_back(nlohmann::ordered_json::array({p.key, v})); }, p.value);
    }
    auto paramsText = params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    line["parameters"] = std::move(params);
    auto text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    std::lock_guard lock(gMutex);
    Record({Call::Kind::Event, name, std::move(paramsText)});
    std::filesystem::path path = EventsPath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
    out.flush();
    if (!out) engine::Debug::LogError("AnalyticsSdk: cannot write " + path.string());
}

void AnalyticsSdk::SetUserProperty(const std::string& key, const std::string& value) {
    std::lock_guard lock(gMutex);
    Record({Call::Kind::UserProperty, key, value});
}

std::vector<AnalyticsSdk::Call> AnalyticsSdk::Calls() {
    std::lock_guard lock(gMutex);
    return {gCalls.begin(), gCalls.end()};
}

void AnalyticsSdk::ClearCalls() {
    std::lock_guard lock(gMutex);
    gCalls.clear();
}

}  // namespace platform::sdk
