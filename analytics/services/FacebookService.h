#pragma once
#include "analytics/services/AnalysisServiceBase.h"

namespace Corvelle::Analysis {

// The Facebook SDK's app events: "value"/"valueToSum" reals become the
// value to sum, "currency" goes as "fb_currency". User properties are not
// Facebook's.
class FacebookService : public AnalysisServiceBase {
public:
    explicit FacebookService(AnalysisModule* module);
    Analysis::Platform Platform() const override { return Analysis::Platform::Facebook; }
    std::shared_ptr<Plinthar::GameServices::ILogger> Logger() const override { return logger_; }
    bool Enable() const override;

protected:
    void OnInitializing(AnalysisModule* module) override;
    void OnSendEvent(const std::string& eventName, bool isSensitivity,
                     const std::vector<EventParameter>& parameters) override;
    void OnSetUserProperty(const std::string&, const std::string&) override {}
    // Its own line is written as it sends.
    void LogEvent(const EventInfo&) override {}

private:
    engine::Task<> InitializeAsync();
    engine::Task<> SendAsync(std::string eventName, std::vector<EventParameter> parameters);
    std::shared_ptr<Plinthar::GameServices::ILogger> logger_;
};

}  // namespace Corvelle::Analysis
