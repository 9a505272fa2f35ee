#include "mediation/engine/tracking/FullscreenAdKilledHelper.h"

namespace Tarnwick::Core {

void FullscreenAdKilledHelper::OnAdAnalyticsEventSend(Tarnwick::Api::AdFormat, const std::string&,
                                                      const std::vector<Corvelle::Analysis::EventParameter>&) {}
void FullscreenAdKilledHelper::OnFullScreenAdShow(Tarnwick::Api::AdFormat) {}
void FullscreenAdKilledHelper::OnApplicationLaunch() {}
void FullscreenAdKilledHelper::OnApplicationPause() {}
void FullscreenAdKilledHelper::OnApplicationResume() {}
void FullscreenAdKilledHelper::SendEvent() {}
void FullscreenAdKilledHelper::Reset() {}

}  // namespace Tarnwick::Core
