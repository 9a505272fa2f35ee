#include "analytics/AttributeModule.h"

#include "analytics/PlatformLoggers.h"

namespace Corvelle::Analysis {

AttributeModule::AttributeModule() : logger_(PlatformLoggers::AppsFlyer()) {}

void AttributeModule::Init() { SetStatus(Plinthar::GameServices::Status::Initialized); }

}  // namespace Corvelle::Analysis
