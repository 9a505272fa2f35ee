#include "analytics/events/CoreEventExtension.h"

#include "core/logging/LogUtils.h"

namespace Corvelle::Analysis {

CoreEventExtension::CoreEventExtension()
    : settings_(CoreEventSetting::LoadSettings()),
      logger_(Plinthar::GameServices::LogUtils::Provide("CoreEventExtension", settings_->LogLevel())) {}

void CoreEventExtension::Init() { SetStatus(Plinthar::GameServices::Status::Initialized); }

}  // namespace Corvelle::Analysis
