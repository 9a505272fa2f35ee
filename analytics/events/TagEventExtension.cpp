#include "analytics/events/TagEventExtension.h"

#include "core/logging/LogUtils.h"

namespace Corvelle::Analysis {

TagEventExtension::TagEventExtension()
    : settings_(TagEventSetting::LoadSettings()),
      logger_(Plinthar::GameServices::LogUtils::Provide("TagEventExtension", settings_->LogLevel())) {}

void TagEventExtension::Init() { SetStatus(Plinthar::GameServices::Status::Initialized); }

}  // namespace Corvelle::Analysis
