/*
 * Covers the two sources of user tags that TagEventExtension starts: the traffic campaign and the
 * value of ads. Campaign rules are matched at the start or when a campaign arrives later. Ad
 * events pass through MediationAdEvents into records and stored extremes, against which the eCPM
 * rules are then decided. Both paths remember what they reported, so a restart must not send it
 * again. The handlers keep static state, hence the resets around each test, and files are written
 * by workers, hence the polling loops.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"

#include "analytics/events/EcpmRecord.h"
#include "analytics/events/MediationAdEvents.h"
#include "analytics/events/ReporterPreference.h"
#include "analytics/events/TagEventExtension.h"
#include "analytics/events/UserEcpmTagHandler.h"
#include "analytics/events/UserTrafficSourceTagHandler.h"
#include "analytics/events/EventsFixture.h"
#include "archive/preference/IPreferenceArchive.h"

namespace {

using namespace Corvelle::Analysis;
using Corvelle::RemoteConfig::FetchResult;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::AdInfo;

class TagEventTest : public qmtest::EventExtensionTest {
protected:
    void SetUp() override {
        EventExtensionTest::SetUp();
        UserEcpmTagHandler::Reset();
        UserTrafficSourceTagHandler::Reset();
    }
    // The extension goes first and a few frames run, so its pending work ends before the handlers
    // it uses are reset and the base fixture is torn down.
    void TearDown() override {
        extension_.reset();
        Frames(3);
        UserEcpmTagHandler::Reset();
        UserTrafficSourceTagHandler::Reset();
        EventExtensionTest::TearDown();
    }
    // A start of the extension with the given remote values, fetched.
    void Start(std::map<std::string, std::string> values) {
        // The old extension is released before the remote state changes, so it can't react to the
        // new fetch. The new one is initialised while that fetch is still open, and End then
        // delivers the values to it. Events already sent are not cleared, so later counts include
        // those of earlier starts.
        extension_.reset();
        remote_->Refetch();
        remote_->values = std::move(values);
        extension_ = std::make_shared<TagEventExtension>();
        extension_->InitAPI();
        remote_->End(FetchResult::Success);
        Frames(3);
    }
    static AdInfo Ad(AdFormat format, std::int64_t value) {
        AdInfo info;
        info.AdFormat = format;
        info.AdValue.Value = value;
        return info;
    }
    std::shared_ptr<TagEventExtension> extension_;
};

// Order matters: the campaign summer_fb_2026 contains both conditions, and tag_fb wins because it
// is listed first.
const char* kSources = R"([{"event_name":"tag_fb","event_condition":"fb"},{"event_name":"tag_summer","event_condition":"summer"}])";

TEST_F(TagEventTest, TrafficSourceTagsAtMostOncePerInstallation) {
    // Two rules match: the first wins.
    attribution_->campaign = "summer_fb_2026";
    Start({{"user_traffic_source", kSources}});
    EXPECT_EQ(extension_->CurrentStatus(), Plinthar::GameServices::Status::Initialized);
    EXPECT_EQ(Sent("tag_"), std::vector<std::string>{"tag_fb"});
    EXPECT_TRUE(ReporterPreference::IsReported());

    // Later starts send nothing, whatever the campaign.
    qmtest::LogCapture log;
    attribution_->campaign = "winter_summer";
    Start({{"user_traffic_source", kSources}});
    // The count still includes the tag of the first start, so 1 means that the second start added
    // nothing although summer matches.
    EXPECT_EQ(Sent("tag_").size(), 1u);
    EXPECT_EQ(qmtest::LinesWith(log, "[TagEventExtension] 当前已匹配成功过用户标签，不再匹配").size(), 1u);
}

// Waiting for a change makes sense just while the campaign is unknown. One that is already there
// is judged at once, and no subscription remains even though nothing matched.
TEST_F(TagEventTest, AKnownCampaignThatMatchesNothingDoesNotListen) {
    attribution_->campaign = "organic";
    Start({{"user_traffic_source", kSources}});
    EXPECT_TRUE(Sent("tag_").empty());
    EXPECT_EQ(attribution_->campaignChanged.Count(), 0u);
    EXPECT_FALSE(ReporterPreference::IsReported());
}

TEST_F(TagEventTest, ACampaignThatArrivesLaterMatchesOnceAndUnsubscribes) {
    Start({{"user_traffic_source", kSources}});
    ASSERT_EQ(attribution_->campaignChanged.Count(), 1u);
    attribution_->campaignChanged.Invoke("");
    attribution_->campaignChanged.Invoke("organic");
    EXPECT_TRUE(Sent("tag_").empty());
    // A campaign without a match must not end the subscription, or the matching one after it would
    // be missed.
    EXPECT_EQ(attribution_->campaignChanged.Count(), 1u);
    attribution_->campaignChanged.Invoke("x_summer");
    EXPECT_EQ(Sent("tag_"), std::vector<std::string>{"tag_summer"});
    EXPECT_EQ(attribution_->campaignChanged.Count(), 0u);
}

TEST_F(TagEventTest, EcpmRecordsAreTwentyFourByteLittleEndianEntries) {
    EcpmArchive archive;
    archive.Records = {{8, 1500000, 1798718400000}, {2, -3, 7}};
    auto bytes = archive.ToBytes();
    ASSERT_EQ(bytes.size(), 48u);
    // An entry is a 4-byte length, a 4-byte number, an 8-byte value and an 8-byte time. The length
    // 0x14 is 20 and leaves out its own four bytes; 1500000 is 0x16E360, stored as 60 E3 16.
    const std::vector<std::uint8_t> first = {0x14, 0, 0, 0, 8, 0, 0, 0, 0x60, 0xE3, 0x16, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 16), first);
    EXPECT_EQ(EcpmArchive::FromBytes(bytes).Records, archive.Records);
    EXPECT_EQ(archive.Clone().Records, archive.Records);

    // A cut-off file keeps its whole records.
    struct Case {
        std::size_t length;
        std::size_t records;
    } cases[] = {{48, 2}, {47, 1}, {30, 1}, {24, 1}, {23, 0}, {19, 0}, {0, 0}};
    // Only complete entries of 24 bytes are read: 47 bytes hold one and a cut second one, 23 bytes
    // hold none.
    for (const auto& c : cases) {
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.length));
        EXPECT_EQ(EcpmArchive::FromBytes(cut).Records.size(), c.records) << c.length;
    }
    // A length that runs past the end stops the reading.
    auto broken = bytes;
    // Byte 24 is the low byte of the second entry's length, which becomes 127 while just 20 bytes
    // follow. The first entry is still returned.
    broken[24] = 0x7f;
    EXPECT_EQ(EcpmArchive::FromBytes(broken).Records.size(), 1u);

    EcpmRecord a{8, 1, 2};
    // Worked through: 8 * 397 = 3176, xor 1 = 3177, times 397 = 1261269, xor 2 = 1261271.
    // Multiplication binds tighter than xor, so the expected value needs no more brackets.
    EXPECT_EQ(a.GetHashCode(), ((8 * 397) ^ 1) * 397 ^ 2);
    // The upper half of a 64-bit value is folded onto the lower one, so 2^32 contributes 1 to the
    // hash. Plain truncation would contribute 0.
    EXPECT_EQ((EcpmRecord{8, std::int64_t{1} << 32, 0}.GetHashCode()), (8 * 397 ^ 1) * 397);
}

TEST_F(TagEventTest, AdValuesAreRecordedSavedEveryFiveSecondsAndKeepTheirExtremes) {
    Start({});
    auto& events = MediationAdEvents::Instance();
    auto info = Ad(AdFormat::Banner, 1500000);
    events.OnWinnerAdLoadedEvent.Invoke(&info);
    info.AdValue.Value = 900000;
    events.OnWinnerAdLoadedEvent.Invoke(&info);
    // The smaller second value, 900000, leaves the stored maximum as it was.
    EXPECT_EQ(ReporterPreference::Archive()->GetLong("cam_max_Banner_Fill", -1), 1500000);
    // A stored minimum of 0 is never lowered by positive values.
    EXPECT_EQ(ReporterPreference::GetMinValue(AdType::Banner, AcquisitionMode::Fill), 0);

    const auto file = data_.Path() / "ObjectFiles" / "Cv_Banner_Fill.bytes";
    // A file that doesn't exist yet counts as size 0, so waiting for the first write needs no
    // special case.
    auto size = [&] {
        std::error_code ec;
        auto n = std::filesystem::file_size(file, ec);
        return ec ? std::uintmax_t{0} : n;
    };
    // The writes run on a worker: frames without time let them land.
    auto settle = [&](std::uintmax_t want, int tries = 3000) {
        // When no write is expected, the callers pass 200 tries: long enough for a wrong write to
        // show, without the full wait of 3000.
        for (int i = 0; i < tries && size() != want; ++i) {
            Step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return size();
    };
    // The argument is absolute engine time, not a span. The loop stops before a step would reach
    // it, so until(4.8) ends below 4.8 and can't trigger the round at five seconds by
    // overshooting.
    auto until = [&](double seconds) {
        while (engine::Time::UnscaledTime() + 0.1 < seconds) Step(0.1);
    };
    // The first round comes five seconds after the start, with both values.
    until(4.8);
    EXPECT_EQ(settle(48, 200), 0u);
    until(5.2);
    // Two recorded values of 24 bytes each make 48; the third, added after this round, makes 72 at
    // the next one.
    EXPECT_EQ(settle(48), 48u);
    // Within five seconds of that round nothing more is written.
    events.OnWinnerAdLoadedEvent.Invoke(&info);
    until(9.8);
    EXPECT_EQ(settle(72, 200), 48u);
    until(10.4);
    EXPECT_EQ(settle(72), 72u);
}

TEST_F(TagEventTest, TheHundredAndFirstValueRemovesPositionFifty) {
    Start({});
    // The values 0 to 100 equal their positions, so the removed one can be read off: position 49
    // still holds 49, position 50 now holds 51. The list stays at 100 entries and keeps both its
    // oldest and its newest.
    for (int v = 0; v <= 100; ++v) UserEcpmTagHandler::RecordAdValue(AdType::Reward, AcquisitionMode::Impression, v);
    const auto& records = UserEcpmTagHandler::GetArchive(AdType::Reward, AcquisitionMode::Impression)->MemoryValue()->Records;
    ASSERT_EQ(records.size(), 100u);
    EXPECT_EQ(records[49].Value, 49);
    EXPECT_EQ(records[50].Value, 51);
    EXPECT_EQ(records.back().Value, 100);
}

// Builds a rule through the real parser, so the tests also depend on its spelling of types and
// methods. The defaults, -1 and 0, set no limit, which lets a rule be decided by the stored
// extremes.
EcpmConfig Rule(const char* types, const char* method, float threshold, int timeLimit = -1, int timesLimit = 0) {
    auto rules = EcpmCondition::CompileCondition(
        std::string(R"([{"event_name":"e","ad_type":")") + types + R"(","ecpm_threshold":)" + std::to_string(threshold) +
        R"(,"calculation_method":")" + method + R"(","ad_value_acquisition_mode":"impression","time_limit":)" +
        std::to_string(timeLimit) + R"(,"times_limit":)" + std::to_string(timesLimit) + "}]");
    // EXPECT and not ASSERT, because gtest's fatal checks can't be used in a function that returns
    // a value.
    EXPECT_TRUE(rules && rules->size() == 1u);
    return rules->at(0);
}

TEST_F(TagEventTest, RulesDecideByStoredExtremesOrByTheLimitedRecords) {
    Start({});
    ReporterPreference::SetMaxValue(AdType::Interstitial, AcquisitionMode::Impression, 5);
    ReporterPreference::SetMaxValue(AdType::Reward, AcquisitionMode::Impression, 100);
    ReporterPreference::SetMaxValue(AdType::Banner, AcquisitionMode::Impression, 1);
    // Scratch list that the matcher refills with the records it used. The cases below read it to
    // see which ones a limit kept.
    std::vector<EcpmRecord> temp;
    // "iandr": the interstitial extreme alone; "all": the banner one alone.
    EXPECT_FALSE(UserEcpmTagHandler::IsMatchedCondition(temp, Rule("iandr", "max_overtop", 10)));
    EXPECT_TRUE(UserEcpmTagHandler::IsMatchedCondition(temp, Rule("iandr", "max_overtop", 4)));
    EXPECT_FALSE(UserEcpmTagHandler::IsMatchedCondition(temp, Rule("all", "max_overtop", 2)));
    EXPECT_TRUE(UserEcpmTagHandler::IsMatchedCondition(temp, Rule("all", "max_overtop", 0.5f)));

    // Ten records an hour apart, stored out of order, from the first open on.
    const std::int64_t open = 1798718400000;
    EcpmArchive stored;
    // Record v lies (v - 1) * 5 hours after the first open: 1 at hour 0, 5 at hour 20, 6 at hour
    // 25. A limit of 24 hours therefore keeps 1 to 5.
    for (int v = 10; v >= 1; --v) stored.Records.push_back({4, v, open + (v - 1) * 3'600'000LL * 5});
    UserEcpmTagHandler::GetArchive(AdType::Reward, AcquisitionMode::Impression)->SetValue(stored);
    UserEcpmTagHandler::StartHandle(remote_.get(), open);
    struct Case {
        int timeLimit, timesLimit;
        std::vector<std::int64_t> kept;
    } cases[] = {
        {-1, 3, {1, 2, 3}},
        {-1, -3, {8, 9, 10}},
        {-1, -20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {24, 0, {1, 2, 3, 4, 5}},
    };
    // Records are ordered by time before they are limited. A positive times limit takes the
    // earliest, a negative one the latest, and -20 exceeds the ten stored and keeps them all. The
    // verdict itself is ignored here.
    for (const auto& c : cases) {
        UserEcpmTagHandler::IsMatchedCondition(temp, Rule("reward", "average_overtop", 1, c.timeLimit, c.timesLimit));
        std::vector<std::int64_t> kept;
        for (const auto& r : temp) kept.push_back(r.Value);
        EXPECT_EQ(kept, c.kept) << c.timeLimit << " " << c.timesLimit;
    }
    // Kept as the rules read it: an average of nothing is 0, below any positive threshold.
    EXPECT_TRUE(UserEcpmTagHandler::IsMatchedCondition(temp, Rule("native", "average_under", 1, 24, 3)));
}

TEST_F(TagEventTest, AMatchedRuleSendsItsEventOnceAlsoAfterARestart) {
    const std::string rules =
        R"([{"event_name":"ecpm_high","ad_type":"banner","ecpm_threshold":10,"calculation_method":"max_overtop",
             "ad_value_acquisition_mode":"impression","time_limit":-1,"times_limit":0},
            {"event_name":"ecpm_case","ad_type":"Banner","ecpm_threshold":1,"calculation_method":"max_overtop",
             "ad_value_acquisition_mode":"impression","time_limit":-1,"times_limit":0}])";
    Start({{"user_ecpm_event_config", rules}});
    auto info = Ad(AdFormat::Banner, 20);
    MediationAdEvents::Instance().OnAdRevenuePaidEvent.Invoke(&info);
    MediationAdEvents::Instance().OnAdRevenuePaidEvent.Invoke(&info);
    // "Banner" is no type: the parsers are exact.
    EXPECT_EQ(Sent("ecpm_"), std::vector<std::string>{"ecpm_high"});
    const auto stored = data_.Path() / "ObjectFiles" / "Cv_Ecpm_Events.json";
    // The restart below has to find the reported event on disk, so the write must land before
    // memory is dropped.
    for (int i = 0; i < 3000 && !std::filesystem::exists(stored); ++i) {
        Step(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(std::filesystem::exists(stored));

    // A new process: nothing in memory, the file read again.
    extension_.reset();
    UserEcpmTagHandler::Reset();
    // Without this the next start could be served from memory, and the test would not show that
    // the file is read.
    Plinthar::Archive::ArchiveCache::Reset();
    Start({{"user_ecpm_event_config", rules}});
    MediationAdEvents::Instance().OnAdRevenuePaidEvent.Invoke(&info);
    EXPECT_EQ(Sent("ecpm_").size(), 1u);
    EXPECT_EQ(UserEcpmTagHandler::ReportedEvents().count("ecpm_high"), 1u);
}

TEST_F(TagEventTest, AFailingAdHandlerStopsOnlyItself) {
    AdInfoEvent event;
    int reached = 0;
    event.Add([](const AdInfo*) { throw std::runtime_error("handler failed"); });
    // Adds 1 just when the null pointer was passed on unchanged, so the count shows both that the
    // second handler ran and what it received.
    event.Add([&](const AdInfo* info) { reached += info == nullptr; });
    qmtest::LogCapture log;
    event.Invoke(nullptr);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(log.Contains("handler failed"));
}

}  // namespace
