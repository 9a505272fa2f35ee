/*
 * Puts the static state of the analysis package and of the SDK and Android classes it uses back to
 * a fresh start in one call. Tests share that state within a process, so a new class that keeps
 * static state of this kind needs its reset added here, or one test's calls show up in the next.
 */
#pragma once
#include "analytics/PeriodCondition.h"
#include "analytics/PrivacyModule.h"
#include "analytics/ProfileEditor.h"
#include "analytics/android/AndroidPlatformService.h"
#include "analytics/android/NetworkObserver.h"
#include "analytics/attribution/AttributionStorage.h"
#include "analytics/experiments/LocalExperiments.h"
#include "analytics/experiments/RemoteExperiments.h"
#include "analytics/EventUtility.h"
#include "analytics/services/FacebookUtils.h"
#include "analytics/services/FirebaseUtility.h"
#include "archive/ArchiveCache.h"
#include "platform/android/AnalyticsClasses.h"
#include "platform/android/ReferrerClasses.h"
#include "platform/sdk/AppsFlyerSdk.h"
#include "platform/android/WebPanel.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/CrashlyticsSdk.h"
#include "platform/sdk/FacebookSdk.h"

namespace qmtest {

// The analysis package's stand-ins and caches fresh: no recorded SDK calls,
// nothing stored, no archive open.
inline void ResetAnalyticsStandIns() {
    using namespace Corvelle::Analysis;
    // Comes first, so the resets below run with no archive left open by an earlier test.
    Plinthar::Archive::ArchiveCache::Reset();
    platform::sdk::AnalyticsSdk::Reset();
    platform::sdk::FacebookSdk::Reset();
    platform::android::AnalyticsClasses::Reset();
    platform::android::ReferrerClasses::Reset();
    platform::sdk::AppsFlyer::Reset();
    FacebookUtils::Reset();
    FirebaseUtility::Reset();
    PlatformApplication::Reset();
    NetworkObserver::Default().ResetForTests();
    AttributionStorage::Reset();
    PrivacyModule::ResetArchive();
    ProfileEditor::Reset();
    platform::sdk::CrashlyticsSdk::Reset();
    platform::android::WebPanel::Reset();
    PeriodCondition::Reset();
    // Reloaded where its neighbours are reset, and only after the archive cache and attribution
    // storage above have been cleared.
    EventUtility::Reload();
    Plinthar::Experiment::RemoteClient::Reset();
    Plinthar::Experiment::ExperimentUserHelper::Reset();
}

}  // namespace qmtest
