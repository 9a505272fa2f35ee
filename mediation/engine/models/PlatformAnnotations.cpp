/*
 * Answers two questions about a platform from the annotation tables. They differ on a missing
 * entry: the start-up flag throws, while the match keys fall back to zeros.
 */
#include "mediation/engine/models/PlatformAnnotations.h"

#include <stdexcept>

#include "engine/core/Format.h"

namespace Tarnwick::Core {

bool IsInitSucceedRequired(Tarnwick::Api::Platform platform) {
    auto configuration = GetAttributeOfType<PlatformConfiguration>(platform);
    if (!configuration) {
        throw std::out_of_range(engine::Format("Don't found PlatformConfiguration Annotation for platform {0}",
                                               Tarnwick::Api::ToString(platform)));
    }
    return configuration->InitSucceedRequired;
}

// The match key table is empty, so for now each platform gets (0, 0).
MatchKeys GetMatchKeys(Tarnwick::Api::Platform platform) {
    return GetAttributeOfType<MatchKeys>(platform).value_or(MatchKeys{});
}

}  // namespace Tarnwick::Core
