#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "analytics/AnalysisModule.h"
#include "analytics/EventUtility.h"
#include "analytics/PeriodCondition.h"
#include "analytics/android/AndroidPlatformService.h"
#include "analytics/android/NetworkObserver.h"
#include "analytics/attribution/AttributionStorage.h"
#include "analytics/services/FacebookUtils.h"
#include "analytics/services/FirebaseUtility.h"
#include "archive/ArchiveCache.h"
#include "archive/Archives.h"
#include "archive/preference/PreferenceArchiveCreator.h"
#include "core/runtime/GameContext.h"
#include "core/settings/SettingStore.h"
#include "platform/android/AnalyticsClasses.h"
#include "platform/android/DeviceClasses.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/FacebookSdk.h"
#include "support/AnalyticsStandIns.h"
#include "support/runtime/RuntimeFixture.h"

namespace qmtest {

// A package runtime with the analysis package's stand-ins fresh: no
// recorded SDK calls, nothing stored, the Android classes registered.
class AnalyticsTest : public RuntimeTest {
protected:
    // The settings are registered here, before any module exists, so that a derived SetUp can
    // still change them through settings_ and then call StartModule.
    void SetUp() override {
        RuntimeTest::SetUp();
        ResetAll();
        platform::android::DeviceClasses::Install();
        settings_ = std::make_shared<Corvelle::Analysis::AnalysisSetting>();
        Plinthar::GameServices::SettingStore::RegisterSettings(settings_);
    }
    void TearDown() override {
        // Has to come first: it steps frames, which needs the runtime, and it saves archives that
        // the reset below clears.
        Settle();
        ResetAll();
        RuntimeTest::TearDown();
    }
    // Lets the archives' background writes end inside the data folder.
    void Settle() {
        using namespace Plinthar::Archive;
        auto saved = Corvelle::Analysis::AttributionStorage::Store()->Save();
        auto written = Archives::GetArchive<IPreferenceArchive>("analysis_send_time")->WaitForCompletion();
        auto profile = Corvelle::Analysis::ProfileEditor::Preference();
        // The profile archive may be missing or hold no value. A task that is already finished
        // then stands in for its save, so the loop below can treat all four alike.
        auto profileSaved = profile && profile->MemoryValue() ? profile->Save() : engine::Task<bool>::FromResult(true);
        auto privacySaved = Corvelle::Analysis::PrivacyModule::Archive()->Save();
        // Step lets finished work be picked up on this thread, and the sleep gives background
        // writers real time. After 2000 rounds, two seconds or more, the loop gives up without
        // failing the test.
        for (int i = 0; i < 2000 && !(saved.IsCompleted() && written.IsCompleted() && profileSaved.IsCompleted() &&
                                      privacySaved.IsCompleted());
             ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static void ResetAll() { ResetAnalyticsStandIns(); }

    // A started module, registered.
    std::shared_ptr<Corvelle::Analysis::AnalysisModule> StartModule() {
        auto module = std::make_shared<Corvelle::Analysis::AnalysisModule>();
        Plinthar::GameServices::GameContext::RegisterPackage(module);
        // This only begins the start. The services become ready over the next frames, so an event
        // sent straight after StartModule waits in their queues.
        module->InitAPI();
        return module;
    }

    // The profile's own reports of every start (first open, advertising id,
    // its user properties), left out of the views below.
    static bool Incidental(const std::string& name) {
        // Names are compared whole and with their case. A test that sends an event under one of
        // these names will not see it in the views below.
        for (const char* own : {"lib_first_open_scene", "lib_user_identified", "activedays", "lib_first_open_timestamp",
                                "installDays"}) {
            if (name == own) return true;
        }
        return false;
    }
    // Keeps calls of every kind in the order they were recorded, so that a test can compare events
    // with user properties.
    std::vector<platform::sdk::AnalyticsCall> SdkCalls() const {
        std::vector<platform::sdk::AnalyticsCall> out;
        for (auto& c : platform::sdk::AnalyticsSdk::Calls()) {
            if (!Incidental(c.name)) out.push_back(c);
        }
        return out;
    }
    std::vector<platform::sdk::FacebookCall> FacebookCalls() const {
        std::vector<platform::sdk::FacebookCall> out;
        for (auto& c : platform::sdk::FacebookSdk::Calls()) {
            if (!Incidental(c.eventName)) out.push_back(c);
        }
        return out;
    }
    // Starts from SdkCalls, so the profile's reports are already gone and a size of 1 means one
    // event of the test's own.
    std::vector<platform::sdk::AnalyticsCall> FirebaseEvents() const {
        std::vector<platform::sdk::AnalyticsCall> out;
        for (auto& c : SdkCalls()) {
            if (c.kind == platform::sdk::AnalyticsCall::Kind::LogEvent) out.push_back(c);
        }
        return out;
    }

    // The object that SetUp registered. Change it before StartModule if the module is to start
    // with the new values.
    std::shared_ptr<Corvelle::Analysis::AnalysisSetting> settings_;
};

}  // namespace qmtest
