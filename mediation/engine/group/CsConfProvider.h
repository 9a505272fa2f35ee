#pragma once
#include <string>
#include <utility>
#include <vector>

#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"

namespace Tarnwick::Core {

// Which window ("level") of a long cascade a level-cascade group runs. The
// cascade is the units of one platform, highest floor first; a level is
// three neighbouring units of it, kept per unit list in the stored
// preferences.
class CsConfProvider {
public:
    struct Conf {
        Tarnwick::Api::Platform CsPlatform = Tarnwick::Api::Platform::Admob;
        Api::RequestParameterPtr ReqParam;
        std::vector<Api::AdParameterPtr> SelectedRequests;
        std::vector<Api::AdParameterPtr> OriginCsPlatformRequests;
        std::vector<Api::AdParameterPtr> NormalSelectCsPlatformRequests;
        std::vector<Api::AdParameterPtr> OptimizedSelectCsPlatformRequests;
        std::string LevelKey;
        int Level = -1;
        bool ChosenCsV11OptimizeStrategy = false;
        std::vector<std::string> OriginCsPlatformUnits;
        std::vector<std::string> NormalSelectCsPlatformUnits;
        std::vector<std::string> OptimizedSelectCsPlatformUnits;
        std::vector<int> _normalLevelIndexes;
        std::vector<int> _optimizedLevelIndexes;

        const std::vector<int>& GetNormalLevelIndexes() const { return _normalLevelIndexes; }
        const std::vector<int>& GetOptimizedLevelIndexes() const { return _optimizedLevelIndexes; }
    };

    // Fewer cascade units than this run all of them and keep no level.
    static constexpr int MinLevelUnits = 4;

    static Conf GenerateCsConf(const Api::RequestParameterPtr& reqParam,
                               const std::vector<Api::AdParameterPtr>& originRequests,
                               Tarnwick::Api::Platform csPlatform);
    // Level -1 is the default window, any other level L the units L to L + 2.
    static std::vector<int> GetLevelIndexes(int level, int n);
    // The default window and every level's window.
    static std::pair<std::vector<int>, std::vector<std::vector<int>>> GenerateLevels(int n);
    // The level centred on the unit at `hitIndex`, kept inside the cascade.
    static int GenerateNewLevel(int n, int hitIndex);
    // MD5 of the unit ids joined with ",", as 32 upper-case hex digits.
    static std::string LevelKeyOf(const std::vector<std::string>& unitIds);
    // The stored level of the key; one outside 0..n-3 counts as -1.
    static int StoredLevel(const std::string& levelKey, int n);
};

}  // namespace Tarnwick::Core
