#pragma once
#include <optional>
#include <string>
#include <vector>

#include "mediation/api/ads/IMediationAd.h"
#include "mediation/engine/config/PlatformMedium.h"
#include "mediation/engine/group/IRequestGroup.h"

namespace Tarnwick::Core {

// A unit's value for ordering.
class IAdValueProvider {
public:
    virtual ~IAdValueProvider() = default;
    virtual double GetAdValue(const PlatformMedium& medium) const = 0;
};

// The configured eCPM.
class DefaultAdValueProvider : public IAdValueProvider {
public:
    double GetAdValue(const PlatformMedium& medium) const override { return medium.extra_data.ecpm; }
};

// The target's loaded value for the target's own unit, the configured eCPM
// for every other.
class AdValueProviderWithTarget : public IAdValueProvider {
public:
    explicit AdValueProviderWithTarget(MediationAdPtr target) : _target(std::move(target)) {}
    double GetAdValue(const PlatformMedium& medium) const override;

private:
    MediationAdPtr _target;
};

// The value ordering of a placement's units. A unit is its (platform, unit
// id) pair.
class GroupCore {
public:
    // The neighbours of a unit by value: unit id and eCPM above and below;
    // a missing one is (none, -1).
    struct FbValueScope {
        std::optional<std::string> UpperUnitId;
        double UpperEcpm = -1;
        std::optional<std::string> LowerUnitId;
        double LowerEcpm = -1;
    };

    // Valued units by value, highest first (stable); units without a value
    // keep their configured positions. A new list.
    static std::vector<PlatformMedium> SortByPriority(const std::vector<PlatformMedium>& originPlatformMediums,
                                                      const IAdValueProvider& adValueProvider);
    static std::vector<PlatformMedium> SortByPriority4Serial(const std::vector<PlatformMedium>& originPlatformMediums);
    // Where a loaded ad ranks among the group's units, counting it with its
    // loaded value; -1 when its unit is not among the configured ones.
    static int FindTargetPosition(const std::vector<PlatformMedium>& originPlatformMediums,
                                  const IRequestGroup& requestGroup, const MediationAdPtr& target);
    static FbValueScope FindFbValueScope(const std::vector<PlatformMedium>& originPlatformMediums,
                                         const MediationAdPtr& target);
};

}  // namespace Tarnwick::Core
