/*
 * Runs the analysis module against recorded Firebase and Facebook calls and checks what reaches
 * each SDK and what is held back. Apart from the test of FacebookUtils alone, each test starts the
 * module, sends events or properties, steps frames and then compares the recorded calls with the
 * captured log. Where the frames stand matters: a send before them goes through the services'
 * waiting queues, a send after them meets services that have already started or failed.
 */
#include <fstream>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsFixture.h"
#include "analytics/PrivacyModule.h"
#include "analytics/services/AnalysisServiceBase.h"
#include "platform/sdk/FirebaseSdk.h"

using namespace Corvelle::Analysis;
using platform::sdk::AnalyticsCall;
using platform::sdk::FacebookCall;

namespace {

class AnalysisServicesTest : public qmtest::AnalyticsTest {
protected:
    // FacebookCalls() has already dropped the profile's own reports; this keeps just the logged
    // events, so an Init call cannot disturb the sizes and indexes the tests use.
    std::vector<FacebookCall> FacebookEvents() const {
        std::vector<FacebookCall> out;
        for (auto& c : FacebookCalls()) {
            if (c.kind == FacebookCall::Kind::LogAppEvent) out.push_back(c);
        }
        return out;
    }
};

TEST_F(AnalysisServicesTest, QueuedPropertiesReachFirebaseBeforeQueuedEvents) {
    qmtest::LogCapture log;
    auto module = StartModule();
    module->SendEvent("a", false, {});
    module->SendEvent("b", false, {});
    module->SendEvent("c", false, {});
    module->SetUserProperty("tier", "gold");
    Step();  // delivered to the services; Firebase is not ready yet
    // The [Firebase] tag in the pattern keeps lines of the other service out of the count.
    EXPECT_EQ(qmtest::LinesWith(log, "[Firebase] |[Analytics]:EVENT_NO_SEND : a => The event has been added to the "
                                     "waiting queue and will be sent after initialization")
                  .size(),
              1u);
    EXPECT_EQ(qmtest::LinesWith(log, "[Firebase] |[Analytics]:USER_PROPERTY_NO_SET : tier => The user property has "
                                     "been added to the waiting queue and will be sent after initialization")
                  .size(),
              1u);
    Frames(3);
    // The property was set last but must arrive first: tier, then a, b, c in the order they were
    // sent. Other kinds of SDK call are left out, as they have no place in this order.
    std::vector<std::string> order;
    for (const auto& c : SdkCalls()) {
        if (c.kind == AnalyticsCall::Kind::LogEvent || c.kind == AnalyticsCall::Kind::SetUserProperty) {
            order.push_back(c.name);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"tier", "a", "b", "c"}));
    EXPECT_EQ(qmtest::LinesWith(log, "USER_PROPERTY_SET : tier => gold").size(), 2u);  // both services
    // The first line of the user property file must be one complete JSON object. ASSERT stops the
    // test if there is no line, because parsing an empty text would throw.
    std::ifstream in(platform::sdk::AnalyticsSdk::UserPropertiesPath());
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    auto json = nlohmann::json::parse(line);
    EXPECT_EQ(json["key"], "tier");
    EXPECT_EQ(json["value"], "gold");
    EXPECT_TRUE(json["time"].is_number_integer());
}

TEST_F(AnalysisServicesTest, ASensitiveEventIsDroppedWhileThePrivacyTermsAreRefused) {
    qmtest::LogCapture log;
    auto privacy = std::make_shared<PrivacyModule>();
    Plinthar::GameServices::GameContext::RegisterPackage(privacy);
    // The refusal is in place before the module starts, so the first x already waits under refused
    // terms and must be dropped when the queue is emptied.
    privacy->SetPrivacyIsRefused(true);
    auto module = StartModule();
    module->SendEvent("x", true, {});  // waits in the queue first
    module->SendEvent("y", false, {});
    Frames(4);
    // This second x meets a started service and takes the direct path. Both drops write the same
    // line, hence the count of 2 below.
    module->SendEvent("x", true, {});
    Step();
    EXPECT_EQ(qmtest::LinesWith(log, "[Firebase] |[Analytics]:EVENT_NO_SEND : x => User disagrees with privacy").size(),
              2u);
    auto events = FirebaseEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "y");
    std::ifstream in(platform::sdk::AnalyticsSdk::EventsPath());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name is searched with its quotes, so a letter x inside some other word of the file does
    // not count as the event.
    EXPECT_EQ(text.find("\"x\""), std::string::npos);
}

