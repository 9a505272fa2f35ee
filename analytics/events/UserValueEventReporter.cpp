#include "analytics/events/UserValueEventReporter.h"

#include "core/logging/LogUtils.h"

namespace Corvelle::Analysis {

UserValueEventReporter::UserValueEventReporter()
    : settings_(UserValueEventSetting::LoadSettings()),
      logger_(Plinthar::GameServices::LogUtils::Provide("UserValueEventReporter", settings_->LogLevel())) {}

void UserValueEventReporter::Init() { SetStatus(Plinthar::GameServices::Status::Initialized); }

}  // namespace Corvelle::Analysis
