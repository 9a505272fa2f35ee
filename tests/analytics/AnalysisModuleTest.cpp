/*
 * Tests how the analysis module carries events from SendEvent to the Firebase and Facebook SDKs,
 * and when it holds, filters or drops them. A module is either started through the fixture or
 * registered by hand where the time before InitAPI matters. The cases then read the recorded SDK
 * calls, the raised notifications, the log or the module's status, running frames first where
 * delivery needs them. Two cases also write the send-time archive directly, which moves a report
 * window without any waiting.
 */
#include <algorithm>
#include <regex>
#include <set>
#include <stdexcept>

#include "analytics/AnalyticsFixture.h"
#include "archive/Archives.h"
#include "archive/preference/PreferenceArchiveCreator.h"
#include "core/corvelle/Cv.h"

using namespace Corvelle::Analysis;
using platform::sdk::AnalyticsCall;

namespace {

class AnalysisModuleTest : public qmtest::AnalyticsTest {};

TEST_F(AnalysisModuleTest, AnEventReachesFirebaseWithTheThreeAddedParameters) {
    qmtest::LogCapture log;
    auto module = StartModule();
    module->SendEvent("level_start", false, {{"level", 3}, {"mode", "classic"}});
    module->SendEvent("level_start", false, {{"level", 3}, {"mode", "classic"}});
    Frames(3);
    auto events = FirebaseEvents();
    ASSERT_EQ(events.size(), 2u);
    const auto& p = events[0].parameters;
    ASSERT_EQ(p.size(), 5u);
    const char* keys[] = {"level", "mode", "lib_net_status", "lib_event_timestamp", "lib_event_id"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p[i].key, keys[i]);
    // The caller's int arrives as a 64-bit integer. std::get throws if the variant holds another
    // type, so this line checks the type along with the value.
    EXPECT_EQ(std::get<std::int64_t>(p[0].value), 3);
    EXPECT_EQ(std::get<std::string>(p[2].value), "WIFI");
    // The tolerance of 60000 ms allows for the time between the send and this reading of the
    // clock.
    EXPECT_NEAR(static_cast<double>(std::get<std::int64_t>(p[3].value)),
                static_cast<double>(Corvelle::Core::TimeUtil::TimeMilliseconds()), 60000.0);
    // The pattern is a version 4 UUID in lower case: the third group opens with 4, the fourth with
    // 8, 9, a or b.
    const std::regex v4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    const auto& id = std::get<std::string>(p[4].value);
    EXPECT_TRUE(std::regex_match(id, v4)) << id;
    // The two sends have the same name and parameters, so differing ids show that the id is made
    // per send and not derived from the content.
    EXPECT_NE(std::get<std::string>(events[1].parameters[4].value), id);
    auto sent = qmtest::LinesWith(log, "EVENT_SEND : level_start => {");
    ASSERT_EQ(sent.size(), 4u);  // Firebase and Facebook, twice
    // After the sort the Facebook lines hold places 0 and 1, so sent[2] is a Firebase line
    // whatever order the SDKs were served in.
    std::sort(sent.begin(), sent.end());  // "[Facebook]" first
    EXPECT_NE(sent[2].find("[Firebase] |[Analytics]:EVENT_SEND : level_start => {level(Int64): 3,mode(String): "
                           "classic,lib_net_status(String): WIFI,lib_event_timestamp(Int64): "),
              std::string::npos)
        << sent[2];
}

TEST_F(AnalysisModuleTest, SendsBeforeTheStartArriveAfterIt) {
    auto module = std::make_shared<AnalysisModule>();
    Plinthar::GameServices::GameContext::RegisterPackage(module);
    std::vector<std::string> raised;
    module->OnSendEvent().Add([&](const EventInfo& e) {
        if (!Incidental(e.EventName)) raised.push_back(e.EventName);
    });
    module->SendEvent("early", false, {});
    // The module is registered but not initialized while these frames run, so an event raised here
    // would mean that the send was not held back.
    Frames(2);
    EXPECT_TRUE(raised.empty());
    module->InitAPI();
    Frames(4);
    EXPECT_EQ(raised, std::vector<std::string>{"early"});
    ASSERT_EQ(FirebaseEvents().size(), 1u);
    EXPECT_EQ(FirebaseEvents()[0].name, "early");
}

TEST_F(AnalysisModuleTest, AFilterThatAdmitsNoneStillRaisesTheNotification) {
    auto module = StartModule();
    int raised = 0;
    module->OnSendEvent().Add([&](const EventInfo& e) { raised += !Incidental(e.EventName); });
    auto nowhere = module->CreateCondition([](Platform) { return false; });
    // A filter gets a condition object of its own, a new one on each call, while a null filter
    // gives back the module itself.
    EXPECT_NE(nowhere.get(), static_cast<ICondition*>(module.get()));
    EXPECT_NE(module->CreateCondition([](Platform) { return false; }), nowhere);
    EXPECT_EQ(module->CreateCondition(nullptr).get(), static_cast<ICondition*>(module.get()));
    nowhere->SendEvent("dropped", false, {});
    nowhere->SetUserProperty("p", "v");
    Frames(3);
    // The notification does not depend on the filter: the dropped event still raises it once, and
    // the loops below check that neither SDK received anything from this condition.
    EXPECT_EQ(raised, 1);
    for (const auto& c : SdkCalls()) {
        EXPECT_NE(c.kind, AnalyticsCall::Kind::LogEvent);
        EXPECT_NE(c.kind, AnalyticsCall::Kind::SetUserProperty);
    }
    for (const auto& c : FacebookCalls()) {
        EXPECT_NE(c.kind, platform::sdk::FacebookCall::Kind::LogAppEvent);
    }
}

TEST_F(AnalysisModuleTest, TheReportWindowKeepsItsEndMillisecond) {
    auto archive = Plinthar::Archive::Archives::GetArchive<Plinthar::Archive::IPreferenceArchive>("analysis_send_time");
    archive->SetLong("level_up", 1'000'000);
    const ConfigKeyValue entry{"level_up", TickType::FirstSendTime, 24};
    // 24 hours are 86,400,000 ms, so a window opened at 1,000,000 still holds at 87,400,000 and is
    // over one millisecond later.
    EXPECT_TRUE(PeriodCondition::Test(entry, 1'000'000 + 24 * 3'600'000LL));
    EXPECT_FALSE(PeriodCondition::Test(entry, 1'000'000 + 24 * 3'600'000LL + 1));
    // A window of zero hours is closed even at the instant it would open, and a blank key is
    // turned down although its period is valid.
    EXPECT_FALSE(PeriodCondition::Test({"level_up", TickType::FirstSendTime, 0}, 1'000'000));
    EXPECT_FALSE(PeriodCondition::Test({" ", TickType::FirstSendTime, 24}, 1'000'000));
}

TEST_F(AnalysisModuleTest, FirstSendTimeStartsTheWindowAtTheFirstTest) {
    settings_->PeriodicReportConfiguration = {{"promo", TickType::FirstSendTime, 1}, {"", TickType::FirstSendTime, 5}};
    auto module = StartModule();
    const auto before = Corvelle::Core::TimeUtil::TimeMilliseconds();
    EXPECT_FALSE(module->IsFilter("promo"));
    EXPECT_FALSE(module->IsFilter("other"));
    auto archive = Plinthar::Archive::Archives::GetArchive<Plinthar::Archive::IPreferenceArchive>("analysis_send_time");
    const auto stored = archive->GetLong("promo", 0);
    EXPECT_GE(stored, before);
    // One record only: neither the unconfigured "other" nor the entry with the empty key leaves a
    // time behind.
    EXPECT_EQ(archive->GetAll().size(), 1u);
    // A later start reads the stored time: an hour ago and more is outside.
    archive->SetLong("promo", stored - 3'600'001);
    // One hour is 3,600,000 ms, so moving the start back by 3,600,001 puts the present at least
    // one millisecond past the window's end.
    EXPECT_TRUE(module->IsFilter("promo"));
    module->SendEvent("promo", false, {});
    Frames(3);
    EXPECT_TRUE(FirebaseEvents().empty());
}

// A start step that throws.
class FailingModule : public AnalysisModule {
protected:
    // Overriding this step reaches the failure path through the normal InitAPI call, with no SDK
    // set up to fail.
    void StartServices() override { throw std::runtime_error("service start failed"); }
};

TEST_F(AnalysisModuleTest, AFailedStartFailsTheModuleAndWaitingSendsGoOn) {
    qmtest::LogCapture log;
    auto module = std::make_shared<FailingModule>();
    Plinthar::GameServices::GameContext::RegisterPackage(module);
    int raised = 0;
    module->OnSendEvent().Add([&](const EventInfo&) { ++raised; });
    module->SendEvent("waiting", false, {});
    module->InitAPI();
    Frames(3);
    // The exception ends up in the module's status and in the log; it does not leave InitAPI or
    // the frames that follow.
    EXPECT_EQ(module->CurrentStatus(), Plinthar::GameServices::Status::InitializeFailed);
    EXPECT_TRUE(log.Contains("service start failed"));
    // This handler counts without the Incidental filter, so an extra event raised by the module
    // itself would fail the check too.
    EXPECT_EQ(raised, 1);
}

}  // namespace

