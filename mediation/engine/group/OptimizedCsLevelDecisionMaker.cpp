/*
 * Derives both unit lists once, in the constructor, from positions in the cascade and membership
 * of the normal window; the getters only return the stored results.
 */
#include "mediation/engine/group/OptimizedCsLevelDecisionMaker.h"

#include <algorithm>

namespace Tarnwick::Core {

OptimizedCsLevelDecisionMaker::OptimizedCsLevelDecisionMaker(std::vector<std::string> originCsPlatformUnits,
                                                             const std::vector<std::string>& normalSelectUnits,
                                                             const std::vector<std::string>& optimizedSelectUnits)
    : _originCsPlatformUnits(std::move(originCsPlatformUnits)) {
    // A cascade of three units or fewer leaves both lists empty and CanDowngrade() false.
    if (_originCsPlatformUnits.size() <= 3 || normalSelectUnits.empty()) return;
    // "Above" is towards the cascade's top: a fill there beats the window.
    const int top = IndexOf(normalSelectUnits.front());
    for (const auto& unit : optimizedSelectUnits) {
        // Stopping early relies on cascade order. For cascade a to f, normal c, d, e and optimized
        // b, d, f, the upgrade list is b and the downgrade list is d.
        if (IndexOf(unit) > top) break;
        _determineUpgradeUnits.push_back(unit);
    }
    // The minimum keeps the iterator in range for a single-unit selection.
    const auto leading = normalSelectUnits.begin() + std::min<std::ptrdiff_t>(2, std::ssize(normalSelectUnits));
    for (const auto& unit : optimizedSelectUnits) {
        if (std::find(normalSelectUnits.begin(), leading, unit) != leading) _determineDowngradeUnits.push_back(unit);
    }
    _canDowngrade = !_determineDowngradeUnits.empty();
}

int OptimizedCsLevelDecisionMaker::IndexOf(const std::string& unitId) const {
    auto found = std::find(_originCsPlatformUnits.begin(), _originCsPlatformUnits.end(), unitId);
    return found == _originCsPlatformUnits.end() ? -1 : static_cast<int>(found - _originCsPlatformUnits.begin());
}

}  // namespace Tarnwick::Core
