/*
 * Finds the configuration server's host in a settings file of the data folder and builds the query
 * for a request to it. A missing file, broken JSON and a refused host all give none, so a caller
 * has one case to handle. The real query and its log form come from one builder, which keeps their
 * fields and their order the same.
 */
#include "mediation/engine/config/MediationParameter.h"

#include <filesystem>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AppInfo.h"
#include "engine/core/File.h"
#include "engine/core/PercentEncoding.h"
#include "engine/scene/Screen.h"
#include "mediation/bridge/consent/UmpController.h"
#include "mediation/bridge/plugin/AppInfo.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/utils/NetworkUtils.h"
#include "platform/DeviceLocale.h"

namespace Tarnwick::Core {

std::optional<std::string> DomainDistribution::DistributeDomain() {
    const auto path = std::filesystem::path(engine::AppInfo::PersistentDataPath()) / EndpointsFileName;
    // With the error code, a failed lookup counts as a missing file instead of throwing outside
    // the try block.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    try {
        const auto json = nlohmann::json::parse(engine::File::ReadAllText(path));
        if (!json.is_object()) return std::nullopt;
        const auto it = json.find(HostKey);
        if (it == json.end() || !it->is_string()) return std::nullopt;
        // The slashes go before the check, because IsAllowedHost refuses a slash after the scheme;
        // a host set with a trailing slash still passes.
        auto host = it->get<std::string>();
        while (!host.empty() && host.back() == '/') host.pop_back();
        if (!IsAllowedHost(host)) return std::nullopt;
        return host;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool DomainDistribution::IsAllowedHost(const std::string& host) {
    std::string authority;
    if (host.rfind("https://", 0) == 0) {
        authority = host.substr(8);
    } else if (host.rfind("http://", 0) == 0) {
        // The address must match whole or be followed by a colon, so a longer name that starts
        // with the same digits is refused.
        authority = host.substr(7);
        // Plain http only to this machine: the tests' own server.
        if (authority != "127.0.0.1" && authority.rfind("127.0.0.1:", 0) != 0) return false;
    } else {
        return false;
    }
    // A bare authority must remain: a path, query, fragment, user part or blank would change the
    // meaning of what is appended to the host.
    return !authority.empty() && authority.find_first_of("/?#@ \t\r\n") == std::string::npos;
}

MediationParameter::MediationParameter(std::string appId, std::string languageCode)
    : _appId(std::move(appId)), _languageCode(std::move(languageCode)) {}

std::string MediationParameter::ToGetParameters() const { return Build(false); }
std::string MediationParameter::ToLogParameters() const { return Build(true); }

std::string MediationParameter::Build(bool masked) const {
    using Plugins2::Core::AppInfo;
    // While the privacy terms are refused, the device is not named.
    const bool refused = Extension::PrivacyModule::IsPrivacyRefused();
    // The two fields stay in the query with empty values, so its shape does not depend on consent.
    auto deviceId = refused ? std::string() : AppInfo::GetDeviceId();
    auto adId = refused ? std::string() : AppInfo::GetAdID();
    if (masked) {
        L::MaskIdentifier(deviceId);
        L::MaskIdentifier(adId);
        deviceId = L::MaskIdentifiers(deviceId);
        adId = L::MaskIdentifiers(adId);
    }
    // Read once and used twice: with the language "en" and the region "US", ad_app_cc is US and
    // ad_app_lang is en_US.
    const auto region = platform::DeviceLocale::CountryCode();
    const std::vector<std::pair<const char*, std::string>> fields{
        {"app_id", _appId},
        {"with_ecpm", "1"},
        {"ad_app_pkg", engine::AppInfo::Identifier()},
        {"ad_app_code", std::to_string(AppInfo::GetAppVersionCode())},
        {"sdk_version_name", Mediation::VersionName},
        {"sdk_version_code", std::to_string(Mediation::VersionCode)},
        {"first_open_time", std::to_string(AppInfo::GetAppFirstInstallTime())},
        {"ad_app_uid", deviceId},
        {"ad_app_brand", AppInfo::GetDeviceBrand()},
        {"ad_app_model", AppInfo::GetDeviceModel()},
        {"ad_app_os", AppInfo::GetDeviceVersionName()},
        {"ad_app_os_i", std::to_string(AppInfo::GetDeviceVersionCode())},
        {"phone_width", std::to_string(engine::Screen::Width())},
        {"phone_height", std::to_string(engine::Screen::Height())},
        {"ad_app_ver", AppInfo::GetAppVersionName()},
        {"ad_app_cc", region},
        {"ad_app_lang", _languageCode + "_" + region},
        {"ad_app_net_status", NetworkUtils::GetNetworkStatus()},
        {"lib_ad_id", adId},
        {"test_mode", Mediation::Instance().TestMode() ? "1" : "0"},
    };
    std::string query;
    for (const auto& [name, value] : fields) {
        if (!query.empty()) query += '&';
        query += name;
        query += '=';
        // The masked form keeps its stars readable.
        query += engine::PercentEncode(value, masked ? "*" : "");
    }
    return query;
}

}  // namespace Tarnwick::Core
