#include "platform/android/DeviceIdentity.h"

#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/AppInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/File.h"
#include "engine/core/Guid.h"
#include "engine/core/JsonParse.h"
#include "engine/core/TimeSpan.h"

namespace platform::android {
namespace {

// One writer at a time, so two threads asking first make one id.
std::mutex& FileMutex() {
    static std::mutex mutex;
    return mutex;
}

std::int64_t NowMilliseconds() {
    return (engine::DateTime::UtcNow().Ticks() - engine::DateTime::UnixEpoch().Ticks()) /
           engine::TimeSpan::TicksPerMillisecond;
}

std::string KeptId(const char* name) {
    std::lock_guard lock(FileMutex());
    const auto path = DeviceIdentity::Folder() / name;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        auto id = engine::File::ReadAllText(path);
        if (!id.empty()) return id;
    }
    auto id = engine::Guid::NewGuid().ToString();
    std::filesystem::create_directories(path.parent_path(), ec);
    engine::File::WriteAtomic(path, id);
    return id;
}

nlohmann::json PackageTimes() {
    std::lock_guard lock(FileMutex());
    const auto path = DeviceIdentity::Folder() / "package.json";
    nlohmann::json times;
    std::error_code ec;
    try {
        if (std::filesystem::exists(path, ec)) times = engine::ReadJsonFile(path);
    } catch (const std::exception& e) {
        // Written anew below, as on a first start.
        engine::Debug::LogError(std::string("Package times: ") + e.what() + "; read as no file");
        times = nullptr;
    }
    const int code = engine::AppInfo::VersionCode();
    bool changed = false;
    if (!times.is_object() || !times["firstInstallTime"].is_number_integer() ||
        !times["lastUpdateTime"].is_number_integer()) {
        const auto now = NowMilliseconds();
        times = {{"firstInstallTime", now}, {"lastUpdateTime", now}, {"versionCode", code}};
        changed = true;
    } else if (times["versionCode"] != code) {
        times["lastUpdateTime"] = NowMilliseconds();
        times["versionCode"] = code;
        changed = true;
    }
    if (changed) {
        std::filesystem::create_directories(path.parent_path(), ec);
        engine::File::WriteAtomic(path, times.dump());
    }
    return times;
}

}  // namespace

std::filesystem::path DeviceIdentity::Folder() {
    return std::filesystem::path(engine::AppInfo::PersistentDataPath()) / "android";
}

std::string DeviceIdentity::AndroidId() { return KeptId("device_id"); }
std::string DeviceIdentity::AdvertisingId() { return KeptId("advertising_id"); }
std::int64_t DeviceIdentity::FirstInstallTime() { return PackageTimes()["firstInstallTime"].get<std::int64_t>(); }
std::int64_t DeviceIdentity::LastUpdateTime() { return PackageTimes()["lastUpdateTime"].get<std::int64_t>(); }

}  // namespace platform::android
