#pragma once
#include <string>
#include <vector>

#include "core/analysis/EventParameter.h"

namespace Tarnwick::Extension::Analytics {

// The one door of every analytics event of the mediation: to the Firebase
// analytics service only, on the main thread. Returns at once from any
// thread; a failure of the analytics package is logged ("Analytic error:")
// and never reaches the caller.
class AnalysisModule {
public:
    static void SendEvent(const std::string& eventName, std::vector<Corvelle::Analysis::EventParameter> parameters = {});

    // Forgets the condition made at the first send (a new run).
    static void Reset();
};

}  // namespace Tarnwick::Extension::Analytics
