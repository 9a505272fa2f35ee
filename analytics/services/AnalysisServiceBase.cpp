/*
 * Decides by the service's status what happens to an event or user property: passed to the
 * back-end, dropped with a warning, or held in a queue. SetStatus ends the waiting by posting work
 * to the main thread, which either sends the held items through OnInitSucceed or logs and discards
 * them. The privacy check sits in SendEvent, which direct and queued events both pass through.
 */
#include "analytics/services/AnalysisServiceBase.h"

#include "analytics/PrivacyModule.h"
#include "core/threading/MainThreadContext.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogLevel;
using Plinthar::GameServices::Status;

namespace {
constexpr const char* kFailed = "Service initialization failed";
}

// A missing logger counts as disabled, so Log can use the logger without a null check of its own.
// The level is tested as a set of flags against the logger's levels.
bool AnalysisServiceBase::LogEnabled(LogLevel level) const {
    auto logger = Logger();
    return logger && Plinthar::GameServices::HasAny(logger->LogLevel(), level);
}

void AnalysisServiceBase::Log(const std::string& message, LogLevel level) {
    if (!LogEnabled(level)) return;
    Logger()->Log("|[Analytics]:" + message, level);
}

void AnalysisServiceBase::LogNotSent(const std::string& eventName, const std::string& message) {
    // Checked before the text is built, to spare the string work when warnings are off. A dropped
    // "login" event gives "|[Analytics]:EVENT_NO_SEND : login => Service initialization failed".
    if (LogEnabled(LogLevel::Warn)) Log("EVENT_NO_SEND : " + eventName + " => " + message, LogLevel::Warn);
}

void AnalysisServiceBase::LogPropertySet(const std::string& key, const std::string& value) {
    if (LogEnabled(LogLevel::Info)) Log("USER_PROPERTY_SET : " + key + " => " + value, LogLevel::Info);
}

void AnalysisServiceBase::LogPropertyNotSet(const std::string& key, const std::string& message) {
    if (LogEnabled(LogLevel::Warn)) Log("USER_PROPERTY_NO_SET : " + key + " => " + message, LogLevel::Warn);
}

void AnalysisServiceBase::LogEvent(const EventInfo& eventInfo) {
    if (LogEnabled(LogLevel::Info)) Log("EVENT_SEND : " + eventInfo.ToString(), LogLevel::Info);
}

void AnalysisServiceBase::OnSendEvent(const void*, std::shared_ptr<const EventInfo> eventInfo) {
    if (!eventInfo) return;
    const auto status = CurrentStatus();
    if (status == Status::Initialized) {
        SendEvent(eventInfo);
    } else if (status == Status::InitializeFailed) {
        LogNotSent(eventInfo->EventName, kFailed);
    } else {
        // Logged before the push, because the move below leaves eventInfo null. A held event thus
        // also shows up as EVENT_NO_SEND, and gets its EVENT_SEND line when it really goes out.
        LogNotSent(eventInfo->EventName,
                   "The event has been added to the waiting queue and will be sent after initialization");
        EventWaitQueue.push_back(std::move(eventInfo));
    }
}

void AnalysisServiceBase::OnSetUserProperty(const void*, std::shared_ptr<const PropertyInfo> propertyInfo) {
    if (!propertyInfo) return;
    const auto status = CurrentStatus();
    if (status == Status::Initialized) {
        LogPropertySet(propertyInfo->Key, propertyInfo->Value);
        // The overload with two strings is the back-end's hook, so this is not a recursive call.
        OnSetUserProperty(propertyInfo->Key, propertyInfo->Value);
    } else if (status == Status::InitializeFailed) {
        LogPropertyNotSet(propertyInfo->Key, kFailed);
    } else {
        LogPropertyNotSet(propertyInfo->Key,
                          "The user property has been added to the waiting queue and will be sent after initialization");
        PropertyWaitQueue.push_back(std::move(propertyInfo));
    }
}

void AnalysisServiceBase::SendEvent(const std::shared_ptr<const EventInfo>& eventInfo) {
    if (!eventInfo) return;
    // Judged when actually sent, so a queued event meets today's answer.
    if (eventInfo->IsSensitivity && PrivacyModule::IsPrivacyRefused()) {
        LogNotSent(eventInfo->EventName, "User disagrees with privacy");
        return;
    }
    LogEvent(*eventInfo);
    OnSendEvent(eventInfo->EventName, eventInfo->IsSensitivity, eventInfo->Parameters);
}

// Properties go first, so the back-end has them before it receives the held events. Each item is
// taken off its queue before it is handed over, so an exception from the back-end cannot leave it
// there to be sent again.
void AnalysisServiceBase::OnInitSucceed() {
    while (!PropertyWaitQueue.empty()) {
        auto property = std::move(PropertyWaitQueue.front());
        PropertyWaitQueue.pop_front();
        LogPropertySet(property->Key, property->Value);
        OnSetUserProperty(property->Key, property->Value);
    }
    while (!EventWaitQueue.empty()) {
        auto event = std::move(EventWaitQueue.front());
        EventWaitQueue.pop_front();
        SendEvent(event);
    }
}

void AnalysisServiceBase::SetStatus(Status status) {
    // Read before the base class stores the new status. Comparing the two makes the work below run
    // on a change only: setting Initialized twice in a row posts one drain.
    const auto previous = CurrentStatus();
    PackageService::SetStatus(status);
    if (status == Status::Initialized && previous != Status::Initialized) {
        Plinthar::GameServices::MainThreadContext::Post([this] { OnInitSucceed(); });
    } else if (status == Status::InitializeFailed && previous != Status::InitializeFailed) {
        // A failed service stays failed for the process: holding its sends
        // would only grow without end.
        Plinthar::GameServices::MainThreadContext::Post([this] {
            while (!PropertyWaitQueue.empty()) {
                // The key is read from the front element, so the log line has to come before the
                // pop.
                LogPropertyNotSet(PropertyWaitQueue.front()->Key, kFailed);
                PropertyWaitQueue.pop_front();
            }
            while (!EventWaitQueue.empty()) {
                LogNotSent(EventWaitQueue.front()->EventName, kFailed);
                EventWaitQueue.pop_front();
            }
        });
    }
}

}  // namespace Corvelle::Analysis
