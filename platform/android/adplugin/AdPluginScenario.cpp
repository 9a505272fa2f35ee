/*
 * Reads a JSON scenario into an AdPluginScenario and answers lookups in it. Parse checks the root
 * object and hands its parts to the Read functions, which pass a dotted key path along so that an
 * error names the exact place. The first unknown key, wrong type or value out of range ends the
 * reading with an AdPluginScenarioError, so no half-read scenario is returned. PlatformInit and
 * UnitFor then pick the most specific entry, with "*" as the fallback.
 */
#include "platform/android/adplugin/AdPluginScenario.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/File.h"

namespace platform::android {
namespace {

using nlohmann::json;

// Does not return, so callers go on as if the check had passed. An empty key stands for the root
// and is reported as "the file".
[[noreturn]] void Fail(const std::string& key, const std::string& what) {
    throw AdPluginScenarioError((key.empty() ? std::string("the file") : key) + ": " + what);
}

// Builds the path for messages: "units" and "abc" give "units.abc", while a key at the root stays
// as it is.
std::string Child(const std::string& parent, const std::string& key) {
    return parent.empty() ? key : parent + "." + key;
}

// Puts " or " before the last name and commas before the others: three names give "success",
// "failure" or "never", each in quotes, and a single name has no separator.
std::string Quoted(std::initializer_list<const char*> names) {
    std::string text;
    std::size_t i = 0;
    for (const char* name : names) {
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += std::string("\"") + name + "\"";
        ++i;
    }
    return text;
}

// Returns the same value it was given, so that the check can be nested in a call such as
// OnlyKeys(Object(...)).
const json& Object(const json& value, const std::string& key) {
    if (!value.is_object()) Fail(key, "expected an object");
    return value;
}

// Every key of the object must be one of `allowed`.
void OnlyKeys(const json& object, const std::string& key, std::initializer_list<const char*> allowed,
              const std::string& what) {
    // The value must already be known to be an object, because items() also walks an array and
    // gives its indexes as names.
    for (const auto& [name, value] : object.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || name == a;
        if (!known) Fail(Child(key, name), "unknown key " + what + " (expected " + Quoted(allowed) + ")");
    }
}

std::string Text(const json& value, const std::string& key) {
    if (!value.is_string()) Fail(key, "expected a text");
    return value.get<std::string>();
}

bool Flag(const json& value, const std::string& key) {
    if (!value.is_boolean()) Fail(key, "expected true or false");
    return value.get<bool>();
}

// A fill's value: an eCPM in dollars.
double Revenue(const json& value, const std::string& key) {
    if (!value.is_number()) Fail(key, "expected a number");
    const double v = value.get<double>();
    // Both ends are allowed, so 0 and 1000000000 pass.
    if (!std::isfinite(v) || v < 0 || v > 1e9) Fail(key, "expected a number from 0 to 1000000000");
    return v;
}

// Accepts whole numbers from min to max, both included; 5.0 is refused because JSON reads it as a
// floating-point number. The message names the upper limit only when that is what was broken:
// 90000 against 86400 gives "expected a whole number of 0 or more that fits in 86400".
std::int64_t WholeNumber(const json& value, const std::string& key, std::int64_t min, std::int64_t max) {
    const std::string range = min == 0 ? "a whole number of 0 or more" : "a whole number";
    // The parser stores integers without a minus sign as unsigned. They need no check against min,
    // as the callers here pass 0 or a negative one.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        // Compared as unsigned before the cast; otherwise 18446744073709551615 would turn into -1
        // and slip under max.
        if (u > static_cast<std::uint64_t>(max)) Fail(key, "expected " + range + " that fits in " + std::to_string(max));
        return static_cast<std::int64_t>(u);
    }
    if (!value.is_number_integer()) Fail(key, "expected " + range);
    const auto v = value.get<std::int64_t>();
    if (v < min) Fail(key, "expected " + range);
    if (v > max) Fail(key, "expected " + range + " that fits in " + std::to_string(max));
    return v;
}

int Milliseconds(const json& value, const std::string& key) {
    return static_cast<int>(WholeNumber(value, key, 0, std::numeric_limits<int>::max()));
}

// Negative codes are allowed. The limits are those of int, so the cast loses nothing.
int Code(const json& value, const std::string& key) {
    return static_cast<int>(
        WholeNumber(value, key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The networks' latencies go to the game as the plug-in writes them: a JSON
// array in a text. The scenario may give the array itself.
std::string Latency(const json& value, const std::string& key) {
    // An array is written out compactly, so [1, 2] becomes the text "[1,2]". A text is taken as it
    // stands, without checking that it holds JSON.
    if (value.is_array()) return value.dump();
    return Text(value, key);
}

// Both keys are optional, and a missing one leaves the default of Init in place, so an empty
// object is valid.
AdPluginScenario::Init ReadInit(const json& value, const std::string& key) {
    OnlyKeys(Object(value, key), key, {"result", "delay_ms"}, "of a start");
    AdPluginScenario::Init init;
    if (auto it = value.find("result"); it != value.end()) {
        const auto result = Text(*it, Child(key, "result"));
        if (result == "success") {
            init.Result = AdPluginScenario::InitResult::Success;
        } else if (result == "failure") {
            init.Result = AdPluginScenario::InitResult::Failure;
        } else if (result == "never") {
            init.Result = AdPluginScenario::InitResult::Never;
        } else {
            Fail(Child(key, "result"), "expected " + Quoted({"success", "failure", "never"}));
        }
    }
    if (auto it = value.find("delay_ms"); it != value.end()) init.DelayMs = Milliseconds(*it, Child(key, "delay_ms"));
    return init;
}

AdPluginScenario::Load ReadLoad(const json& value, const std::string& key) {
    Object(value, key);
    AdPluginScenario::Load load;
    // Looked up before the other keys because it decides which of them are allowed. A "code" in a
    // fill is therefore an error, and so is a "delay_ms" in a silent load.
    auto result = value.find("result");
    if (result == value.end()) Fail(Child(key, "result"), "missing (expected " + Quoted({"fill", "fail", "silent"}) + ")");
    const auto kind = Text(*result, Child(key, "result"));
    if (kind == "fill") {
        load.Result = AdPluginScenario::LoadResult::Fill;
        OnlyKeys(value, key,
                 {"result", "delay_ms", "id", "revenue", "network_id", "network_name", "network_placement",
                  "load_latency"},
                 "of a fill");
    } else if (kind == "fail") {
        load.Result = AdPluginScenario::LoadResult::Fail;
        OnlyKeys(value, key,
                 {"result", "delay_ms", "code", "message", "mediated_network_code", "mediated_network_message",
                  "load_latency"},
                 "of a failure");
    } else if (kind == "silent") {
        load.Result = AdPluginScenario::LoadResult::Silent;
        OnlyKeys(value, key, {"result"}, "of a silent load");
    } else {
        Fail(Child(key, "result"), "expected " + Quoted({"fill", "fail", "silent"}));
    }
    // OnlyKeys has already refused unknown names, so the one name that matches no branch here is
    // "result", which was handled above. Fields without a key keep their defaults.
    for (const auto& [name, v] : value.items()) {
        const auto at = Child(key, name);
        // The network's own code is kept as text: a whole number 3 is stored as "3", and a text is
        // stored unchanged.
        if (name == "delay_ms") load.DelayMs = Milliseconds(v, at);
        else if (name == "id") load.Id = Text(v, at);
        else if (name == "revenue") load.Revenue = Revenue(v, at);
        else if (name == "network_id") load.NetworkId = Text(v, at);
        else if (name == "network_name") load.NetworkName = Text(v, at);
        else if (name == "network_placement") load.NetworkPlacement = Text(v, at);
        else if (name == "load_latency") load.LoadLatency = Latency(v, at);
        else if (name == "code") load.Code = Code(v, at);
        else if (name == "message") load.Message = Text(v, at);
        else if (name == "mediated_network_code") load.MediatedNetworkCode = v.is_number_integer() ? v.dump() : Text(v, at);
        else if (name == "mediated_network_message") load.MediatedNetworkMessage = Text(v, at);
    }
    return load;
}

AdPluginScenario::ShowOutcome ReadShow(const json& value, const std::string& key) {
    Object(value, key);
    AdPluginScenario::ShowOutcome show;
    // Unlike a load, a show may leave out its result and then counts as complete.
    std::string kind = "complete";
    if (auto it = value.find("result"); it != value.end()) kind = Text(*it, Child(key, "result"));
    if (kind == "complete" || kind == "no_close") {
        // A show that does not close takes the same keys as a complete one; code and message
        // belong to a failed show.
        show.Result = kind == "complete" ? AdPluginScenario::ShowResult::Complete : AdPluginScenario::ShowResult::NoClose;
        OnlyKeys(value, key, {"result", "show_ms", "leave_app", "rewarded", "micros", "extras"}, "of a show");
    } else if (kind == "fail_to_show") {
        show.Result = AdPluginScenario::ShowResult::FailToShow;
        OnlyKeys(value, key, {"result", "code", "message"}, "of a failed show");
    } else {
        Fail(Child(key, "result"), "expected " + Quoted({"complete", "fail_to_show", "no_close"}));
    }
    // As in ReadLoad, the allowed keys are settled by now. The extras must be an object and are
    // stored as compact JSON text, with their keys in sorted order.
    for (const auto& [name, v] : value.items()) {
        const auto at = Child(key, name);
        if (name == "show_ms") show.ShowMs = Milliseconds(v, at);
        else if (name == "leave_app") show.LeaveApp = Flag(v, at);
        else if (name == "rewarded") show.Rewarded = Flag(v, at);
        else if (name == "micros") show.Micros = WholeNumber(v, at, 0, std::numeric_limits<std::int64_t>::max());
        else if (name == "extras") show.Extras = Object(v, at).dump();
        else if (name == "code") show.Code = Code(v, at);
        else if (name == "message") show.Message = Text(v, at);
    }
    return show;
}

AdPluginScenario::Unit ReadUnit(const json& value, const std::string& key) {
    OnlyKeys(Object(value, key), key, {"loads", "refresh_s", "ready", "show"}, "of a unit");
    AdPluginScenario::Unit unit;
    for (const auto& [name, v] : value.items()) {
        const auto at = Child(key, name);
        if (name == "loads") {
            if (!v.is_array()) Fail(at, "expected an array of load attempts");
            // Attempts keep the order of the array, and the index goes into the path, so a fault
            // in the second one is reported under "units.abc.loads[1]".
            for (std::size_t i = 0; i < v.size(); ++i) unit.Loads.push_back(ReadLoad(v[i], at + "[" + std::to_string(i) + "]"));
        } else if (name == "refresh_s") {
            // At most 86400 seconds, which is one day.
            unit.RefreshS = static_cast<int>(WholeNumber(v, at, 0, 24 * 3600));
        } else if (name == "ready") {
            unit.Ready = Flag(v, at);
        } else if (name == "show") {
            unit.Show = ReadShow(v, at);
        }
    }
    return unit;
}

// Nine digits at most, so that an accepted id fits in an int: 999999999 is below 2147483647. An
// empty text is refused, which catches a bare "platform:".
bool AllDigits(std::string_view text) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

// Builds a load in code without going through the JSON checks, so the revenue and delay are taken
// unchecked. The fields not set here keep their defaults.
AdPluginScenario::Load AdPluginScenario::Load::Filled(double revenue, int delayMs) {
    Load load;
    load.Result = LoadResult::Fill;
    load.Revenue = revenue;
    load.DelayMs = delayMs;
    return load;
}

AdPluginScenario::Load AdPluginScenario::Load::Failed(int code, std::string message, int delayMs) {
    Load load;
    load.Result = LoadResult::Fail;
    load.Code = code;
    load.Message = std::move(message);
    load.DelayMs = delayMs;
    return load;
}

AdPluginScenario::Load AdPluginScenario::Load::Silent() {
    Load load;
    load.Result = LoadResult::Silent;
    return load;
}

// Tries the exact id, then "*", then a default Init. That default is static because a reference is
// returned; the other results point into Platforms and last only as long as the entry does.
const AdPluginScenario::Init& AdPluginScenario::PlatformInit(int platformId) const {
    static const Init success;
    if (auto it = Platforms.find(std::to_string(platformId)); it != Platforms.end()) return it->second;
    if (auto it = Platforms.find("*"); it != Platforms.end()) return it->second;
    return success;
}

const AdPluginScenario::Unit* AdPluginScenario::UnitFor(const std::string& unitId, int platformId) const {
    // From the most to the least specific key: unit "abc" on platform 3 tries "abc", "platform:3"
    // and "*". The first entry found is used whole; its gaps are not filled from the later ones.
    for (const std::string& key : {unitId, "platform:" + std::to_string(platformId), std::string("*")}) {
        if (auto it = Units.find(key); it != Units.end()) return &it->second;
    }
    // Null means that the scenario says nothing about this unit, so callers must check before
    // using the result.
    return nullptr;
}

AdPluginScenario AdPluginScenario::Parse(std::string_view text) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        // A number past a double's range is out_of_range, not a parse error.
        throw AdPluginScenarioError("not JSON (" + std::string(e.what()) + ")");
    }
    OnlyKeys(Object(root, ""), "", {"plugin", "platforms", "create_client", "units", "commands"}, "of a scenario");
    AdPluginScenario scenario;
    // The parser keeps one entry for a repeated key, with the last value given. Parts that are
    // absent leave the scenario's defaults untouched.
    for (const auto& [name, value] : root.items()) {
        if (name == "plugin") {
            scenario.Plugin = ReadInit(value, name);
        } else if (name == "platforms") {
            for (const auto& [id, init] : Object(value, name).items()) {
                const auto at = Child(name, id);
                // Checked here because PlatformInit looks up decimal ids and "*"; a name such as
                // "abc" could not match.
                if (id != "*" && !AllDigits(id)) Fail(at, "expected a platform id (digits) or \"*\" as the key");
                scenario.Platforms[id] = ReadInit(init, at);
            }
        } else if (name == "create_client") {
            scenario.CreateClient = Flag(value, name);
        } else if (name == "units") {
            for (const auto& [id, unit] : Object(value, name).items()) {
                const auto at = Child(name, id);
                if (id.empty()) Fail(at, "expected a unit id, \"platform:N\" or \"*\" as the key");
                // rfind with position 0 tests for the prefix, which is 9 characters long, so
                // "platform:12" leaves "12" to check. Any other non-empty key is accepted as a
                // unit id.
                if (id.rfind("platform:", 0) == 0 && !AllDigits(std::string_view(id).substr(9))) {
                    Fail(at, "expected a platform id (digits) after \"platform:\"");
                }
                scenario.Units[id] = ReadUnit(unit, at);
            }
        } else if (name == "commands") {
            if (!value.is_array()) Fail(name, "expected an array of commands");
            for (std::size_t i = 0; i < value.size(); ++i) {
                const auto at = name + "[" + std::to_string(i) + "]";
                const auto& entry = value[i];
                OnlyKeys(Object(entry, at), at, {"text", "after_ms"}, "of a command");
                Command command;
                // The text is required and the delay optional. Commands are stored in the order of
                // the array, not sorted by after_ms.
                auto textIt = entry.find("text");
                if (textIt == entry.end()) Fail(Child(at, "text"), "missing (expected the command's text)");
                command.Text = Text(*textIt, Child(at, "text"));
                if (auto it = entry.find("after_ms"); it != entry.end()) command.AfterMs = Milliseconds(*it, Child(at, "after_ms"));
                scenario.Commands.push_back(std::move(command));
            }
        }
    }
    return scenario;
}

// A file that does not exist is no error and gives nullopt, as does a failed existence check,
// since ec is not looked at.
std::optional<AdPluginScenario> AdPluginScenario::ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::string text;
    try {
        text = engine::File::ReadAllText(file);
        return Parse(text);
    } catch (const AdPluginScenarioError& e) {
        // Puts the file in front of the key path, as in "s.json: units.abc.ready: expected true or
        // false". Other standard exceptions are turned into the same error type below, so callers
        // have one type to catch.
        throw AdPluginScenarioError(file.string() + ": " + e.what());
    } catch (const std::exception& e) {
        throw AdPluginScenarioError(file.string() + ": cannot be read (" + e.what() + ")");
    }
}

}  // namespace platform::android
