/*
 * Remembers the fills of shared units in one process-wide set and calls an ad a duplicate when an
 * equal record is already there. IsDuplicateAd leaves early for units that are not shared, checks
 * that both ids are present and then inserts the record. Asking therefore also records: a second
 * call for the same ad answers true. The set has no lock; the main-thread check keeps the inserts
 * on one thread.
 */
#include "mediation/api/ads/DuplicateAdProcessor.h"

#include <functional>
#include <stdexcept>
#include <unordered_set>

#include "core/threading/MainThreadContext.h"
#include "engine/core/Format.h"
#include "mediation/api/ads/IMediationAd.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/utils/Extensions.h"

namespace Tarnwick::Core {

namespace {

struct AdPropertyHash {
    std::size_t operator()(const AdProperty& property) const {
        // The step through uint32 keeps a negative hash code from being sign-extended to 64 bits.
        return static_cast<std::size_t>(static_cast<std::uint32_t>(property.GetHashCode()));
    }
};

std::unordered_set<AdProperty, AdPropertyHash>& AdProperties() {
    static std::unordered_set<AdProperty, AdPropertyHash> properties;
    return properties;
}

std::uint32_t TextHash(const std::string& text) { return static_cast<std::uint32_t>(std::hash<std::string>{}(text)); }

}  // namespace

// Mixes in the same four fields that operator== compares, so equal records get equal hashes. A
// field added to the class belongs here only if equality counts it too.
std::int32_t AdProperty::GetHashCode() const {
    // Unsigned, so the products wrap around instead of overflowing.
    std::uint32_t hash = static_cast<std::uint32_t>(static_cast<std::int32_t>(_adFormat)) * 397u;
    hash ^= static_cast<std::uint32_t>(_platform);
    hash = hash * 397u ^ TextHash(_sdkUnitId);
    hash = hash * 397u ^ TextHash(_pluginAdId);
    return static_cast<std::int32_t>(hash);
}

bool DuplicateAdProcessor::IsDuplicateAd(const IMediationAd& ad) {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    const auto reqParam = ad.ReqParam();
    const auto adParam = ad.AdParam();
    if (!reqParam || !adParam) throw std::invalid_argument("an ad needs its request and unit parameters");
    const auto format = reqParam->AdFormat;
    const auto platform = static_cast<Tarnwick::Api::Platform>(adParam->Medium.platform_id);
    // This comes before the id checks, so for a unit that is not shared a missing id is no error
    // and nothing is recorded.
    if (!Mediation::IsSingleAd(platform, format)) return false;
    const auto formatName = Tarnwick::Api::ToString(format);
    const auto platformName = Tarnwick::Api::ToString(platform);
    const auto& unitId = adParam->ReqSdkUnitId;
    if (Extensions::IsNullOrWhiteSpace(unitId)) {
        throw std::invalid_argument(engine::Format("{0}_{1}_{2}_{3} reqSdkUnitId can not be null", formatName,
                                                   platformName, reqParam->PlacementId, adParam->AdStep));
    }
    const auto pluginAd = ad.PluginAd();
    if (!pluginAd) {
        throw std::invalid_argument(engine::Format("{0}_{1} PluginAd can not be null", formatName, platformName));
    }
    const auto id = pluginAd->Id();
    if (!id || Extensions::IsNullOrWhiteSpace(*id)) {
        throw std::invalid_argument(
            engine::Format("{0}_{1} PluginAd.Id can not be null or empty or whitespace", formatName, platformName));
    }
    // insert gives false in second when an equal record exists, so the first ad answers false and
    // later ones true.
    return !AdProperties().insert(AdProperty(format, platform, unitId, *id)).second;
}

void DuplicateAdProcessor::Reset() { AdProperties().clear(); }

}  // namespace Tarnwick::Core
