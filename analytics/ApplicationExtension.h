#pragma once
#include <string>

namespace Corvelle::Analysis {

// Facts about this installation that the analytics services share.
class ApplicationExtension {
public:
    static constexpr const char* ClientIdKey = "corvelle_analysis_client_id";
    // A random id made on first use and kept in the stored preferences.
    static std::string GetClientId();
};

}  // namespace Corvelle::Analysis
