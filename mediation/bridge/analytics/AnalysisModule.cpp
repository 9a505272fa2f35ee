/*
 * Posts each event to the main thread, where a condition that admits only Firebase is built on
 * first use, kept, and used for sending. The kept condition has no lock, so Reset must run on the
 * same thread as the posted sends.
 */
#include "mediation/bridge/analytics/AnalysisModule.h"

#include <exception>
#include <memory>

#include "core/analysis/IAnalysis.h"
#include "core/corvelle/Cv.h"
#include "core/threading/MainThreadContext.h"
#include "engine/core/Debug.h"

namespace Tarnwick::Extension::Analytics {
namespace {

using Corvelle::Analysis::ICondition;

// Main thread only.
std::shared_ptr<ICondition>& Condition() {
    static std::shared_ptr<ICondition> condition;
    return condition;
}

// Made at the first send that finds the analysis package; until then sends
// go nowhere, as they would before the package started.
ICondition* Analysis() {
    auto& condition = Condition();
    // A failed lookup leaves the pointer empty, so the next send looks the package up again.
    if (!condition) {
        auto* analysis = Corvelle::Core::Cv::Resolve<Corvelle::Analysis::IAnalysis>();
        if (!analysis) return nullptr;
        condition = analysis->CreateCondition(
            [](Corvelle::Analysis::Platform platform) { return platform == Corvelle::Analysis::Platform::Firebase; });
    }
    return condition.get();
}

void LogFailure(std::exception_ptr failure) {
    engine::Debug::LogError("Analytic error:" + engine::Debug::DescribeException(failure));
}

}  // namespace

void AnalysisModule::SendEvent(const std::string& eventName, std::vector<Corvelle::Analysis::EventParameter> parameters) {
    try {
        Plinthar::GameServices::MainThreadContext::Post([eventName, parameters = std::move(parameters)] {
            // The closure catches for itself, because the outer catch covers only the posting and
            // can't see a failure in work that runs later.
            try {
                if (auto* analysis = Analysis()) analysis->SendEvent(eventName, false, parameters);
            } catch (...) {
                LogFailure(std::current_exception());
            }
        });
    } catch (...) {
        LogFailure(std::current_exception());
    }
}

void AnalysisModule::Reset() { Condition().reset(); }

}  // namespace Tarnwick::Extension::Analytics
