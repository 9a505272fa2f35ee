/*
 * Declares the Firebase back-end, which fills in the hooks AnalysisServiceBase leaves open: one to
 * start, one to send an event and one to set a user property.
 */
#pragma once
#include "analytics/services/AnalysisServiceBase.h"

namespace Corvelle::Analysis {

// Firebase Analytics: ready once the shared Firebase start succeeds.
class FirebaseService : public AnalysisServiceBase {
public:
    explicit FirebaseService(AnalysisModule* module);
    Analysis::Platform Platform() const override { return Analysis::Platform::Firebase; }
    std::shared_ptr<Plinthar::GameServices::ILogger> Logger() const override { return logger_; }
    bool Enable() const override;

protected:
    void OnInitializing(AnalysisModule* module) override;
    void OnSendEvent(const std::string& eventName, bool isSensitivity,
                     const std::vector<EventParameter>& parameters) override;
    void OnSetUserProperty(const std::string& key, const std::string& value) override;

private:
    // Leaves at once when the service has already succeeded; otherwise it ends by setting the
    // status, whether the start worked or threw.
    engine::Task<> InitializeAsync();
    std::shared_ptr<Plinthar::GameServices::ILogger> logger_;
};

}  // namespace Corvelle::Analysis
