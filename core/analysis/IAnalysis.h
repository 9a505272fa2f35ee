#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/analysis/EventParameter.h"
#include "core/analysis/UserProfile.h"
#include "core/runtime/PackageApi.h"
#include "engine/core/Event.h"

namespace Corvelle::Analysis {

// The analytics back-ends, as flags.
enum class Platform { Firebase = 1, Facebook = 2, ThinkingData = 4 };

// True for the platforms that receive a send.
using ConditionFilter = std::function<bool(Platform)>;

// One delivered event, shared by every service that receives it.
struct EventInfo {
    std::string EventName;
    bool IsSensitivity = false;
    std::vector<EventParameter> Parameters;

    EventInfo() = default;
    EventInfo(std::string eventName, bool isSensitivity, std::vector<EventParameter> parameters)
        : EventName(std::move(eventName)), IsSensitivity(isSensitivity), Parameters(std::move(parameters)) {}
    // "name => {key(Type): value,...}".
    std::string ToString() const;
};

// One user property handed to the services.
struct PropertyInfo {
    std::string Key;
    std::string Value;
};

// One attribution event.
struct EventToken {
    std::string EventName;
    std::string Token;
    EventToken(std::string token, std::string eventName) : EventName(std::move(eventName)), Token(std::move(token)) {}
    // "[Token:t，EventName:n]".
    std::string ToString() const { return "[Token:" + Token + "，EventName:" + EventName + "]"; }
};

// A road for events to some of the analytics platforms.
class ICondition {
public:
    virtual ~ICondition() = default;
    virtual void SendEvent(const std::string& eventName, bool isSensitivity,
                           const std::vector<EventParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& key, const std::string& value) = 0;
};

// The analysis package's public face.
class IAnalysis : public ICondition, public virtual Plinthar::GameServices::IAPI {
public:
    // Sends through the platforms `filter` admits; no filter: the module itself.
    virtual std::shared_ptr<ICondition> CreateCondition(ConditionFilter filter) = 0;
    virtual engine::Event<const EventInfo&>& OnSendEvent() = 0;
    // The stored profile; nothing before the package has loaded it.
    virtual std::optional<UserProfile> GetUserProfile() const = 0;
};

class IPrivacy;
class AnalysisModule;

// The game's shorthand for sending an event.
class AnalysisExtension {
public:
    // The terms are settled once the player agreed to the current version.
    static bool PrivacyIsProcessed(const IPrivacy* privacy);

    static void SendEvent(ICondition* source, const std::string& eventName,
                          const std::vector<EventParameter>& parameters = {}) {
        if (source) source->SendEvent(eventName, false, parameters);
    }

    // The road of every send (the module's and its conditions'): checks,
    // the report window, the three added parameters, then delivery.
    // Defined with the module.
    static void SendEvent(AnalysisModule* module, const ConditionFilter& filter, const std::string& eventName,
                          bool isSensitivity, const std::vector<EventParameter>& parameters);
};

}  // namespace Corvelle::Analysis
