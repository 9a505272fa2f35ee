#include "analytics/remoteconfig/RemoteConfigModule.h"

namespace Corvelle::RemoteConfig {

void RemoteConfigModule::Init() { SetStatus(Plinthar::GameServices::Status::Initialized); }

}  // namespace Corvelle::RemoteConfig