namespace {

TEST_F(AnalysisModuleTest, AHandlerThatResendsWhatItReceivesStopsAtTheDepthLimit) {
    auto module = StartModule();
    qmtest::LogCapture log;
    int received = 0;
    module->OnSendEvent().Add([&](const EventInfo& e) {
        // Answering only to "echo" keeps other events out of the count and out of the recursion.
        if (e.EventName != "echo") return;
        ++received;
        module->SendEvent("echo", false, {});
    });
    // No frames are run before the checks: a started module raises the notification within
    // SendEvent, so each resend nests on the call stack.
    module->SendEvent("echo", false, {});
    // The first delivery and the sixteen nested inside handlers.
    EXPECT_EQ(received, AnalysisModule::MaxSendDepth + 1);
    // There is one error, not one per level: only the resend from the seventeenth handler is
    // dropped, and the outer handlers then return normally.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_EQ(qmtest::LinesWith(log, "[echo] sent from OnSendEvent handlers nested deeper than 16, dropped").size(), 1u);
    // The depth is back to nothing: the next send goes the same way.
    module->SendEvent("echo", false, {});
    // Seventeen more deliveries make 34; a depth left over from the first run would cut the second
    // one short.
    EXPECT_EQ(received, 2 * (AnalysisModule::MaxSendDepth + 1));
}

}  // namespace
