#include "mediation/api/VesmerMediation.h"

#include <exception>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"
#include "mediation/api/debugger/MediationDebugger.h"
#include "mediation/bridge/analytics/AnalysisModule.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/database/DatabaseHandler.h"
#include "mediation/engine/exceptions/ExceptionHandler.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/engine/prefs/PrefsManager.h"
#include "mediation/engine/remoteconfig/URemoteConfig.h"
#include "mediation/engine/sampling/LoadLatencyEventHelper.h"
#include "mediation/engine/sampling/SamplerHelper.h"

namespace Tarnwick::Api {

VesmerMediation& VesmerMediation::Instance() {
    static VesmerMediation instance;
    return instance;
}

void VesmerMediation::InitializeAsync(std::function<void()> onCompleted) {
    auto& self = Instance();
    self.Record({"mediation", "InitializeAsync", {}, {}, false});
    // Made here at the latest, so its launch hook reads the launch link.
    (void)Core::Mediation::Instance();
    if (self._initStarted) return;
    self._initStarted = true;
    PostToLaterFrame([onCompleted = std::move(onCompleted)] {
        auto& m = Instance();
        // A mediation reset meanwhile (a new test) has no start to finish.
        if (!m._initStarted) return;
        m._initialized = m._scenario.Initialized;
        if (onCompleted) onCompleted();
    });
}

void VesmerMediation::SetDebugMode(bool debug) {
    auto& self = Instance();
    self._debugMode = debug;
    Core::Mediation::Instance().SetDebugMode(debug);
    self.Record({"mediation", "SetDebugMode", {}, {}, debug});
}

bool VesmerMediation::TestMode() { return Core::Mediation::Instance().TestMode(); }

bool VesmerMediation::UmpPrivacyOptionsRequired() const { return _scenario.PrivacyOptionsRequired; }

void VesmerMediation::ShowUmpPrivacyOptionsForm() { Record({"mediation", "ShowUmpPrivacyOptionsForm", {}, {}, false}); }

std::vector<VesmerMediation::Call> VesmerMediation::CallsOf(const std::string& loader, const std::string& method) const {
    std::vector<Call> out;
    for (const auto& c : _calls)
        if (c.Loader == loader && c.Method == method) out.push_back(c);
    return out;
}

void VesmerMediation::Record(Call call) {
    // Bounded, so a long session does not grow it for ever.
    constexpr std::size_t kMaxCalls = 1000;
    if (_calls.size() >= kMaxCalls) _calls.erase(_calls.begin());
    _calls.push_back(std::move(call));
}

void VesmerMediation::Reset() {
    _scenario = {};
    _calls.clear();
    _initStarted = false;
    _initialized = false;
    _debugMode = false;
    // Every static of the mediation, as a new process would have it.
    Core::URemoteConfig::Reset();
    Core::SamplerHelper::Reset();
    Core::LoadLatencyEventHelper::Reset();
    Core::ExceptionHandler::Reset();
    Core::Debugger::MediationDebugger::Reset();
    Core::AdPrefs::Reset();
    Core::PrefsManager::Reset();
    Core::L::Reset();
    Extension::Analytics::AnalysisModule::Reset();
    Core::DatabaseHandler::Reset();
    Core::Mediation::Reset();
}

void PostToLaterFrame(std::function<void()> step) {
    PollEachFrame([step = std::move(step)] {
        step();
        return true;
    });
}

void PollEachFrame(std::function<bool()> poll) {
    const int frame = engine::Time::FrameCount();
    engine::TaskScheduler::Instance().Add([frame, poll = std::move(poll)]() -> bool {
        bool done = false;
        if (engine::Time::FrameCount() > frame) {
            try {
                done = poll();
            } catch (const std::exception& e) {
                engine::Debug::LogException(e);
                done = true;
            }
        }
        // Keeps an idle window player stepping until the answer came.
        if (!done) engine::Player::Instance().RequestFrame();
        return done;
    });
}

}  // namespace Tarnwick::Api
