#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/analysis/EventParameter.h"
#include "mediation/bridge/platforms/PlatformInfo.h"
#include "mediation/bridge/protocol/IInitializedCallback.h"

namespace Tarnwick::Extension::Analytics {

// Times the mediation's start-up and sends its summary,
// "lib_mediation_initialize". The start-up calls the steps in order on the
// main thread; a network's answer may come on any thread.
class InitializeStatistical {
public:
    static constexpr const char* EventName = "lib_mediation_initialize";
    // Starts a network's SDK with the callback it is given.
    using PlatformAction = std::function<void(const PlatformInfo& platformInfo,
                                              std::shared_ptr<Plugins2::Protocol::IInitializedCallback> callback)>;

    InitializeStatistical();

    void OnInitializeStart();
    void OnInitializeCoreStart();
    // "do_not_sell": "<region>_<1 unless privacy was refused>".
    void OnSetDoNotSellInfo(int doNotSellRegion, bool isPrivacyRefused);
    void OnInitializeCoreEnd();
    void OnInitializeUmpStart();
    void OnInitializeUmpEnd(bool canRequestAds);
    void OnInitializeThirdAdsSdkStart();
    // Runs `action` with a callback that adds the network's
    // "init_success_<id>" and "init_time_<id>" when it answers, then passes
    // the answer on to `initializedCallback` (when given). The pairs come in
    // answer order; a network that never answers adds none.
    void ExecuteInitializePlatform(const PlatformInfo& platformInfo,
                                   std::shared_ptr<Plugins2::Protocol::IInitializedCallback> initializedCallback,
                                   const PlatformAction& action);
    void OnInitializeThirdAdsSdkEnd();
    // Adds "total_time" and "success" (the mediation is initialised) and
    // sends the whole list.
    void OnInitializeEnd();

    // What is collected so far.
    std::vector<Corvelle::Analysis::EventParameter> EventParameters() const;

private:
    // Shared with the networks' callbacks, which may answer after the
    // start-up is over.
    struct Parameters {
        std::mutex lock;
        std::vector<Corvelle::Analysis::EventParameter> list;
        void Add(Corvelle::Analysis::EventParameter parameter);
    };

    std::shared_ptr<Parameters> _eventParameters;
    std::int64_t _initializeStartTime = 0;
    std::int64_t _initializeCoreStartTime = 0;
    std::int64_t _initializeUmpStartTime = 0;
    std::int64_t _initializeThirdAdsSdkStartTime = 0;
};

}  // namespace Tarnwick::Extension::Analytics
