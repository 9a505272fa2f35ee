/*
 * Builds the settings object from the asset's bytes: the text is parsed, must be a JSON object,
 * and five optional booleans are copied over their false defaults.
 */
#include "analytics/consent/GoogleConsentModeSettings.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonParse.h"

namespace Pellucid {

std::shared_ptr<GoogleConsentModeSettings> GoogleConsentModeSettings::FromJson(const std::vector<std::uint8_t>& bytes) {
    auto json = engine::ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!json.is_object()) throw std::invalid_argument("GoogleConsentModeSettings: not an object.");
    auto s = std::make_shared<GoogleConsentModeSettings>();
    // A missing key keeps the default, but a present key of another type, such as 1 or "true",
    // makes get throw, so the whole load fails rather than one field.
    auto read = [&](const char* key, bool& field) {
        if (json.contains(key)) field = json.at(key).get<bool>();
    };
    // The key names are the asset's format and have to match it exactly, including case.
    read("enableGoogleConsentMode", s->enableGoogleConsentMode);
    read("defaultAllowAnalyticsStorage", s->defaultAllowAnalyticsStorage);
    read("defaultAllowAdStorage", s->defaultAllowAdStorage);
    read("defaultAllowAdPersonalizationSignals", s->defaultAllowAdPersonalizationSignals);
    read("defaultAllowAdUserData", s->defaultAllowAdUserData);
    return s;
}

}  // namespace Pellucid
