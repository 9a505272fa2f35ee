#include "analytics/PrivacyModule.h"

#include "core/logging/LogUtils.h"

namespace Corvelle::Analysis {

PrivacyModule::PrivacyModule()
    : logger_(Plinthar::GameServices::LogUtils::Provide("PrivacyModule", AnalysisSetting::LoadSettings()->LogLevel())) {}

float PrivacyModule::PrivacyVersion() const { return AnalysisSetting::LoadSettings()->PrivacySetting->PrivacyVersion; }

void PrivacyModule::Init() { SetStatus(Plinthar::GameServices::Status::Initialized); }

}  // namespace Corvelle::Analysis
