/*
 * Turns the stored TCF consent string into four granted or denied modes and hands them to the
 * analytics SDK. An update first waits for a switch read from an asset, loaded once and shared by
 * later updates, and stops if it is off. A user not known to be in the EEA gets all four modes
 * granted. Otherwise the string is fetched, decoded and checked for one vendor and certain
 * purposes, starting from all denied; a string that cannot be decoded ends the update with nothing
 * sent.
 */
#include "analytics/consent/GoogleConsentModeController.h"

#include <memory>

#include "analytics/consent/GoogleConsentModeSettings.h"
#include "core/threading/MainThreadContext.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/PlayerPrefs.h"
#include "platform/android/AndroidJavaObject.h"
#include "platform/android/ConsentClasses.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/ConsentInformation.h"

namespace Pellucid {
namespace {

using platform::sdk::ConsentInformation;

// The shared load of the settings asset: the switch, kept from the first load.
std::shared_ptr<engine::Task<bool>>& SettingsRequest() {
    // Empty until the first update and again after Reset; a non-empty pointer means a load has
    // been started, not that it has finished.
    static std::shared_ptr<engine::Task<bool>> request;
    return request;
}

engine::Task<bool> LoadSwitch() {
    auto& catalog = engine::AssetCatalog::Instance();
    // The loader has to be registered before Load below asks for this type.
    catalog.RegisterLoader<GoogleConsentModeSettings>(
        [](const engine::AssetLocation&, std::vector<std::uint8_t> bytes) { return GoogleConsentModeSettings::FromJson(bytes); });
    bool enabled = false;
    engine::AssetHandle<std::shared_ptr<GoogleConsentModeSettings>> handle;
    bool loaded = false;
    // A missing asset is a switched-off controller, not an error.
    if (catalog.IsInitialized() && catalog.Find(GoogleConsentModeController::GoogleConsentModeSettingsFile)) {
        handle = catalog.Load<GoogleConsentModeSettings>(GoogleConsentModeController::GoogleConsentModeSettingsFile);
        loaded = true;
    }
    if (loaded) {
        std::shared_ptr<GoogleConsentModeSettings> settings;
        try {
            // The shared pointer is taken out of the handle here, so the handle can be released
            // further down while settings stays usable.
            settings = co_await handle.GetTask();
        } catch (const std::exception&) {
            // A missing or unreadable asset counts as switched off.
        }
        // A load that threw or produced null leaves enabled at false.
        if (settings) enabled = settings->enableGoogleConsentMode;
        if (handle.IsValid()) handle.Release();
    }
    co_return enabled;
}

}  // namespace

const char* ToString(ConsentType type) {
    switch (type) {
        case ConsentType::AdStorage: return "AdStorage";
        case ConsentType::AnalyticsStorage: return "AnalyticsStorage";
        case ConsentType::AdUserData: return "AdUserData";
        case ConsentType::AdPersonalization: return "AdPersonalization";
    }
    // Reached only by a value cast from outside the enumerators, since the switch covers all four.
    return "?";
}

// Any value other than Granted reads as Denied.
const char* ToString(ConsentStatus status) { return status == ConsentStatus::Granted ? "Granted" : "Denied"; }

engine::Task<> GoogleConsentModeController::UpdateConsentMode() {
    Plinthar::GameServices::MainThreadContext::CheckMainThread();
    auto& request = SettingsRequest();
    // Created before the first suspension and on the main thread alone, so the check and the
    // assignment need no lock, and a second update arriving during the load joins it.
    if (!request) request = std::make_shared<engine::Task<bool>>(LoadSwitch());
    // A local copy, because Reset may drop the shared pointer while this coroutine is suspended.
    auto load = *request;
    const bool enabled = co_await load;
    Log(engine::Format("GoogleConsentMode Enable: {0}", engine::ToString(enabled)));
    if (!enabled) co_return;
    // The stored string is not looked at on this path; an unknown consent status is treated like a
    // user outside the EEA.
    if (!MustBeEeaUser()) {
        Log("I'm Not EEA User or Unknown");
        DoUpdate(GenerateConsentSettings(ConsentStatus::Granted));
        co_return;
    }
    Log("I must be an EEA User");
    auto mode = GetMode();
    // GetMode has already logged the reason. No update is sent, so whatever modes the SDK had stay
    // in force.
    if (!mode) co_return;
    // Starting from denied means each grant below needs its own positive evidence; a type nobody
    // grants is still sent, as denied.
    auto settings = GenerateConsentSettings(ConsentStatus::Denied);
    auto grant = [&](ConsentType type) {
        for (auto& [t, s] : settings) {
            if (t == type) s = ConsentStatus::Granted;
        }
    };
    // Only purpose consents count; legitimate-interest bits never grant.
    if (mode->VendorConsents.Contains(GoogleVendorId)) {
        Log("Contain Vendor Id 755(Google)");
        // Kept in a variable because it decides both storage types and is also half of the
        // condition for AdUserData.
        const bool p1 = mode->PurposeConsented(1);
        if (p1) {
            Log("Purpose 1 Granted");
            grant(ConsentType::AdStorage);
            grant(ConsentType::AnalyticsStorage);
        } else {
            Log("Purpose 1 Denied");
        }
        if (p1 && mode->PurposeConsented(7)) {
            Log("Purpose 1 and 7 Granted");
            grant(ConsentType::AdUserData);
        } else {
            Log("Purpose 1 or 7 Denied");
        }
        // Independent of purpose 1: with consent to purposes 3 and 4 only, AdPersonalization is
        // granted while the other three stay denied.
        if (mode->PurposeConsented(3) && mode->PurposeConsented(4)) {
            grant(ConsentType::AdPersonalization);
        } else {
            Log("Purpose 3 or 4 Denied");
        }
    } else {
        Log("Not Contain Vendor Id 755(Google)");
    }
    // Also reached when the vendor is absent, and then sends four denials.
    DoUpdate(settings);
}

bool GoogleConsentModeController::MustBeEeaUser() {
    using platform::sdk::PrivacyOptionsRequirementStatus;
    using Status = platform::sdk::ConsentStatus;
    auto consent = ConsentInformation::GetConsentStatus();
    // Both conditions must hold: a required privacy options entry with an unknown or not-required
    // consent status yields false.
    return ConsentInformation::GetPrivacyOptionsRequirementStatus() == PrivacyOptionsRequirementStatus::Required &&
           (consent == Status::Required || consent == Status::Obtained);
}

std::optional<std::string> GoogleConsentModeController::GetTcString() {
    using engine::RuntimePlatform;
    switch (engine::AppInfo::Platform()) {
        case RuntimePlatform::IOS: {
            const char* key = platform::android::ConsentClasses::TcStringKey;
            // Tells a key that was never stored, which gives none, from one that holds a string.
            if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
            return engine::PlayerPrefs::GetString(key);
        }
        case RuntimePlatform::Android:
        case RuntimePlatform::Linux: {
            // The app's own build: the Android plugin answers.
            platform::android::AndroidJavaObject manager(platform::android::ConsentClasses::TcfManager);
            auto text = manager.CallStatic<std::optional<std::string>>("GetTcString");
            manager.Dispose();
            return text;
        }
    }
    // Any other platform gives an empty string rather than none; Decode rejects it, so GetMode
    // still ends with none.
    return std::string();
}

std::optional<TcModel> GoogleConsentModeController::GetMode() {
    // Fetching is inside the try as well, so a standard exception from the platform call is logged
    // and becomes none just like a decoding error.
    try {
        auto text = GetTcString();
        Log("TCString Content: " + Mask(text));
        // Thrown only to reach the handler below, so that an absent string takes the same logged
        // path as a bad one.
        if (!text) throw TcStringDecodeError("No TC string stored.");
        return TcStringDecoder::Decode(*text);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Google Consent Mode -> ") + e.what());
        return std::nullopt;
    }
}

ConsentSettings GoogleConsentModeController::GenerateConsentSettings(ConsentStatus status) {
    return {{ConsentType::AdStorage, status},
            {ConsentType::AnalyticsStorage, status},
            {ConsentType::AdUserData, status},
            {ConsentType::AdPersonalization, status}};
}

// Sends the list as given, in its order; it adds no missing type and checks no duplicates.
void GoogleConsentModeController::DoUpdate(const ConsentSettings& settings) {
    Log("Setting Consent Mode: " + ConsentSettingsToString(settings));
    std::vector<std::pair<std::string, std::string>> modes;
    // The type and status names cross to the SDK as text, so changing a ToString result changes
    // what is sent, not only the log.
    for (const auto& [type, status] : settings) modes.emplace_back(ToString(type), ToString(status));
    platform::sdk::AnalyticsSdk::SetConsent(modes);
}

std::string GoogleConsentModeController::ConsentSettingsToString(const ConsentSettings& settings) {
    std::string text;
    for (const auto& [type, status] : settings) {
        if (!text.empty()) text += ", ";
        text += std::string(ToString(type)) + ": " + ToString(status);
    }
    return text;
}

void GoogleConsentModeController::Log(const std::string& msg) { engine::Debug::Log("Google Consent Mode -> " + msg); }

std::string GoogleConsentModeController::Mask(const std::optional<std::string>& tcString) {
    if (!tcString) return "null";
    const auto& s = *tcString;
    const std::string length = "(" + std::to_string(s.size()) + " chars)";
    // With eight characters or fewer, the first and last four would together reveal the whole
    // string, so only the length is shown.
    if (s.size() <= 8) return "**** " + length;
    return s.substr(0, 4) + "****" + s.substr(s.size() - 4) + " " + length;
}

// A coroutine already waiting keeps its own copy of the task; the next update starts a fresh load.
void GoogleConsentModeController::Reset() { SettingsRequest().reset(); }

}  // namespace Pellucid