TEST_F(AnalysisServicesTest, FacebookTakesARealValueToSumAndRenamesTheCurrency) {
    qmtest::LogCapture log;
    auto module = StartModule();
    // The services finish starting here, so the events below are not held in the waiting queue.
    Frames(3);
    // 2.5 is a real number and becomes valueToSum; the whole number 3 of the reward event does
    // not. 2.5 has an exact float form, so the equality check needs no tolerance.
    module->SendEvent("purchase", false, {{"value", 2.5}, {"currency", "USD"}});
    module->SendEvent("reward", false, {{"value", 3}});
    Frames(2);
    auto events = FacebookEvents();
    ASSERT_EQ(events.size(), 2u);
    ASSERT_TRUE(events[0].valueToSum.has_value());
    EXPECT_EQ(*events[0].valueToSum, 2.5f);
    // The order matters too: value keeps its place, the module's own lib_ keys follow, and
    // currency comes back at the end under the name fb_currency.
    std::vector<std::string> keys;
    for (const auto& [k, v] : events[0].parameters) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"value", "lib_net_status", "lib_event_timestamp", "lib_event_id",
                                              "fb_currency"}));
    EXPECT_EQ(std::get<std::string>(events[0].parameters.back().second), "USD");
    EXPECT_FALSE(events[1].valueToSum.has_value());
    EXPECT_TRUE(log.Contains("The event[purchase] contains a parameter named value, valueToSum has been added"));
    EXPECT_TRUE(log.Contains("[Facebook] |[Analytics]:EVENT_SEND : purchase => {value(Double): 2.5,"));
}

TEST_F(AnalysisServicesTest, TwoFacebookStartsBeforeTheFirstFrameInitialiseOnce) {
    // Holding back the SDK's answer keeps both starts pending together. CompletePendingInit then
    // has to finish both tasks, although Init was called once.
    platform::sdk::FacebookSdk::SetCallsBack(false);
    auto first = FacebookUtils::Initialize();
    auto second = FacebookUtils::Initialize();
    Frames(2);
    platform::sdk::FacebookSdk::CompletePendingInit();
    Frames(2);
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_EQ(first.Result(), Plinthar::GameServices::InitResult::Success);
    EXPECT_EQ(second.Result(), Plinthar::GameServices::InitResult::Success);
    int inits = 0;
    for (const auto& c : platform::sdk::FacebookSdk::Calls()) inits += c.kind == FacebookCall::Kind::Init;
    EXPECT_EQ(inits, 1);
}

TEST_F(AnalysisServicesTest, AFailedServiceDropsWhatWaitedAndQueuesNothingMore) {
    qmtest::LogCapture log;
    // The failing status must be set before the module starts, since the start is what meets it.
    platform::sdk::FirebaseSdk::SetDependencyStatus(2);
    auto module = StartModule();
    module->SendEvent("early", false, {});
    module->SetUserProperty("p", "v");
    Frames(4);
    // early and p were waiting when the start failed, late comes after the failure. All three must
    // be refused with the same reason, and each just once.
    module->SendEvent("late", false, {});
    Step();
    EXPECT_TRUE(FirebaseEvents().empty());
    EXPECT_EQ(qmtest::LinesWith(log, "EVENT_NO_SEND : early => Service initialization failed").size(), 1u);
    EXPECT_EQ(qmtest::LinesWith(log, "EVENT_NO_SEND : late => Service initialization failed").size(), 1u);
    EXPECT_EQ(qmtest::LinesWith(log, "USER_PROPERTY_NO_SET : p => Service initialization failed").size(), 1u);
    for (const auto& service : module->Services()) {
        // Services that do not derive from AnalysisServiceBase are passed over. Neither count can
        // be negative, so a sum of zero means both queues are empty.
        if (auto* base = dynamic_cast<AnalysisServiceBase*>(service.get())) {
            EXPECT_EQ(base->WaitingEvents() + base->WaitingProperties(), 0u);
        }
    }
    EXPECT_EQ(FacebookEvents().size(), 2u);  // Facebook started: it is not held back
}

}  // namespace
