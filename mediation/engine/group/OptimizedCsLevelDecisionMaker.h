#pragma once
#include <string>
#include <vector>

namespace Tarnwick::Core {

// For a window moved to avoid cached units: which of its units show that
// the level should go up when they load, and which must all fail for it to
// go down.
class OptimizedCsLevelDecisionMaker {
public:
    // `originCsPlatformUnits` is the cascade, highest floor first; the two
    // selections are unit ids of it, in cascade order.
    OptimizedCsLevelDecisionMaker(std::vector<std::string> originCsPlatformUnits,
                                  const std::vector<std::string>& normalSelectUnits,
                                  const std::vector<std::string>& optimizedSelectUnits);

    const std::vector<std::string>& DetermineUpgradeUnits() const { return _determineUpgradeUnits; }
    const std::vector<std::string>& DetermineDowngradeUnits() const { return _determineDowngradeUnits; }
    bool CanDowngrade() const { return _canDowngrade; }

private:
    int IndexOf(const std::string& unitId) const;

    std::vector<std::string> _originCsPlatformUnits;
    std::vector<std::string> _determineUpgradeUnits;
    std::vector<std::string> _determineDowngradeUnits;
    bool _canDowngrade = false;
};

}  // namespace Tarnwick::Core
