/*
 * Maps a placement's style text to an ad format, copies a placement with other units put in, and
 * writes a placement out as text with its units in full.
 */
#include "mediation/engine/config/MediationController.h"

#include "engine/core/Format.h"

namespace Tarnwick::Core {

Tarnwick::Api::AdFormat ToAdFormat(const std::string& adStyle) {
    if (adStyle == "2") return Tarnwick::Api::AdFormat::Banner;
    if (adStyle == "1") return Tarnwick::Api::AdFormat::Interstitial;
    if (adStyle == "3") return Tarnwick::Api::AdFormat::Reward;
    return Tarnwick::Api::AdFormat::UnKnown;
}

MediationController MediationController::OverrideMediums(std::vector<PlatformMedium> mediums) const {
    // The units are replaced in the copy, so this placement keeps its own list.
    MediationController copy = *this;
    copy.ad = std::move(mediums);
    return copy;
}

std::string MediationController::ToString() const {
    // The units in full, where a bare array would only name its type.
    std::string units = "[";
    // The index picks the separator: two units come out as [{first}, {second}], and an empty list
    // as [].
    for (std::size_t i = 0; i < ad.size(); ++i) units += (i ? ", {" : "{") + ad[i].ToString() + "}";
    units += "]";
    return engine::Format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}, {8}: {9}, {10}: {11}", "timeout", timeout,
                          "PlacementId", app_placement_id, "Mediums", units, "Concurrent",
                          Core::ToString(Concurrent()), "ConfId", conf_id, "AdFormat", Tarnwick::Api::ToString(AdFormat()));
}

}  // namespace Tarnwick::Core
