/*
 * Chooses which units of one platform's cascade a run requests, and records the choice in a Conf.
 * GenerateCsConf filters the cascade out of the request list, hashes its unit ids into the key of
 * the stored level and turns that level into a window of three positions in the cascade. In CsV11
 * mode on Admob the window may then shift off units the cache already holds. Units of other
 * platforms pass through untouched.
 */
#include "mediation/engine/group/CsConfProvider.h"

#include <algorithm>
#include <set>

#include "engine/core/Format.h"
#include "mediation/api/AdCacheHolder.h"
#include "mediation/api/internal/DefaultRequestKeyGenerator.h"
#include "mediation/engine/config/ConcurrentMode.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/prefs/AdPrefs.h"

namespace Tarnwick::Core {

using Tarnwick::Api::Platform;

namespace {

std::vector<std::string> UnitIds(const std::vector<Api::AdParameterPtr>& units) {
    std::vector<std::string> ids;
    for (const auto& unit : units) ids.push_back(unit->SdkUnitId());
    return ids;
}

bool Contains(const std::vector<Api::AdParameterPtr>& units, const Api::AdParameterPtr& unit) {
    return std::find(units.begin(), units.end(), unit) != units.end();
}

}  // namespace

// The default window spreads over the cascade instead of taking neighbours: n = 10 gives 3, 5 and
// 9, and n = 4 gives 0, 1 and 3. It needs n of at least 3, as n = 2 would give a first index of
// -1.
std::vector<int> CsConfProvider::GetLevelIndexes(int level, int n) {
    if (level == -1) return {2 * n / 5 - 1, 2 * n / 3 - 1, n - 1};
    return {level, level + 1, level + 2};
}

std::pair<std::vector<int>, std::vector<std::vector<int>>> CsConfProvider::GenerateLevels(int n) {
    std::vector<std::vector<int>> levels;
    for (int level = 0; level <= n - 3; ++level) levels.push_back(GetLevelIndexes(level, n));
    return {GetLevelIndexes(-1, n), std::move(levels)};
}

// Subtracting one puts the hit in the middle of its window: with n = 10, hit 5 gives level 4,
// units 4 to 6. The ends lack a neighbour on one side, so hit 0 gives level 0 and hit 9 gives
// level 7.
int CsConfProvider::GenerateNewLevel(int n, int hitIndex) {
    if (hitIndex == 0) return 0;
    if (hitIndex == n - 1) return n - 3;
    return hitIndex - 1;
}

// Order counts: the same ids in another order, or one id more, make another key and so a separate
// stored level.
std::string CsConfProvider::LevelKeyOf(const std::vector<std::string>& unitIds) {
    static const Api::DefaultRequestKeyGenerator digest;
    std::string joined;
    for (std::size_t i = 0; i < unitIds.size(); ++i) {
        if (i > 0) joined += ",";
        joined += unitIds[i];
    }
    return digest.Md5Hex(joined);
}

int CsConfProvider::StoredLevel(const std::string& levelKey, int n) {
    const int level = AdPrefs::GetCsLevel(levelKey);
    if (level == -1 || (level >= 0 && level <= n - 3)) return level;
    // It would index past the cascade: run the default window until the next
    // level change writes a valid one.
    L::W(engine::Format("cs level {0} of {1} is outside 0..{2}; the default level runs", level, levelKey, n - 3));
    return -1;
}

CsConfProvider::Conf CsConfProvider::GenerateCsConf(const Api::RequestParameterPtr& reqParam,
                                                    const std::vector<Api::AdParameterPtr>& originRequests,
                                                    Platform csPlatform) {
    Conf conf;
    conf.CsPlatform = csPlatform;
    conf.ReqParam = reqParam;
    for (const auto& unit : originRequests) {
        if (unit->Platform() == csPlatform) conf.OriginCsPlatformRequests.push_back(unit);
    }
    const auto& cascade = conf.OriginCsPlatformRequests;
    const int n = static_cast<int>(cascade.size());
    conf.OriginCsPlatformUnits = UnitIds(cascade);
    conf.LevelKey = LevelKeyOf(conf.OriginCsPlatformUnits);

    if (n < MinLevelUnits) {
        conf.Level = -1;
        conf.NormalSelectCsPlatformRequests = cascade;
        conf.OptimizedSelectCsPlatformRequests = cascade;
        for (int i = 0; i < n; ++i) conf._normalLevelIndexes.push_back(i);
    } else {
        conf.Level = StoredLevel(conf.LevelKey, n);
        conf._normalLevelIndexes = GetLevelIndexes(conf.Level, n);
        for (int i = 0; i < n; ++i) {
            const auto& indexes = conf._normalLevelIndexes;
            if (std::find(indexes.begin(), indexes.end(), i) != indexes.end()) {
                conf.NormalSelectCsPlatformRequests.push_back(cascade[static_cast<std::size_t>(i)]);
            }
        }
        conf.OptimizedSelectCsPlatformRequests = conf.NormalSelectCsPlatformRequests;

        auto cache = Aider::AdCacheHolder::GetInstance(reqParam->AdFormat);
        if (reqParam->Controller.concurrent == static_cast<int>(ConcurrentMode::CsV11) && csPlatform == Platform::Admob &&
            conf.Level >= 0 && cache->L1CachedCount() > 0) {
            const auto cached = cache->GetCachedAdMobUnits();
            std::vector<Api::AdParameterPtr> uncached;
            // Candidates run from the top of the cascade to the window's last unit, never below
            // it. At level 4 with only unit 5 cached they are 0 to 4 and 6, and the last three, 3,
            // 4 and 6, become the window.
            for (int i = 0; i <= conf._normalLevelIndexes.back(); ++i) {
                const auto& unit = cascade[static_cast<std::size_t>(i)];
                if (!cached.count(unit->SdkUnitId())) uncached.push_back(unit);
            }
            std::vector<Api::AdParameterPtr> optimized;
            if (uncached.size() > 2) {
                optimized.assign(uncached.end() - 3, uncached.end());
            } else {
                // With two candidates or fewer, cached units of the normal window fill the gap up
                // to three. They are appended at the end, so the sort is needed to put the result
                // in AdStep order.
                optimized = uncached;
                for (const auto& unit : conf.NormalSelectCsPlatformRequests) {
                    if (optimized.size() >= 3) break;
                    if (!Contains(optimized, unit)) optimized.push_back(unit);
                }
                std::stable_sort(optimized.begin(), optimized.end(),
                                 [](const auto& a, const auto& b) { return a->AdStep < b->AdStep; });
            }
            // Cached units can leave the window as it was, for example unit 0 alone at level 4;
            // that does not count as an optimized choice.
            if (optimized != conf.NormalSelectCsPlatformRequests) {
                conf.ChosenCsV11OptimizeStrategy = true;
                conf.OptimizedSelectCsPlatformRequests = std::move(optimized);
            }
        }
    }
    if (conf.ChosenCsV11OptimizeStrategy) {
        for (const auto& unit : conf.OptimizedSelectCsPlatformRequests) {
            conf._optimizedLevelIndexes.push_back(
                static_cast<int>(std::find(cascade.begin(), cascade.end(), unit) - cascade.begin()));
        }
    } else {
        conf._optimizedLevelIndexes = conf._normalLevelIndexes;
    }
    conf.NormalSelectCsPlatformUnits = UnitIds(conf.NormalSelectCsPlatformRequests);
    conf.OptimizedSelectCsPlatformUnits = UnitIds(conf.OptimizedSelectCsPlatformRequests);
    // Walking the original list rather than the window keeps the caller's order across platforms.
    for (const auto& unit : originRequests) {
        if (unit->Platform() != csPlatform || Contains(conf.OptimizedSelectCsPlatformRequests, unit)) {
            conf.SelectedRequests.push_back(unit);
        }
    }
    return conf;
}

}  // namespace Tarnwick::Core
