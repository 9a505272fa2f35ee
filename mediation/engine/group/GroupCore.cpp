/*
 * Ranks a placement's units by value and answers two questions on that ranking: at which position
 * a loaded ad stands, and which units are its neighbours. Both queries put the ad's loaded value
 * in place of its unit's configured eCPM, sort a copy through SortByPriority, and then look the
 * unit up by its key. Nothing is kept between calls.
 */
#include "mediation/engine/group/GroupCore.h"

#include <algorithm>
#include <set>
#include <utility>

#include "mediation/api/internal/AdParameter.h"

namespace Tarnwick::Core {

namespace {

using UnitKey = std::pair<int, std::string>;

UnitKey KeyOf(const PlatformMedium& medium) { return {medium.platform_id, medium.placement_id}; }

// None for a null ad or one without parameters, so callers test the result before comparing. The
// two overloads give equal keys only where SdkUnitId() and placement_id are the same text.
std::optional<UnitKey> KeyOf(const MediationAdPtr& ad) {
    if (!ad || !ad->AdParam()) return std::nullopt;
    return UnitKey{ad->AdParam()->Medium.platform_id, ad->AdParam()->SdkUnitId()};
}

}  // namespace

double AdValueProviderWithTarget::GetAdValue(const PlatformMedium& medium) const {
    // Without a usable target, each medium falls back to its configured eCPM.
    const auto target = KeyOf(_target);
    if (target && *target == KeyOf(medium)) return _target->GetValue();
    return medium.extra_data.ecpm;
}

std::vector<PlatformMedium> GroupCore::SortByPriority(const std::vector<PlatformMedium>& originPlatformMediums,
                                                      const IAdValueProvider& adValueProvider) {
    std::vector<std::pair<std::size_t, PlatformMedium>> unvalued;
    std::vector<std::pair<double, PlatformMedium>> valued;
    for (std::size_t i = 0; i < originPlatformMediums.size(); ++i) {
        const auto& medium = originPlatformMediums[i];
        const double value = adValueProvider.GetAdValue(medium);
        // Zero and negative both count as having no value; the input index is remembered so the
        // unit can return to its place.
        if (value <= 0) {
            unvalued.emplace_back(i, medium);
        } else {
            valued.emplace_back(value, medium);
        }
    }
    // Stable, so units of equal value keep their configured order.
    std::stable_sort(valued.begin(), valued.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<PlatformMedium> sorted;
    sorted.reserve(originPlatformMediums.size());
    for (auto& [value, medium] : valued) sorted.push_back(std::move(medium));
    // In input order, each goes back to its configured position.
    for (auto& [position, medium] : unvalued) {
        // Positions rise from one insert to the next, so a later insert never shifts an earlier
        // one. For eCPMs 0, 5, 0, 9 the valued part is 9, 5; inserting at 0 and then at 2 gives 0,
        // 9, 0, 5.
        const auto at = std::min(position, sorted.size());
        sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(at), std::move(medium));
    }
    return sorted;
}

std::vector<PlatformMedium> GroupCore::SortByPriority4Serial(const std::vector<PlatformMedium>& originPlatformMediums) {
    return SortByPriority(originPlatformMediums, DefaultAdValueProvider());
}

int GroupCore::FindTargetPosition(const std::vector<PlatformMedium>& originPlatformMediums,
                                  const IRequestGroup& requestGroup, const MediationAdPtr& target) {
    const auto targetKey = KeyOf(target);
    if (!targetKey) return -1;
    // The target's own key goes in first, so an ad loaded outside the group can be ranked against
    // the group's units.
    std::set<UnitKey> keys{*targetKey};
    for (const auto& adParam : requestGroup.Requests()) {
        if (adParam) keys.insert(UnitKey{adParam->Medium.platform_id, adParam->SdkUnitId()});
    }
    std::vector<PlatformMedium> kept;
    for (const auto& medium : originPlatformMediums) {
        if (keys.count(KeyOf(medium)) != 0) kept.push_back(medium);
    }
    // With group units at 10, 6 and 3 and a target loaded at 7, the order is 10, 7, 6, 3 and the
    // result is 1.
    const auto sorted = SortByPriority(kept, AdValueProviderWithTarget(target));
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (KeyOf(sorted[i]) == *targetKey) return static_cast<int>(i);
    }
    return -1;
}

GroupCore::FbValueScope GroupCore::FindFbValueScope(const std::vector<PlatformMedium>& originPlatformMediums,
                                                    const MediationAdPtr& target) {
    FbValueScope scope;
    if (originPlatformMediums.empty()) return scope;
    const auto sorted = SortByPriority(originPlatformMediums, AdValueProviderWithTarget(target));
    const auto targetKey = KeyOf(target);
    std::optional<std::size_t> index;
    for (std::size_t i = 0; targetKey && i < sorted.size(); ++i) {
        if (KeyOf(sorted[i]) == *targetKey) {
            index = i;
            break;
        }
    }
    // A unit not in the list stands above all of them.
    std::optional<std::size_t> upper;
    std::size_t lower = 0;
    // For values 9, 5, 2 with the target at 5, the neighbours are 9 and 2. With the target at 9
    // there is no upper one. When the target is not found, `lower` stays 0 and the best unit
    // becomes the lower neighbour.
    if (index) {
        if (*index > 0) upper = *index - 1;
        lower = *index + 1;
    }
    if (upper) {
        scope.UpperUnitId = sorted[*upper].placement_id;
        scope.UpperEcpm = sorted[*upper].extra_data.ecpm;
    }
    if (lower < sorted.size()) {
        scope.LowerUnitId = sorted[lower].placement_id;
        scope.LowerEcpm = sorted[lower].extra_data.ecpm;
    }
    return scope;
}

}  // namespace Tarnwick::Core
