/*
 * Answers the analysis package's Java calls for version code, device ids, package times and the
 * network observer. Install ties bridge methods to the helpers here; the kept facts live in two
 * files in the data folder, made when first asked for and not by Install. Overrides and the
 * observer are process-wide state behind one mutex, which is held for short copies and not during
 * file work or calls to the observer.
 */
#include "platform/android/AnalyticsClasses.h"

#include <chrono>
#include <filesystem>
#include <mutex>

#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/File.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Guid.h"
#include "platform/android/AndroidBridge.h"

namespace platform::android {
namespace {

struct State {
    std::mutex mutex;
    // Tells an override from the untouched state, in which the id comes from the file. Reset
    // clears it, so the kept id is answered again.
    bool deviceIdSet = false;
    std::optional<std::string> deviceId;
    std::optional<std::string> adId;
    JavaProxyRef observer;
};

// Built on first use, which C++ guarantees to happen once even when several threads arrive
// together.
State& S() {
    static State state;
    return state;
}

std::filesystem::path Folder() { return AnalyticsClasses::Folder(); }

std::int64_t NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// An override wins and leaves the disk untouched; an empty one answers none. Otherwise the first
// request makes a new id and writes it, and later requests read it back, so the id stays the same
// across starts while the file is there.
std::optional<std::string> KeptDeviceId() {
    {
        std::lock_guard lock(S().mutex);
        if (S().deviceIdSet) {
            if (!S().deviceId || S().deviceId->empty()) return std::nullopt;
            return S().deviceId;
        }
    }
    auto path = Folder() / "device_id";
    // The error_code overloads report failures without throwing. If the existence check fails it
    // returns false, and a new id is made as if there were no file.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        auto id = engine::File::ReadAllText(path);
        // An empty file counts as no id and is overwritten below.
        if (!id.empty()) return id;
    }
    auto id = engine::Guid::NewGuid().ToString();
    std::filesystem::create_directories(path.parent_path(), ec);
    engine::File::WriteAllText(path, id);
    return id;
}

// The install's first start and the last start whose version code changed.
nlohmann::json PackageTimes() {
    auto path = Folder() / "package.json";
    // Starts as JSON null, so a missing file fails the is_object test below and is handled as a
    // first start.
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
    // is_object has to come first: indexing an array or a number by key throws. On an object a
    // missing key is added as null, which is no integer, so such a file is also started anew.
    if (!times.is_object() || !times["firstInstallTime"].is_number_integer()) {
        // One clock reading serves both fields, so the install and update times are equal until
        // the version code changes.
        auto now = NowMilliseconds();
        times = {{"firstInstallTime", now}, {"lastUpdateTime", now}, {"versionCode", code}};
        changed = true;
    } else if (times["versionCode"] != code) {
        // The install time is left as it was. With versionCode 5 in the file and 6 running,
        // firstInstallTime stays, lastUpdateTime becomes now and 6 is stored, so the next call
        // finds no change.
        times["lastUpdateTime"] = NowMilliseconds();
        times["versionCode"] = code;
        changed = true;
    }
    if (changed) {
        std::filesystem::create_directories(path.parent_path(), ec);
        engine::File::WriteAllText(path, times.dump());
    }
    return times;
}

}  // namespace

std::filesystem::path AnalyticsClasses::Folder() {
    return std::filesystem::path(engine::AppInfo::PersistentDataPath()) / "android";
}

void AnalyticsClasses::Install() {
    if (!AndroidBridge::FindClass(AppVersion)) {
        AndroidBridge::RegisterClass(AppVersion)->Method("getAppVersionCode",
                                                         [] { return std::int32_t{engine::AppInfo::VersionCode()}; });
    }
    if (!AndroidBridge::FindClass(DeviceId)) {
        AndroidBridge::RegisterClass(DeviceId)
            ->Method("getDeviceId", [] { return KeptDeviceId(); })
            .Method("getDeviceAdID", [] {
                std::lock_guard lock(S().mutex);
                return S().adId;
            });
    }
    // Both methods go through PackageTimes on each call, so whichever is asked first creates the
    // file and fixes the install time.
    if (!AndroidBridge::FindClass(AppPackageHelper)) {
        AndroidBridge::RegisterClass(AppPackageHelper)
            ->Method("getFirstInstallTime", [] { return PackageTimes()["firstInstallTime"].get<std::int64_t>(); })
            .Method("getLastUpdateTime", [] { return PackageTimes()["lastUpdateTime"].get<std::int64_t>(); });
    }
    if (!AndroidBridge::FindClass(FirebaseUserRecognizer)) {
        AndroidBridge::RegisterClass(FirebaseUserRecognizer)->Method("listenUserFirstTouchTimestamp",
                                                                     [] { return std::int64_t{0}; });
    }
    if (!AndroidBridge::FindClass(NetworkMonitor)) {
        // One observer is kept; a later Register replaces the earlier one.
        AndroidBridge::RegisterClass(NetworkMonitor)->Method("Register", [](JavaProxyRef observer) {
            std::lock_guard lock(S().mutex);
            S().observer = observer;
        });
    }
}

void AnalyticsClasses::SetDeviceId(std::optional<std::string> id) {
    std::lock_guard lock(S().mutex);
    S().deviceIdSet = true;
    S().deviceId = std::move(id);
}

void AnalyticsClasses::SetAdId(std::optional<std::string> id) {
    std::lock_guard lock(S().mutex);
    S().adId = std::move(id);
}

// Copies the observer under the lock and calls it after release. The mutex is not recursive, so an
// observer that registers again from its callback would otherwise deadlock. The answer is also
// false when the observer is no longer alive.
bool AnalyticsClasses::ReportNetwork(const std::string& description) {
    JavaProxyRef observer;
    {
        std::lock_guard lock(S().mutex);
        observer = S().observer;
    }
    if (!observer || !observer.IsAlive()) return false;
    observer.Call("OnNetworkChanged", description);
    return true;
}

// Clears memory only. The device id and package times on disk remain, so the next request answers
// the same kept id.
void AnalyticsClasses::Reset() {
    std::lock_guard lock(S().mutex);
    S().deviceIdSet = false;
    S().deviceId.reset();
    S().adId.reset();
    S().observer = JavaProxyRef();
}

}  // namespace platform::android
