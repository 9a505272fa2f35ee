/*
 * Gives the installation one random client id: a stored id is returned as it is, a new one is
 * saved before it is returned.
 */
#include "analytics/ApplicationExtension.h"

#include "engine/core/Guid.h"
#include "engine/core/PlayerPrefs.h"

namespace Corvelle::Analysis {

std::string ApplicationExtension::GetClientId() {
    std::string id = engine::PlayerPrefs::GetString(ClientIdKey);
    if (!id.empty()) return id;
    id = engine::Guid::NewGuid().ToString();
    engine::PlayerPrefs::SetString(ClientIdKey, id);
    engine::PlayerPrefs::Save();
    return id;
}

}  // namespace Corvelle::Analysis
