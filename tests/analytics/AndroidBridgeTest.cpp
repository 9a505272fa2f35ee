#include <thread>

#include "analytics/AnalyticsFixture.h"
#include "analytics/android/HttpUtils.h"
#include "archive/Archives.h"

using namespace Corvelle::Analysis;
using platform::android::AnalyticsClasses;

namespace {

class AndroidBridgeTest : public qmtest::AnalyticsTest {};

TEST(HttpUtilsTest, ParseQueryImplKeepsEmptyPiecesAndSkipsDoubleEquals) {
    // The leading question mark goes, b without an equals sign gets an empty value, %20 is
    // decoded, and d=1=2 is dropped because it has two equals signs.
    EXPECT_EQ(HttpUtils::ParseQueryImpl("?a=1&b&c=x%20y&d=1=2"),
              (NameValueCollection{{"a", "1"}, {"b", ""}, {"c", "x y"}}));
    // A plus sign stays a plus, the empty piece between the two ampersands gives an empty pair,
    // and both entries for a are kept in order.
    EXPECT_EQ(HttpUtils::ParseQueryImpl("a=1+2&&a=3"), (NameValueCollection{{"a", "1+2"}, {"", ""}, {"a", "3"}}));
    // The limit counts characters, not bytes: three of them keep ab字, although 字 alone takes three
    // bytes in UTF-8.
    EXPECT_EQ(HttpUtils::SubMaxLength("ab字字", 3), "ab字");
    EXPECT_EQ(HttpUtils::SubMaxLength("ab", 3), "ab");
}

TEST_F(AndroidBridgeTest, TheClientIdIsStoredOnlyWhenItIsAReadId) {
    // device is what Android reports, answer is what GetClientId must return, and stored tells
    // whether the id must be in storage afterwards.
    struct Case {
        const char* name;
        std::optional<std::string> device;
        std::optional<std::string> answer;
        bool stored;
    };
    const Case cases[] = {
        {"none", std::nullopt, std::nullopt, false},
        {"empty", std::string(), std::nullopt, false},
        {"all zero", std::string(AttributionStorage::ZeroId), std::string(AttributionStorage::ZeroId), false},
        {"real", std::string("d-42"), std::string("d-42"), true},
    };
    for (const auto& c : cases) {
        Settle();  // the last case's save ends before its archive goes
        // The static state and the archive entry both have to go, or an id left from earlier could
        // answer in place of the device.
        AttributionStorage::Reset();
        Plinthar::Archive::Archives::DeleteArchive<Plinthar::Archive::IJsonArchive<AttributionData>>(
            "Cv_ANALYSIS_CAMPAIGN");
        AnalyticsClasses::SetDeviceId(c.device);
        // An all-zero id is still handed to the caller; it is just not stored, which the next line
        // checks.
        EXPECT_EQ(ApplicationExtension::GetClientId(), c.answer) << c.name;
        EXPECT_EQ(AttributionStorage::GetClientId().has_value(), c.stored) << c.name;
        // A stored id answers without asking Android again.
        AnalyticsClasses::SetDeviceId(std::string("other"));
        // The first three cases ask again and get "other"; the last one still answers d-42 from
        // storage.
        EXPECT_EQ(ApplicationExtension::GetClientId(), c.stored ? c.answer : std::optional<std::string>("other"))
            << c.name;
    }
}

TEST_F(AndroidBridgeTest, TheKeptDeviceIdAndAnAllZeroAdIdAreNotTrusted) {
    auto first = ApplicationExtension::GetClientId();
    // 36 characters is the length of a UUID in its usual text form with hyphens.
    ASSERT_TRUE(first && first->size() == 36);
    // An all-zero id in storage must count as no id. If it were taken as known, the request below
    // would return it and never reach ad-7.
    AttributionStorage::Store()->MemoryValue()->adId = AttributionStorage::ZeroId;
    AnalyticsClasses::SetAdId(std::string("ad-7"));
    auto ad = ApplicationExtension::GetAdIdAsync();
    Frames(2);
    ASSERT_TRUE(ad.IsCompleted());
    EXPECT_EQ(ad.Result(), std::optional<std::string>("ad-7"));
}

TEST_F(AndroidBridgeTest, ANetworkReportFromAnotherThreadReachesTheNextEvent) {
    auto module = StartModule();
    Frames(3);  // the observer registers at the first frame
    std::thread android([] { EXPECT_TRUE(AnalyticsClasses::ReportNetwork("Mobile-4G")); });
    // Joining first makes sure the report is complete before the event is sent, so the outcome
    // does not depend on thread timing.
    android.join();
    module->SendEvent("after", false, {});
    Step();
    auto events = FirebaseEvents();
    ASSERT_EQ(events.size(), 1u);
    // The event has no parameters of its own, so the network status that the module adds stands at
    // index 0.
    EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "Mobile-4G");
}

TEST_F(AndroidBridgeTest, InstallTimesComeFromTheFirstStartAndTheLastVersionChange) {
    auto& app = PlatformApplication::Application();
    const auto first = app.GetFirstInstallTime();
    EXPECT_GT(first, 0);
    EXPECT_EQ(app.GetLastUpdateTime(), first);
    // A new version code followed by Reset acts out the first start after an update. The install
    // time must stay as it was, while the update time may move.
    engine::AppInfo::SetVersionCode(2);
    PlatformApplication::Reset();
    EXPECT_EQ(PlatformApplication::Application().GetFirstInstallTime(), first);
    // Not strictly greater, because both starts can fall on the same clock reading.
    EXPECT_GE(PlatformApplication::Application().GetLastUpdateTime(), first);
    EXPECT_EQ(ApplicationExtension::GetAppVersionCode(), 2);
    EXPECT_EQ(PlatformApplication::Application().GetFirstUserTouchStamp(), 0);
}

