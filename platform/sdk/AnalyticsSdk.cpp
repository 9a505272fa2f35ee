/*
 * Keeps a bounded list of calls in memory and writes events and user properties as JSON lines to
 * two files. LogEvent and SetUserProperty go through Record and then AppendLine; consent changes
 * stay in memory, and the instance id has a file of its own. One mutex guards the list, the
 * scripted outcome and the appends. Record and AppendLine each take it themselves, so their
 * callers must not hold it, and with several threads the file order can differ from the list
 * order.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/File.h"
#include "engine/core/Guid.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Waits.h"

namespace platform::sdk {
namespace {

std::mutex gMutex;
std::deque<AnalyticsCall> gCalls;
AnalyticsSdk::InstanceIdOutcome gOutcome = AnalyticsSdk::InstanceIdOutcome::Result;

std::int64_t NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Record(AnalyticsCall call) {
    std::lock_guard lock(gMutex);
    gCalls.push_back(std::move(call));
    // Only the latest are kept: the game runs for hours.
    if (gCalls.size() > AnalyticsSdk::RecordedCalls) gCalls.pop_front();
}

void AppendLine(const std::string& file, const nlohmann::ordered_json& line) {
    // An indent of -1 keeps the object on one line, so the newline ends the record. The replace
    // handler puts a substitute character for invalid UTF-8, where the default would throw out of
    // the logging call.
    auto text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    std::lock_guard lock(gMutex);
    std::filesystem::path path = file;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // A long session must not fill the device: past the limit the file
    // becomes NAME.1 (replacing the older one) and a new one begins.
    const auto size = std::filesystem::file_size(path, ec);
    // For a file that doesn't exist yet file_size sets ec, so the first line skips the move. The
    // size is tested before the write: a file one byte short of 8388608 still takes a whole line
    // and moves at the next one.
    if (!ec && size >= AnalyticsSdk::FileLimit) {
        std::filesystem::path old = path;
        old += ".1";
        std::filesystem::rename(path, old, ec);
        // A failed move is only logged; the line is still appended to the current file.
        if (ec) engine::Debug::LogError("AnalyticsSdk: cannot move " + path.string() + " aside: " + ec.message());
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
    // Flushing first brings a failed write into the stream's state, which the test below reads.
    out.flush();
    if (!out) engine::Debug::LogError("AnalyticsSdk: cannot write " + path.string());
}

std::string Folder() { return engine::AppInfo::PersistentDataPath() + "/analytics"; }

constexpr std::size_t kInstanceIdLength = 32;

// Capital digits, dashes and a trailing newline all fail this test.
bool IsInstanceId(std::string_view id) {
    return id.size() == kInstanceIdLength &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

std::string AnalyticsSdk::EventsPath() { return Folder() + "/events.jsonl"; }
std::string AnalyticsSdk::UserPropertiesPath() { return Folder() + "/user_properties.jsonl"; }

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    Record({AnalyticsCall::Kind::LogEvent, name, parameters, {}, {}});
    nlohmann::ordered_json line;
    line["time"] = NowMilliseconds();
    line["name"] = name;
    auto params = nlohmann::ordered_json::array();
    for (const auto& p : parameters) {
        // The visit hands over the value in its held type, so an integer 3 is written as 3 and a
        // text "3" as "3".
        std::visit([&](const auto& v) { params.push_back(nlohmann::ordered_json::array({p.key, v})); }, p.value);
    }
    line["parameters"] = std::move(params);
    AppendLine(EventsPath(), line);
}

void AnalyticsSdk::SetUserProperty(const std::string& key, const std::string& value) {
    Record({AnalyticsCall::Kind::SetUserProperty, key, {}, value, {}});
    nlohmann::ordered_json line;
    line["time"] = NowMilliseconds();
    line["key"] = key;
    line["value"] = value;
    AppendLine(UserPropertiesPath(), line);
}

void AnalyticsSdk::SetConsent(const std::map<std::string, bool>& consent) {
    Record({AnalyticsCall::Kind::SetConsent, {}, {}, {}, consent});
}

void AnalyticsSdk::SetConsent(const std::vector<std::pair<std::string, std::string>>& modes) {
    AnalyticsCall call{AnalyticsCall::Kind::SetConsent, {}, {}, {}, {}};
    // Any status but the exact text "Granted" counts as refused. When a type comes twice the later
    // one wins in this map, while consentModes keeps both.
    for (const auto& [type, status] : modes) call.consent[type] = status == "Granted";
    call.consentModes = modes;
    Record(std::move(call));
}

void AnalyticsSdk::SetInstanceIdOutcome(InstanceIdOutcome outcome) {
    std::lock_guard lock(gMutex);
    gOutcome = outcome;
}

engine::Task<std::string> AnalyticsSdk::GetAnalyticsInstanceIdAsync() {
    Record({AnalyticsCall::Kind::GetAppInstanceId, {}, {}, {}, {}});
    InstanceIdOutcome outcome;
    {
        std::lock_guard lock(gMutex);
        // The outcome is fixed at this point, before the wait, so a change or Reset during the
        // wait doesn't affect this request.
        outcome = gOutcome;
    }
    co_await engine::NextFrame();
    if (outcome == InstanceIdOutcome::Canceled) throw engine::OperationCanceledException();
    if (outcome == InstanceIdOutcome::Faulted) throw std::runtime_error("app instance id unavailable");
    const std::filesystem::path path = Folder() + "/instance_id";
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        // Only the form written below is taken: the file is outside input,
        // and the id goes on into archives, requests and the log.
        const auto size = std::filesystem::file_size(path, ec);
        // The size is compared before reading, so a file of the wrong length is never loaded.
        std::string id = !ec && size == kInstanceIdLength ? engine::File::ReadAllText(path) : std::string();
        if (IsInstanceId(id)) co_return id;
        engine::Debug::LogWarning("AnalyticsSdk: " + path.string() + " holds no instance id of 32 hexadecimal digits; a new one is made");
    }
    // Firebase's instance ids are 32 hexadecimal digits.
    auto id = engine::Guid::NewGuid().ToString("N");
    std::filesystem::create_directories(path.parent_path(), ec);
    engine::File::WriteAtomic(path, id);
    co_return id;
}

std::vector<AnalyticsCall> AnalyticsSdk::Calls() {
    std::lock_guard lock(gMutex);
    return {gCalls.begin(), gCalls.end()};
}

void AnalyticsSdk::Reset() {
    std::lock_guard lock(gMutex);
    gCalls.clear();
    gOutcome = InstanceIdOutcome::Result;
}

}  // namespace platform::sdk
