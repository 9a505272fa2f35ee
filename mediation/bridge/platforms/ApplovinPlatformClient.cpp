/*
 * Makes up AppLovin test unit ids on first use and remembers them in one process-wide table,
 * guarded by its own mutex, until Reset empties it.
 */
#include "mediation/bridge/platforms/ApplovinPlatformClient.h"

#include "engine/core/Guid.h"

namespace Tarnwick::Extension {
namespace {

struct Mapping {
    std::mutex mutex;
    std::map<std::string, std::string> ids;
};

Mapping& TestUnitIdMapping() {
    static Mapping mapping;
    return mapping;
}

}  // namespace

std::string ApplovinPlatformClient::GetTestUnitId(Tarnwick::Api::AdFormat adFormat, const std::string& unitId) {
    const std::string key = Tarnwick::Api::ToString(adFormat) + "_" + unitId;
    auto& mapping = TestUnitIdMapping();
    std::lock_guard lock(mapping.mutex);
    auto [it, added] = mapping.ids.try_emplace(key);
    // Only a new key gets an id; the slot is filled under the same lock, so no other thread can
    // read it empty.
    if (added) it->second = engine::Guid::NewGuid().ToString("N").substr(0, 16);
    return it->second;
}

void ApplovinPlatformClient::Reset() {
    auto& mapping = TestUnitIdMapping();
    std::lock_guard lock(mapping.mutex);
    mapping.ids.clear();
}

}  // namespace Tarnwick::Extension
