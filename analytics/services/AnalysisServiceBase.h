#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalysisModule.h"
#include "analytics/services/IAnalysisService.h"
#include "core/logging/ILogger.h"
#include "core/runtime/PackageService.h"

namespace Corvelle::Analysis {



// What the back-ends share: events and properties wait in queues until the
// SDK is ready and are drained once, on the main thread; sensitive events
// are dropped while the player refuses the privacy terms. A service that
// failed to start keeps nothing: its queues are emptied and later sends
// are dropped with a line each.
class AnalysisServiceBase : public Plinthar::GameServices::PackageService<AnalysisModule>, public IAnalysisService {
public:
    explicit AnalysisServiceBase(AnalysisModule* module) : PackageService(module) {}

    void OnSendEvent(const void* sender, std::shared_ptr<const EventInfo> eventInfo) override;
    void OnSetUserProperty(const void* sender, std::shared_ptr<const PropertyInfo> propertyInfo) override;
    Plinthar::GameServices::Status CurrentStatus() const override { return PackageService::CurrentStatus(); }
    void Start() override { PackageService::Init(); }

    virtual std::shared_ptr<Plinthar::GameServices::ILogger> Logger() const = 0;

    std::size_t WaitingEvents() const { return EventWaitQueue.size(); }
    std::size_t WaitingProperties() const { return PropertyWaitQueue.size(); }

protected:
    virtual void OnSendEvent(const std::string& eventName, bool isSensitivity,
                             const std::vector<EventParameter>& parameters) = 0;
    virtual void OnSetUserProperty(const std::string& key, const std::string& value) = 0;
    virtual void OnInitSucceed();
    // "EVENT_SEND : " + the event's text, at Info.
    virtual void LogEvent(const EventInfo& eventInfo);

    void SetStatus(Plinthar::GameServices::Status status) override;
    // "|[Analytics]:" + message, on the service's own logger.
    void Log(const std::string& message,
             Plinthar::GameServices::LogLevel level = Plinthar::GameServices::LogLevel::Info) override;
    bool LogEnabled(Plinthar::GameServices::LogLevel level) const;

    void SendEvent(const std::shared_ptr<const EventInfo>& eventInfo);
    void LogNotSent(const std::string& eventName, const std::string& message);
    void LogPropertySet(const std::string& key, const std::string& value);
    void LogPropertyNotSet(const std::string& key, const std::string& message);

    std::deque<std::shared_ptr<const EventInfo>> EventWaitQueue;
    std::deque<std::shared_ptr<const PropertyInfo>> PropertyWaitQueue;
};

}  // namespace Corvelle::Analysis
