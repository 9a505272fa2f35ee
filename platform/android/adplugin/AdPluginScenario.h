#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::android {

// A scenario that is not JSON, or holds an unknown key or a value of the
// wrong kind. The message names the key ("units.u1.loads[0].revenue") and
// what was expected there.
class AdPluginScenarioError : public std::runtime_error {
public:
    explicit AdPluginScenarioError(const std::string& message) : std::runtime_error(message) {}
};

// How the ad plug-in's stand-in answers: the starts of the plug-in and the
// networks, the loads and shows of each unit, and commands it pushes to the
// game. The default answers as a device with no ads to give: every start
// succeeds and every load fails with code 3, "no fill". Tests build one in
// code; the game reads "ad_scenario.json" from its data folder (the README
// documents the format).
struct AdPluginScenario {
    static constexpr const char* FileName = "ad_scenario.json";

    enum class InitResult { Success, Failure, Never };
    struct Init {
        InitResult Result = InitResult::Success;
        int DelayMs = 0;
    };

    enum class LoadResult { Fill, Fail, Silent };
    // One load attempt of a unit.
    struct Load {
        LoadResult Result = LoadResult::Fail;
        int DelayMs = 0;
        // A fill: the ad as the plug-in describes it. No id: a fresh one.
        std::optional<std::string> Id;
        double Revenue = 1.0;
        std::string NetworkId;
        std::string NetworkName;
        std::string NetworkPlacement;
        std::string LoadLatency;  // the networks' latencies, a JSON array as text
        // A failure.
        int Code = 3;
        std::string Message = "no fill";
        std::string MediatedNetworkCode;
        std::string MediatedNetworkMessage;

        static Load Filled(double revenue = 1.0, int delayMs = 0);
        static Load Failed(int code = 3, std::string message = "no fill", int delayMs = 0);
        static Load Silent();
    };

    enum class ShowResult { Complete, FailToShow, NoClose };
    struct ShowOutcome {
        ShowResult Result = ShowResult::Complete;
        int ShowMs = 3000;      // from the impression to the end of the show
        bool LeaveApp = false;  // the game loses focus while the ad shows
        bool Rewarded = true;   // a rewarded unit grants its reward as the show ends
        // The paid notice: none takes the fill's revenue x 1000 micros, and
        // extras built from the fill.
        std::optional<std::int64_t> Micros;
        std::optional<std::string> Extras;  // a JSON object as text
        // A failed show.
        int Code = -1;
        std::string Message = "fail to show";
    };

    struct Unit {
        std::vector<Load> Loads;  // in order, the last one repeating; none: no fill
        int RefreshS = 0;         // a shown banner loads again this often; 0: never
        bool Ready = false;       // ready whether or not it filled
        ShowOutcome Show;
    };

    struct Command {
        std::string Text;
        int AfterMs = 0;  // after the plug-in started
    };

    Init Plugin;
    // By platform id ("50002"), "*" for every other one.
    std::map<std::string, Init> Platforms;
    bool CreateClient = true;
    // By requested unit id, "platform:N" for the units of one network, "*"
    // for every other unit.
    std::map<std::string, Unit> Units;
    std::vector<Command> Commands;

    // The start of one network.
    const Init& PlatformInit(int platformId) const;
    // The unit's entry: its own, its network's, the catch-all, or none.
    const Unit* UnitFor(const std::string& unitId, int platformId) const;

    // Throws AdPluginScenarioError.
    static AdPluginScenario Parse(std::string_view json);
    // The scenario of a data folder: none when it has no scenario file.
    // A file that does not read throws AdPluginScenarioError, whose message
    // then begins with the file's path.
    static std::optional<AdPluginScenario> ReadFile(const std::filesystem::path& file);
};

}  // namespace platform::android
