#pragma once
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "engine/core/Player.h"
#include "mediation/api/AdCacheHolder.h"
#include "mediation/bridge/plugin/PluginManagerHelper.h"
#include "mediation/engine/core/Mediation.h"
#include "platform/android/AdPluginClasses.h"
#include "platform/android/adplugin/AdPluginScenario.h"
#include "platform/sdk/ConsentInformation.h"

namespace qmtest {

// What a test asks of the ads, played by the ad plug-in's stand-in under the
// real mediation: whether every unit fills, how a shown rewarded ad ends,
// and whether the consent SDK asks for a privacy options entry.
struct StandInAds {
    enum class Reward { Rewarded, NotRewarded, Failed };

    bool AdReady = false;
    Reward Outcome = Reward::Rewarded;
    std::optional<bool> PrivacyOptionsRequired;
    // From the impression to the close: short, so a shown ad ends a frame or
    // two later.
    int ShowMs = 0;

    // A scenario of the test's own in place of the one the switches make
    // (AdReady then says whether the caches are to hold an ad).
    std::optional<platform::android::AdPluginScenario> Custom;

    // Every unit fills (or none does) and shows as Outcome says.
    platform::android::AdPluginScenario Scenario() const {
        using platform::android::AdPluginScenario;
        if (Custom) return *Custom;
        AdPluginScenario scenario;
        if (!AdReady) return scenario;
        auto& unit = scenario.Units["*"];
        unit.Loads = {AdPluginScenario::Load::Filled(1.0)};
        unit.Show.ShowMs = ShowMs;
        unit.Show.Rewarded = Outcome == Reward::Rewarded;
        if (Outcome == Reward::Failed) unit.Show.Result = AdPluginScenario::ShowResult::FailToShow;
        return scenario;
    }

    // Hands the scenario to the stand-in (the consent answer to the consent
    // SDK's stand-in) and runs frames with `step` until the full-screen
    // caches of `formats` hold an ad, or, with no fill, until what was
    // cached has gone and the plug-in's failures have come. False when the
    // ads did not get there.
    bool Apply(const std::function<void()>& step,
               const std::vector<Tarnwick::Api::AdFormat>& formats = {Tarnwick::Api::AdFormat::Interstitial,
                                                                      Tarnwick::Api::AdFormat::Reward},
               int maxFrames = 3000) const {
        using platform::sdk::ConsentInformation;
        using platform::sdk::PrivacyOptionsRequirementStatus;
        if (PrivacyOptionsRequired) {
            ConsentInformation::SetPrivacyOptionsRequirementStatus(*PrivacyOptionsRequired
                                                                       ? PrivacyOptionsRequirementStatus::Required
                                                                       : PrivacyOptionsRequirementStatus::NotRequired);
        }
        platform::android::AdPluginClasses::SetScenario(Scenario());
        AppReturnedLongAgo();
        auto cached = [&] {
            for (auto format : formats) {
                if (Tarnwick::Aider::AdCacheHolder::GetInstance(format)->CachedCount() == 0) return false;
            }
            return true;
        };
        if (!AdReady) {
            // No unit fills from now on; what was loaded before is dropped.
            for (auto format : formats) {
                auto cache = Tarnwick::Aider::AdCacheHolder::GetInstance(format);
                while (auto ad = cache->TryGetAd()) ad->Dispose();
            }
            for (int i = 0; i < 5; ++i) Frame(step);
            return true;
        }
        // A loader that has stopped (its cache was drained above in an
        // earlier call) loads again only at its next trigger: the placement
        // is loaded here once, into the same cache, as the loader would.
        for (const auto& [format, placement] : Refill) {
            if (std::find(formats.begin(), formats.end(), format) == formats.end()) continue;
            auto cache = Tarnwick::Aider::AdCacheHolder::GetInstance(format);
            if (cache->CachedCount() > 0 || !Tarnwick::Core::Mediation::Current()) continue;
            auto put = [cache](const Tarnwick::Core::MediationAdPtr& ad) { cache->Put(ad); };
            auto& mediation = Tarnwick::Core::Mediation::Instance();
            if (format == Tarnwick::Api::AdFormat::Reward) {
                mediation.LoadReward("cache", placement, put, nullptr);
            } else {
                mediation.LoadInterstitial("cache", placement, put, nullptr);
            }
        }
        for (int i = 0; i < maxFrames && !cached(); ++i) Frame(step);
        return cached();
    }

    // The app came to the foreground long ago (the plug-in stamps its start
    // as a return), so an interstitial triggered now is not refused as one
    // the return itself set off.
    static void AppReturnedLongAgo() {
        using Tarnwick::Plugins2::Core::PluginManagerHelper;
        PluginManagerHelper::PluginManager().SetExtraParameter(PluginManagerHelper::GroupId4Configuration,
                                                               PluginManagerHelper::KeyAppResumedTime, "0");
    }

    // The full-screen placements loaded again when their caches are empty.
    std::vector<std::pair<Tarnwick::Api::AdFormat, std::string>> Refill;

    // From now until the player is reset (each test's end), every frame
    // first waits for the plug-in's answers that fell due, so what the
    // stand-in does arrives on a known frame.
    static void Lockstep() {
        engine::Player::Instance().OnBeginFrame.Add([] { platform::android::AdPluginClasses::WaitIdle(); });
    }

private:
    // The plug-in and the mediation's workers answer in real time.
    static void Frame(const std::function<void()>& step) {
        step();
        platform::android::AdPluginClasses::WaitIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

}  // namespace qmtest