TEST_F(AndroidBridgeTest, TheInstanceIdIsCachedAndMaskedInTheLog) {
    qmtest::LogCapture log;
    auto id = FirebaseUtility::GetFirebaseUserPseudoIdAsync();
    Frames(3);
    ASSERT_TRUE(id.IsCompleted());
    ASSERT_EQ(id.Result().size(), 32u);
    EXPECT_EQ(AttributionStorage::GetCachedAnalyticsInstanceId(), id.Result());
    // The whole id must never reach the log; its first two characters are enough to recognise it
    // there.
    EXPECT_FALSE(log.Contains(id.Result()));
    EXPECT_TRUE(log.Contains("获取Firebase UserPseudoId :" + id.Result().substr(0, 2)));

    // Both copies are cleared, the one in the utility and the one in storage. With either left,
    // the second request could be answered without meeting the faulted SDK.
    FirebaseUtility::Reset();
    AttributionStorage::Store()->MemoryValue()->analyticsInstanceId.reset();
    platform::sdk::AnalyticsSdk::SetInstanceIdOutcome(platform::sdk::AnalyticsSdk::InstanceIdOutcome::Faulted);
    auto failed = FirebaseUtility::GetFirebaseUserPseudoIdAsync();
    Frames(3);
    ASSERT_TRUE(failed.IsCompleted());
    // A fault in the SDK does not fault this task: it completes with an empty id, and the log
    // carries the failure.
    EXPECT_EQ(failed.Result(), "");
    EXPECT_TRUE(log.Contains("获取Firebase UserPseudoId 失败"));
}

TEST_F(AndroidBridgeTest, CampaignsAreKeptOncePerPlatformAndPlaceholdersIgnored) {
    auto module = StartModule();
    std::vector<std::pair<CampaignState, std::string>> heard;
    CampaignCallback callback = [&](const CampaignObj& c) { heard.emplace_back(c.CampaignState, c.Campaign); };
    struct Case {
        const char* name;
        AttributionPlatform platform;
        std::optional<std::string> campaign;
        bool handedOn;
    };
    // The rows build on each other, as storage is not reset between them. NoNe is a placeholder in
    // any letter case and keeps nothing, so AppsFlyer is still free when spring comes. Organic is
    // kept for Facebook, so summer is turned away.
    const Case cases[] = {
        {"placeholder", AttributionPlatform::AppsFlyer, std::string("NoNe"), false},
        {"absent", AttributionPlatform::AppsFlyer, std::nullopt, false},
        {"organic first", AttributionPlatform::Facebook, std::string("Organic"), true},
        {"second for a platform", AttributionPlatform::Facebook, std::string("summer"), false},
        {"another platform", AttributionPlatform::AppsFlyer, std::string("spring"), true},
    };
    for (const auto& c : cases) {
        heard.clear();
        CampaignExtensions::Return(callback, c.platform, c.campaign);
        EXPECT_EQ(heard.size(), c.handedOn ? 1u : 0u) << c.name;
        if (c.handedOn) {
            EXPECT_EQ(heard[0], std::make_pair(CampaignState::SdkReturned, *c.campaign)) << c.name;
        }
    }
    EXPECT_EQ(AttributionStorage::GetCampaign(AttributionPlatform::Facebook), std::optional<std::string>("Organic"));
    heard.clear();
    // Nothing was kept for Firebase, so its call must not reach the callback, and heard holds the
    // one Facebook entry.
    CampaignExtensions::Cached(callback, AttributionPlatform::Facebook);
    CampaignExtensions::Cached(callback, AttributionPlatform::Firebase);
    EXPECT_EQ(heard, (std::vector<std::pair<CampaignState, std::string>>{{CampaignState::Cached, "Organic"}}));
    EXPECT_THROW(AttributionStorage::SetCampaign(static_cast<AttributionPlatform>(9), std::string("x")),
                 std::out_of_range);

    // Organic in any letter case does not mark a campaign user. This is checked before the
    // AppsFlyer call, which does set the flag.
    AttributionStorage::RecordCampaignUserFlag(AttributionPlatform::Facebook, "ORGANIC");
    EXPECT_FALSE(AttributionStorage::CampaignUser());
    const std::string long150(150, 'c');
    // The 150 characters are cut to 100 in the event. The second call finds the flag already set,
    // so it sends no further event and the count below stays at 1.
    AttributionStorage::RecordCampaignUserFlag(AttributionPlatform::AppsFlyer, long150);
    AttributionStorage::RecordCampaignUserFlag(AttributionPlatform::AppsFlyer, "again");
    EXPECT_TRUE(AttributionStorage::CampaignUser());
    Frames(4);
    int sent = 0;
    for (const auto& e : FirebaseEvents()) {
        if (e.name != "lib_campaign_user") continue;
        ++sent;
        EXPECT_EQ(std::get<std::string>(e.parameters[0].value), std::string(100, 'c'));
    }
    EXPECT_EQ(sent, 1);
    // Saved in the archive's file, read back by the next start.
    Settle();
    // The record has just been written. Dropping both the static state and the archive cache
    // forces the two reads below to come from the file.
    AttributionStorage::Reset();
    Plinthar::Archive::ArchiveCache::Reset();
    EXPECT_TRUE(AttributionStorage::CampaignUser());
    EXPECT_EQ(AttributionStorage::GetCampaign(AttributionPlatform::AppsFlyer), std::optional<std::string>("spring"));
}

}  // namespace
