#include "analytics/PrivacyModule.h"

#include "core/logging/LogUtils.h"
#include "core/runtime/GameContext.h"
#include "engine/core/PlayerPrefs.h"

namespace Corvelle::Analysis {

PrivacyModule::PrivacyModule()
    : logger_(Plinthar::GameServices::LogUtils::Provide("PrivacyModule", AnalysisSetting::LoadSettings()->LogLevel())) {}

bool PrivacyModule::IsPrivacyRefused() {
    auto* privacy = Plinthar::GameServices::GameContext::Resolve<IPrivacy>();
    return privacy != nullptr && privacy->PrivacyIsRefused();
}

float PrivacyModule::PrivacyVersion() const { return AnalysisSetting::LoadSettings()->PrivacySetting->PrivacyVersion; }

void PrivacyModule::SetPrivacyIsRefused(bool refused) {
    privacyIsRefused_ = refused;
    if (!refused) engine::PlayerPrefs::SetFloat(AgreedVersionKey, PrivacyVersion());
}

float PrivacyModule::PrivacyAgreedVersion() const { return engine::PlayerPrefs::GetFloat(AgreedVersionKey, 0.0f); }

bool AnalysisExtension::PrivacyIsProcessed(const IPrivacy* privacy) {
    return privacy != nullptr && privacy->PrivacyAgreedVersion() >= privacy->PrivacyVersion();
}

void PrivacyModule::Init() { SetStatus(Plinthar::GameServices::Status::Initialized); }

}  // namespace Corvelle::Analysis
