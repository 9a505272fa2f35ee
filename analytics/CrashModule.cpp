#include "analytics/CrashModule.h"

#include "analytics/PlatformLoggers.h"

namespace Corvelle::Analysis {

CrashModule::CrashModule() : logger_(PlatformLoggers::Firebase()) {}

void CrashModule::Init() { SetStatus(Plinthar::GameServices::Status::Initialized); }

}  // namespace Corvelle::Analysis
