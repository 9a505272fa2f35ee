#pragma once
#include <optional>
#include <string>

#include "engine/core/Record.h"
#include "mediation/api/Platform.h"

namespace Tarnwick::Extension {

// A network's app keys, per target.
struct MetaKey {
    std::optional<std::string> android;
    std::optional<std::string> iOS;
    std::optional<std::string> extraArguments;
    QM_FIELDS(MetaKey, android, iOS, extraArguments)
    bool operator==(const MetaKey&) const = default;
};

// One network of the mediation settings. An empty SDK version name means
// the network is not used on that target.
struct PlatformInfo {
    int platformId = 0;
    std::optional<std::string> androidVersionName;
    std::optional<std::string> iosVersionName;
    MetaKey metaKeys;
    QM_FIELDS(PlatformInfo, platformId, androidVersionName, iosVersionName, metaKeys)

    Tarnwick::Api::Platform Platform() const { return static_cast<Tarnwick::Api::Platform>(platformId); }
    // Used on the running target (Android here, as the mediation's road).
    bool IsRuntimeValid() const;
    // In test mode the network's test app id when it has one; otherwise the
    // running target's key; empty when there is none.
    std::string GetAppKey() const;

    bool operator==(const PlatformInfo&) const = default;
};

}  // namespace Tarnwick::Extension
