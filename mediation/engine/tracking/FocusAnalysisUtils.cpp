#include "mediation/engine/tracking/FocusAnalysisUtils.h"

namespace Tarnwick::Core {

void FocusAnalysisUtils::SendEventWhenFocusAfterShowAd(const MediationAdPtr&) {}
void FocusAnalysisUtils::Reset() {}

}  // namespace Tarnwick::Core
