#pragma once
#include <optional>
#include <string>

namespace Tarnwick::Core {

// Where the configuration server is: the "MediationConfigHost" setting
// ("https://host[:port]") of the data folder's "ServiceEndpoints.json". There
// is no built-in host: without the setting nothing is downloaded.
class DomainDistribution {
public:
    static constexpr const char* EndpointsFileName = "ServiceEndpoints.json";
    static constexpr const char* HostKey = "MediationConfigHost";

    // The host as set, trailing slashes dropped; none when the file, the key
    // or a usable host is missing (https, or http to 127.0.0.1 for tests).
    static std::optional<std::string> DistributeDomain();
    static bool IsAllowedHost(const std::string& host);
};

// The configuration request's query: 20 fields in a fixed order, every
// value percent-encoded so that no device text can add or change a field.
class MediationParameter {
public:
    MediationParameter(std::string appId, std::string languageCode);

    std::string ToGetParameters() const;
    // The same query with the device and advertising ids masked, for the log.
    std::string ToLogParameters() const;

private:
    std::string Build(bool masked) const;

    std::string _appId;
    std::string _languageCode;
};

}  // namespace Tarnwick::Core
