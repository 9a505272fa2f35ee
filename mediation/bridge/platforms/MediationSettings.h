#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Record.h"
#include "engine/tasks/Task.h"
#include "mediation/bridge/platforms/PlatformInfo.h"
#include "mediation/bridge/platforms/UserTrackingUsageDescription.h"
#include "mediation/bridge/protocol/Target.h"

namespace Tarnwick::Extension {

// The mediation's build-time settings: the app id, the networks in use and
// their keys, the tracking-permission texts. Read from the text resource
// "vesmer_mediation_config" shipped with the game.
struct MediationSettings {
    static constexpr const char* MissingMessage =
        "Mediation vesmer_mediation_config.json 不存在, 请按照集成文档在Mediation设置面板配置所有必要信息";
    static constexpr const char* EmptyMessage =
        "Mediation vesmer_mediation_config.json content is null or empty or white space";

    std::string appId;  // "a-<Android id>~i-<iOS id>"
    std::string appStoreUrl;
    bool localizeUserTrackingUsageDescriptionSetting = true;
    std::vector<UserTrackingUsageDescription> userTrackingUsageDescriptions = UserTrackingUsageDescription::Defaults();
    std::vector<PlatformInfo> platforms;
    QM_FIELDS(MediationSettings, appId, appStoreUrl, localizeUserTrackingUsageDescriptionSetting,
              userTrackingUsageDescriptions, platforms)

    // Loads the resource now. Main thread.
    static MediationSettings RetrieveSync(bool throwException);
    // Loads it on a later frame; a missing or blank one fails the task.
    static engine::Task<MediationSettings> RetrieveAsync();
    // `text` is the resource's text, none when it is missing. A missing or
    // blank text, or one that does not parse, throws with its message when
    // asked to, else gives the default settings; a text that parses to
    // nothing (null) gives them too.
    static MediationSettings Retrieve(const std::optional<std::string>& text, bool throwException);

    // The app id for a target; a blank one throws
    // "请在Mediation设置面板配置 {0} AppId".
    std::string TargetAppId(Plugins2::Protocol::Target target) const;
    std::string TargetAppId() const;
    // The first entry of the network, or an empty one (id 0).
    PlatformInfo SearchPlatform(Tarnwick::Api::Platform platform) const;
    // The networks of known ids, other than the core framework, that the
    // running target uses, in their order.
    std::vector<PlatformInfo> SupportedRuntimePlatforms() const;

    bool operator==(const MediationSettings&) const = default;
};

}  // namespace Tarnwick::Extension
