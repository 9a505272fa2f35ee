#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/TimeSpan.h"
#include "engine/tasks/Task.h"

namespace platform::sdk {

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };
// Where a value came from: nothing (an empty static value), the server or a default.
enum class RemoteValueSource { StaticValue = 0, RemoteValue = 1, DefaultValue = 2 };
enum class RemoteConfigError {
    None = 0,
    Unknown = 1,
    ConfigUpdateStreamError = 2,
    ConfigUpdateMessageInvalid = 3,
    ConfigUpdateNotFetched = 4,
    ConfigUpdateUnavailable = 5
};
const char* ToString(RemoteConfigError error);

struct ConfigInfo {
    engine::DateTime FetchTime;  // UTC; the epoch before any fetch ended
    sdk::LastFetchStatus LastFetchStatus = sdk::LastFetchStatus::Success;
    FetchFailureReason LastFetchFailureReason = FetchFailureReason::Invalid;
    engine::DateTime ThrottledEndTime;
};

struct RemoteConfigValue {
    std::vector<std::uint8_t> ByteValue;
    RemoteValueSource Source = RemoteValueSource::StaticValue;
    std::string StringValue() const { return std::string(ByteValue.begin(), ByteValue.end()); }
};

struct ConfigSettings {
    std::uint64_t FetchTimeoutInMilliseconds = 60000;
    std::uint64_t MinimumFetchIntervalInMilliseconds = 43200000;
};

struct ConfigUpdateEventArgs {
    RemoteConfigError Error = RemoteConfigError::None;
    std::vector<std::string> UpdatedKeys;
};

using DefaultValue = std::variant<std::string, std::int64_t, double, bool>;

// One call into the stand-in, as recorded for tests; `detail` holds the
// arguments as text (defaults "key=value;", settings "timeout,interval",
// a fetch its cache expiration in milliseconds, a value its key).
struct RemoteConfigCall {
    enum class Kind { SetDefaults, SetConfigSettings, Fetch, Activate, Info, GetValue, AllValues, AddListener, RemoveListener };
    Kind kind;
    std::string detail;
};

// How the next fetches end, instead of reading "remote_config.json" (tests).
struct FetchScript {
    LastFetchStatus Status = LastFetchStatus::Success;
    FetchFailureReason Reason = FetchFailureReason::Invalid;
    engine::DateTime ThrottledEndTime = {};
    int DelayFrames = 1;
    bool NeverEnds = false;  // ends only at the fetch time-out
    bool Faults = false;     // the fetch task fails
};

// Stands in for Firebase Remote Config's default instance. Remote values
// come from "remote_config.json" in the data folder (an object of key ->
// text): with the file a fetch succeeds on a later frame, without it the
// fetch fails with reason Error, as when offline. A fetch that does not
// answer ends at the fetch time-out of the config settings. Fetched values
// serve only after ActivateAsync. Every call is recorded. Main thread.
class RemoteConfigSdk {
public:
    static engine::Task<> SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults);
    static engine::Task<> SetConfigSettingsAsync(ConfigSettings settings);
    static engine::Task<> FetchAsync(engine::TimeSpan cacheExpiration);
    // True when newer fetched values were activated.
    static engine::Task<bool> ActivateAsync();
    // Throws when a test said so; none when a test removed it.
    static std::optional<ConfigInfo> Info();
    static RemoteConfigValue GetValue(const std::string& key);
    static std::map<std::string, RemoteConfigValue> AllValues();

    using UpdateHandler = std::function<void(const ConfigUpdateEventArgs&)>;
    static engine::EventHandle AddOnConfigUpdateListener(UpdateHandler handler);
    static void RemoveOnConfigUpdateListener(engine::EventHandle handle);

    // Tests.
    static void SetFetchScript(std::optional<FetchScript> script);
    static void SetDefaultsFault(bool faults);
    static void SetInfoMissing(bool missing);
    static void SetInfoFault(bool faults);
    // A real-time update: without an error the file is fetched again, then
    // every listener hears it, on the calling thread.
    static void RaiseConfigUpdate(RemoteConfigError error, std::vector<std::string> keys = {});
    static std::size_t ListenerCount();
    static std::vector<RemoteConfigCall> Calls();
    static std::string ConfigPath();
    static void Reset();
};

}  // namespace platform::sdk
