#include "analytics/events/UserValueEventReporter.h"

#include "analytics/events/UserValueEventLogger.h"

namespace Corvelle::Analysis {

UserValueEventReporter::UserValueEventReporter() : settings_(UserValueEventSetting::LoadSettings()) {
    UserValueEventLogger::Provide(settings_->LogLevel());
    logger_ = UserValueEventLogger::Shared();
}

void UserValueEventReporter::Init() { SetStatus(Plinthar::GameServices::Status::Initialized); }

}  // namespace Corvelle::Analysis
