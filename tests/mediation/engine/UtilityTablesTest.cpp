/*
 * Pins the small helpers of the mediation engine with tables of inputs and expected results: app
 * ids, network names, error texts, time stamps, log lines, smallest-key choice, language codes,
 * frame-loop waits and the logging of failed tasks. Most cases call a static function and compare
 * its answer. The time cases set the fixture's clock by hand, and the waits and the failed task
 * need frames, because their work is done as the engine steps.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/results/AdErrorClient.h"
#include "mediation/engine/results/SimpleErrorClient.h"
#include "mediation/engine/utils/AppIdParser.h"
#include "mediation/engine/utils/Extensions.h"
#include "mediation/engine/utils/GameTime.h"
#include "mediation/engine/utils/LanguageUtil.h"
#include "mediation/engine/utils/NetworkMapping.h"
#include "mediation/engine/utils/Waits.h"
#include "mediation/MediationFixture.h"

using namespace Tarnwick::Core;
using Tarnwick::Plugins2::Protocol::Target;

namespace {

class UtilityTablesTest : public qmtest::MediationTest {};

TEST_F(UtilityTablesTest, AppIdsAreTakenForTheirTarget) {
    struct Case {
        Target target;
        std::string origin;
        std::optional<std::string> id;
    };
    // An entry is a target's letter, a dash and the id, and entries are joined by a tilde in
    // either order. In the third case iOS has no entry of its own, so the one marked with a colon
    // answers with 99. A text without any marks is the id itself, while an entry for the other
    // target or a blank text gives no id.
    for (const auto& c : std::vector<Case>{
             {Target::Android, "a-11~i-22", "11"},
             {Target::Android, "i-22~a-11", "11"},
             {Target::IOS, "a-11~:-99", "99"},  // the default entry
             {Target::Android, "12345", "12345"},
             {Target::Android, "i-22", std::nullopt},
             {Target::Android, "  ", std::nullopt},
         }) {
        EXPECT_EQ(AppIdParser::GetAppId(c.target, c.origin), c.id) << c.origin;
    }
    // The blank iOS id is passed over, so it neither leaves an empty entry nor blocks the 22 that
    // follows.
    EXPECT_EQ(AppIdParser::MergeAppIds({{Target::Android, "11"}, {Target::IOS, " "}, {Target::IOS, "22"}}), "a-11~i-22");
    // 7 is outside the named targets; the lookup must throw and not make up a prefix.
    EXPECT_THROW(AppIdParser::GetAppIdPrefix(static_cast<Target>(7)), std::out_of_range);
}

TEST_F(UtilityTablesTest, MediatedNetworkNamesMapExactlyWithOneNativeDropped) {
    for (const auto& [name, id] : std::vector<std::pair<std::string, int>>{
             {"Google AdMob", 50002},
             {"Google AdMob Native", 50002},
             {"Smaato Native", 50012},
             {"Smaato Native Native", -1},  // " Native" goes once only
             {"google admob", -1},          // letter case counts
             {"   ", -1},
             {"", -1},
             {"TappxCustomAdapter", 50054},
         }) {
        EXPECT_EQ(NetworkMapping::ToAdsNetworkIdForApplovin(name), id) << name;
    }
    EXPECT_EQ(NetworkMapping::TransformNetworkId(Tarnwick::Api::Platform::Applovin, "", "Pangle"), 50043);
    // The same name that gives 50043 for Applovin gives -1 here, so the name table is not
    // consulted for Admob.
    EXPECT_EQ(NetworkMapping::TransformNetworkId(Tarnwick::Api::Platform::Admob, "", "Pangle"), -1);
}

TEST_F(UtilityTablesTest, AnalyticsErrorTextsAddTheMediatedNetworkOnlyWhenItSaidSomething) {
    auto plugin = [](std::string mediatedCode, std::string mediatedMessage) {
        AdErrorClient e;
        e.code = 3;
        e.message = "no fill";
        e.mediated_network_code = std::move(mediatedCode);
        e.mediated_network_message = std::move(mediatedMessage);
        return e;
    };
    EXPECT_EQ(Extensions::ToAnalyticsErrorMessage(plugin("2", "timeout")), "3_no fill/2_timeout");
    EXPECT_EQ(Extensions::ToAnalyticsErrorMessage(plugin("", "")), "3_no fill");
    // A blank message drops the whole mediated part, even though a code was given.
    EXPECT_EQ(Extensions::ToAnalyticsErrorMessage(plugin("x", " ")), "3_no fill");
    // The code x is not a number, so its place before the underscore stays empty while the message
    // is kept.
    EXPECT_EQ(Extensions::ToAnalyticsErrorMessage(plugin("x", "timeout")), "3_no fill/_timeout");
    EXPECT_EQ(Extensions::ToAnalyticsErrorMessage(SimpleErrorClient(MediationError::ByTimeout)), "40001_ByTimeout");
    // With its code and underscore the text would be 302 characters long; it is cut to 100.
    EXPECT_EQ(Extensions::ToAnalyticsErrorMessage(SimpleErrorClient(1, std::string(300, 'x'))).size(), 100u);
}

TEST_F(UtilityTablesTest, TimeStampsRoundHalvesToEven) {
    const auto epoch = engine::DateTime::UnixEpoch();
    struct Case {
        std::int64_t ticks;  // 100 ns since the epoch
        std::int64_t milliseconds;
    };
    // 10,000 ticks make a millisecond. 25,000 and 35,000 are exact halves, 2.5 and 3.5, and go to
    // the even neighbours 2 and 4; one tick either side of 2.5 rounds the ordinary way. The
    // negative half goes to -2, not -3.
    for (const auto& c : std::vector<Case>{{25'000, 2}, {35'000, 4}, {24'999, 2}, {25'001, 3}, {-25'000, -2}}) {
        clock_->Set(epoch.AddTicks(c.ticks));
        EXPECT_EQ(GameTime::GetTimestamps(), c.milliseconds) << c.ticks;
    }
    // Whole seconds follow the same rule: 2.5 s gives 2 and 3.5 s gives 4.
    clock_->Set(epoch.AddMilliseconds(2500));
    EXPECT_EQ(GameTime::GetTimeSeconds(), 2);
    clock_->Set(epoch.AddMilliseconds(3500));
    EXPECT_EQ(GameTime::GetTimeSeconds(), 4);
    // 19 ticks are 1.9 microseconds and the answer is 1, so this unit is cut off, not rounded.
    clock_->Set(epoch.AddTicks(19));
    EXPECT_EQ(GameTime::GetTimeMicroSeconds(), 1);
}

TEST_F(UtilityTablesTest, TheAdEventLineFallsBackToTheUnitsEcpm) {
    Api::RequestParameter request(Tarnwick::Api::AdFormat::Reward, "scene", "27749");
    request.RequestKey = "KEY";
    PlatformMedium medium;
    medium.SetPlatform(Tarnwick::Api::Platform::Admob);
    medium.placement_app_id = "app";
    medium.placement_id = "unit";
    // 1.5 is exact in binary, so the log text can be compared letter for letter.
    medium.extra_data.ecpm = 1.5f;
    Api::AdParameter unit(nullptr, "req-unit", medium);
    EXPECT_EQ(L::DoText("In", "onAdLoaded", &request, &unit, 0),
              "In: ==> onAdLoaded # { Id=KEY, PlacementId=27749, AdFormat=Reward, Step=0, Platform=Admob, "
              "SdkAppId=app, SdkUnitId=unit, ReqSdkUnitId=req-unit, Value=1.5. }");
    request.Controller.concurrent = 1024;
    SimpleErrorClient error(MediationError::ByTimeout);
    // Without a unit the platform and unit id fields leave the line and Value is 0; the error is
    // appended at the end.
    EXPECT_EQ(L::DoText("Out", "onAdFailedToLoad", &request, nullptr, 0, nullptr, &error),
              "Out: ==> onAdFailedToLoad # { Id=KEY, PlacementId=27749, AdFormat=Reward, LoadMethod=1024, Value=0, "
              "Error=[40001:<ByTimeout>]. }");
    EXPECT_EQ(L::DoText("In", "x", nullptr), "In: ==> x request param is null.");
}

TEST_F(UtilityTablesTest, MinByTakesTheSmallestKeyAndTheFirstOfEqualOnes) {
    using Step = std::pair<int, char>;  // (step, which)
    auto step = [](const Step& s) { return s.first; };
    // The steps the cascades pass count from 0: a default key of 0 must not
    // stand for "nothing chosen yet".
    EXPECT_EQ(Extensions::MinBy(std::vector<Step>{{0, 'a'}, {2, 'b'}, {1, 'c'}}, step), (Step{0, 'a'}));
    EXPECT_EQ(Extensions::MinBy(std::vector<Step>{{3, 'a'}, {1, 'b'}, {1, 'c'}}, step), (Step{1, 'b'}));
    // No elements give no value, which a caller can tell apart from an element with key 0.
    EXPECT_EQ(Extensions::MinBy(std::vector<Step>{}, step), std::nullopt);
}

TEST_F(UtilityTablesTest, TheSystemLanguageGoesAsItsCode) {
    for (const auto& [locale, code] : std::vector<std::pair<std::string, std::string>>{
             {"zh_CN.UTF-8", "zh_CN"}, {"zh_TW.UTF-8", "zh-HK"}, {"zh_HK", "zh-HK"}, {"zh", "zh"},
             {"de_DE.UTF-8", "de"},    {"pt_BR", "pt"},          {"nb_NO", "no"},  {"hi_IN.UTF-8", "en"},
             {"C", "en"},              {"", "en"},
         }) {
        // Two steps are tested together: the locale text is first turned into a language, then
        // into the code. Taiwan and Hong Kong share zh-HK, nb becomes no, and a language without a
        // code of its own here, such as Hindi, falls back to en, as do C and the empty text.
        EXPECT_EQ(LanguageUtil::ToLanguageCode(platform::DeviceLocale::LanguageOf(locale)), code) << locale;
    }
}

TEST_F(UtilityTablesTest, FrameLoopWaitsRunOnceFromTheirFirstPoll) {
    auto seconds = std::make_shared<CancellationWaitForSeconds>(1.0);
    Frames(30);  // not polled yet: the deadline is not fixed
    auto wait = YieldInstruction::Wait(seconds);
    // 55 frames are 0.92 s after the first poll. Counted from construction it would be 85 frames,
    // 1.42 s, and the wait of one second would already be over.
    Frames(55);
    EXPECT_FALSE(wait.IsCompleted());
    Frames(10);
    EXPECT_TRUE(wait.IsCompleted());
    EXPECT_THROW(seconds->Reset(), std::logic_error);

    auto cancelled = std::make_shared<CancellationWaitForSeconds>(100.0);
    auto stopped = YieldInstruction::Wait(cancelled);
    Frames(2);
    // The wait has nearly 100 s to go, so only the cancel can complete it within two frames.
    cancelled->Cancel();
    Frames(2);
    EXPECT_TRUE(stopped.IsCompleted());
    EXPECT_TRUE(cancelled->Canceled());

    int asked = 0;
    std::vector<bool> heard;
    // The condition holds on its third call. The listener hears each answer, the two refusals
    // included, and the polling ends with the first true.
    auto until = std::make_shared<WaitUntilWithInterval>([&] { return ++asked == 3; }, 0.5,
                                                         [&](bool result) { heard.push_back(result); });
    auto done = YieldInstruction::Wait(until);
    Frames(90);  // 1.5 s: asked at the first poll, then every half second
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(heard, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(until->Completed());
    EXPECT_TRUE(done.IsCompleted());
}

TEST_F(UtilityTablesTest, AFailedTaskIsLoggedOnTheMainThreadAndGoesNoFurther) {
    qmtest::LogCapture log;
    engine::Debug::SetEcho(false);
    engine::TaskCompletionSource<int> source;
    // The task is still pending when it is handed over, so the failure set later on another thread
    // must find the check already attached.
    Extensions::CheckException(source.GetTask());
    // A task that succeeded must log nothing; the count of one exception below covers this as
    // well.
    Extensions::CheckException(engine::Task<int>::FromResult(1));
    std::thread([&] { source.TrySetException(std::make_exception_ptr(std::runtime_error("core start failed"))); }).join();
    // The frames bring the failure to the main thread, where it may be logged but must not be
    // thrown out of the loop.
    EXPECT_NO_THROW(Frames(2));
    engine::Debug::SetEcho(true);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
    EXPECT_TRUE(log.Contains("core start failed"));
}

}  // namespace
