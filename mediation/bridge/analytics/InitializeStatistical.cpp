/*
 * Collects start-up timings and outcomes as event parameters and sends them as one event at the
 * end. Each start step stores a timestamp, and its end step adds the difference to a shared,
 * locked list, so a start must come before its end. The networks' callbacks write to the same list
 * from whichever thread they answer on. OnInitializeEnd adds the totals and sends a copy of the
 * list as it stands then.
 */
#include "mediation/bridge/analytics/InitializeStatistical.h"

#include <utility>

#include "engine/core/Format.h"
#include "mediation/bridge/analytics/AnalysisModule.h"
#include "mediation/bridge/protocol/InitializedCallback.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/utils/GameTime.h"

namespace Tarnwick::Extension::Analytics {

using Core::GameTime;
using Corvelle::Analysis::EventParameter;

void InitializeStatistical::Parameters::Add(EventParameter parameter) {
    std::lock_guard guard(lock);
    list.push_back(std::move(parameter));
}

InitializeStatistical::InitializeStatistical() : _eventParameters(std::make_shared<Parameters>()) {}

void InitializeStatistical::OnInitializeStart() { _initializeStartTime = GameTime::GetTimestamps(); }

void InitializeStatistical::OnInitializeCoreStart() { _initializeCoreStartTime = GameTime::GetTimestamps(); }

void InitializeStatistical::OnSetDoNotSellInfo(int doNotSellRegion, bool isPrivacyRefused) {
    // The second part is 1 unless privacy was refused: region 2 gives "2_1", or "2_0" after a
    // refusal.
    _eventParameters->Add({"do_not_sell", engine::Format("{0}_{1}", doNotSellRegion, isPrivacyRefused ? 0 : 1)});
}

void InitializeStatistical::OnInitializeCoreEnd() {
    _eventParameters->Add({"init_core_time", GameTime::GetTimestamps() - _initializeCoreStartTime});
}

void InitializeStatistical::OnInitializeUmpStart() { _initializeUmpStartTime = GameTime::GetTimestamps(); }

void InitializeStatistical::OnInitializeUmpEnd(bool canRequestAds) {
    // A start time is 0 until its start step runs, so without OnInitializeUmpStart this would be
    // the whole timestamp, not a duration.
    _eventParameters->Add({"init_ump_time", GameTime::GetTimestamps() - _initializeUmpStartTime});
    _eventParameters->Add({"init_ump_canRequestAds", std::string(canRequestAds ? "true" : "false")});
}

void InitializeStatistical::OnInitializeThirdAdsSdkStart() { _initializeThirdAdsSdkStartTime = GameTime::GetTimestamps(); }

void InitializeStatistical::ExecuteInitializePlatform(
    const PlatformInfo& platformInfo, std::shared_ptr<Plugins2::Protocol::IInitializedCallback> initializedCallback,
    const PlatformAction& action) {
    // Taken before `action` runs, so the network's own start call counts in its time. Each call
    // has its own start, which lets networks overlap.
    const auto startTime = GameTime::GetTimestamps();
    const int platform = static_cast<int>(platformInfo.Platform());
    auto callback = std::make_shared<Plugins2::Protocol::InitializedCallback>();
    // Captures the shared list and not `this`, so an answer may come after this object is gone.
    callback->AddInitializeEvent([parameters = _eventParameters, startTime, platform,
                                  initializedCallback = std::move(initializedCallback)](bool succeed) {
        {
            // Both keys of one network stay side by side.
            std::lock_guard guard(parameters->lock);
            parameters->list.emplace_back(engine::Format("init_success_{0}", platform),
                                          std::string(succeed ? "true" : "false"));
            // For platform 3 started at 1000 and answering at 1450, this adds "init_time_3" with
            // 450.
            parameters->list.emplace_back(engine::Format("init_time_{0}", platform), GameTime::GetTimestamps() - startTime);
        }
        // Outside the lock: the mutex is not recursive, so a continuation that adds a parameter or
        // reads the list would otherwise block on its own thread.
        if (initializedCallback) initializedCallback->OnInitialized(succeed);
    });
    action(platformInfo, callback);
}

void InitializeStatistical::OnInitializeThirdAdsSdkEnd() {
    _eventParameters->Add({"init_third_ads_sdk_time", GameTime::GetTimestamps() - _initializeThirdAdsSdkStartTime});
}

void InitializeStatistical::OnInitializeEnd() {
    _eventParameters->Add({"total_time", GameTime::GetTimestamps() - _initializeStartTime});
    const auto* mediation = Core::Mediation::Current();
    // No current mediation counts as not initialised, so "success" is then "false".
    const bool initialized = mediation && mediation->State() == Core::MediationState::Initialized;
    _eventParameters->Add({"success", std::string(initialized ? "true" : "false")});
    // Sends a snapshot; a network that answers later still adds to the list, but not to this
    // event.
    AnalysisModule::SendEvent(EventName, EventParameters());
}

std::vector<EventParameter> InitializeStatistical::EventParameters() const {
    std::lock_guard guard(_eventParameters->lock);
    return _eventParameters->list;
}

}  // namespace Tarnwick::Extension::Analytics
