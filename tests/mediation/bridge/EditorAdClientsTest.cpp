/*
 * Runs the editor's simulated ads, full-screen pages and banners, on a clock that the test moves
 * by hand. A test configures a bridge through Make, loads and shows a unit, lets time pass and
 * presses buttons on a recorded GUI. The client behind the bridge writes its callbacks into one
 * shared trail, so each expectation is an ordered list of short texts. With the monitor on, the
 * medium's extras decide load times, outcomes and value. With it off, the defaults apply and a
 * load finishes within 1.2 s.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debugbox/RecordingGui.h"
#include "debugbox/legacy/ObsoleteDebugBox.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Format.h"
#include "mediation/api/VesmerMediation.h"
#include "mediation/api/ads/RevenuePluginAd.h"
#include "mediation/api/debugger/MediationDebugger.h"
#include "mediation/bridge/editor/EditorAdPageHost.h"
#include "mediation/bridge/editor/EditorBannerAdClientBridge.h"
#include "mediation/bridge/editor/EditorFullScreenAdClientBridge.h"
#include "mediation/bridge/plugin/PluginManagerHelper.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/results/IAdErrorClient.h"
#include "mediation/engine/utils/Utils2.h"
#include "mediation/MediationFixture.h"

using Pryglass::Box::RecordingGui;
using Tarnwick::Api::AdFormat;
using Tarnwick::Api::AdPosition;
using Tarnwick::Api::Platform;
using Tarnwick::Plugins2::Editor::BaseEditorAdClientBridge;
using Tarnwick::Plugins2::Editor::EditorBannerAdClientBridge;
using Tarnwick::Plugins2::Editor::EditorBannerAdView;
using Tarnwick::Plugins2::Editor::EditorFullScreenAdClientBridge;
using Tarnwick::Plugins2::Editor::EditorFullScreenAdPage;
using Tarnwick::Plugins2::Protocol::NativeObject;
namespace Core = Tarnwick::Core;
using Trail = std::vector<std::string>;

namespace {

// The owning client as the bridge sees it: it writes down every callback.
class RecordingClient : public Tarnwick::Plugins2::Protocol::IBridgedAdClient {
public:
    // The client borrows the trail and does not own it, so the trail has to outlive the client.
    // Clients made one after another in a test write to the same list.
    RecordingClient(Tarnwick::Api::Platform platform, Tarnwick::Api::AdFormat format, Trail& trail)
        : platform_(platform), format_(format), trail_(&trail) {}
    std::int64_t UniqueId() const override { return 7; }
    Tarnwick::Api::AdFormat AdFormat() const override { return format_; }
    Tarnwick::Api::Platform Platform() const override { return platform_; }
    bool IsDestroyed() const override { return false; }

    void OnAdBiddingSuccess(const std::string&, const NativeObject& ad) override { Add("bid", &ad); }
    void OnAdBiddingFailure(const std::string&, const NativeObject& e) override { Add("no bid", &e); }
    void OnAdLoaded(const std::string&, const NativeObject& ad) override { Add("loaded", &ad); }
    void OnAdFailedToLoad(const std::string&, const NativeObject& e) override { Add("failed to load", &e); }
    void OnAdFailedToShow(const std::string&, const NativeObject& e) override { Add("failed to show", &e); }
    void OnAdImpression(const std::string&) override { Add("impression"); }
    void OnAdPaid(const std::string&, std::int64_t micros, const std::string& currency, const NativeObject&) override {
        Add("paid " + std::to_string(micros) + " " + currency);
    }
    void OnAdClicked(const std::string& unitId) override { Add("clicked " + unitId); }
    void OnUserEarnedReward(const std::string&) override { Add("reward"); }
    void OnAdClosed(const std::string&) override { Add("closed"); }
    void OnBannerDetailOpened(const std::string&) override { Add("detail opened"); }
    void OnBannerDetailClosed(const std::string&) override { Add("detail closed"); }

private:
    // An error adds its message; an ad its revenue, or "empty".
    void Add(std::string what, const NativeObject* object = nullptr) {
        if (object) {
            if (const auto* error = std::get_if<Core::AdErrorPtr>(object)) {
                what += ": " + (*error)->GetMessage();
            } else if (const auto* ad = std::get_if<Core::PluginAdPtr>(object)) {
                // An ad without revenue is of another type and not a revenue of 0, so it is told
                // apart by a cast. A fill at 2.5 is noted as "loaded 2.5" and a plain one as
                // "loaded empty".
                const auto* revenue = dynamic_cast<const Core::RevenuePluginAd*>(ad->get());
                what += revenue ? " " + engine::Format("{0}", revenue->revenue) : " empty";
            }
        }
        trail_->push_back(what);
    }

    Tarnwick::Api::Platform platform_;
    Tarnwick::Api::AdFormat format_;
    Trail* trail_;
};

class EditorAdClientsTest : public qmtest::MediationTest {
protected:
    void TearDown() override {
        // The bridge goes before the client it reports to. The two frames then let work that was
        // put off to a later frame run before the fixture is taken down.
        bridge_.reset();
        client_.reset();
        Frames(2);
        MediationTest::TearDown();
    }

    // A test package with the monitor in PrefabAd mode.
    void MonitorOn() {
        // The reset comes first because the package name and the monitor mode are set up anew
        // below.
        Tarnwick::Api::VesmerMediation::Instance().Reset();
        engine::AppInfo::SetIdentifier("com.quillmarsh.wordsearch.inner");
        Core::Debugger::MediationDebugger::ChangeAdMonitorMode(Core::Debugger::AdMonitorMode::PrefabAd);
        // A failed assertion leaves just this helper and the calling test goes on, so look here
        // first when monitor expectations fail in bulk.
        ASSERT_TRUE(Core::Mediation::IsMonitorAdOn());
    }

    template <typename Bridge>
    std::shared_ptr<Bridge> Make(Platform platform, AdFormat format, const Core::MediumExtras& extras = {},
                                 float ecpm = 2.5f) {
        // Replaces the fixture's client, and the bridge_ assignment below replaces its bridge. An
        // earlier pair lives on only as long as something else holds it.
        client_ = std::make_shared<RecordingClient>(platform, format, trail_);
        auto bridge = std::make_shared<Bridge>(client_);
        Core::PlatformMedium medium;
        medium.SetPlatform(platform);
        // Deliberately unlike the unit id u1, so a bridge that showed the placement in place of
        // the unit would fail the page text checks.
        medium.SetPlacementId("placed-u1");
        medium.SetExtraData(extras);
        // Set after the extras so that this value stands. The default of 2.5 per thousand shows is
        // what later appears as 2500 micros.
        medium.extra_data.ecpm = ecpm;
        const Core::Api::RequestParameter request(format, "main", "p1");
        bridge->ConfigParams(request, Core::Api::AdParameter(nullptr, "u1", medium));
        bridge_ = bridge;
        return bridge;
    }
    // Real seconds on the manual clock, in tenths.
    void Wait(double seconds) { Frames(static_cast<int>(seconds * 10 + 0.5), 0.1); }
    // Runs `seconds` in tenths, noting each new counter text between the
    // callbacks.
    void WatchPage(const EditorFullScreenAdPage& page, double seconds) {
        // Starts from the text already on the page, so that one is not noted, just later changes.
        // The text is read after the step, so a callback fired in a step stands before the new
        // text of that step in the trail.
        std::string last = page.AdDescription();
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            Step(0.1);
            if (page.AdDescription() != last) {
                last = page.AdDescription();
                trail_.push_back("[" + last + "]");
            }
        }
    }

    Trail trail_;
    std::shared_ptr<RecordingClient> client_;
    std::shared_ptr<BaseEditorAdClientBridge> bridge_;
    RecordingGui gui_;
};

// Follows a page from load to close. It counts 3 s to the impression, then, for the AdMob reward
// ad, 3 s more to the revenue and the reward.
TEST_F(EditorAdClientsTest, TheFullScreenPageCountsToTheImpressionTheRevenueAndTheReward) {
    struct Case {
        const char* name;
        Platform platform;
        AdFormat format;
        const char* content;
        Trail afterShow;
    };
    // The two cases differ in what follows the impression. The Facebook interstitial goes straight
    // to its closing text, without a second countdown, a paid callback or a reward.
    const std::vector<Case> cases = {
        {"AdMob reward", Platform::Admob, AdFormat::Reward, "激励视频广告\n广告平台：Admob\n广告单元：u1",
         {"[2秒后回调展示记录]", "[1秒后回调展示记录]", "impression", "[3秒后回调赚调预估]", "[2秒后回调赚调预估]",
          "[1秒后回调赚调预估]", "paid 2500 USD", "reward", "[点击右上角关闭]"}},
        {"Facebook interstitial", Platform::Facebook, AdFormat::Interstitial,
         "插屏广告\n广告平台：Facebook\n广告单元：u1",
         {"[2秒后回调展示记录]", "[1秒后回调展示记录]", "impression", "[点击右上角关闭]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trail_.clear();
        auto bridge = Make<EditorFullScreenAdClientBridge>(c.platform, c.format);
        bridge->LoadAd("u1");
        // The default load takes longer than 0.5 s and at most 1.2 s, so the two waits bracket the
        // moment the ad turns ready.
        Wait(0.5);
        EXPECT_FALSE(bridge->IsReady("u1"));
        Wait(0.7);
        EXPECT_TRUE(bridge->IsReady("u1"));
        // Facebook carries its revenue with the fill; AdMob does not.
        const Trail loaded = c.platform == Platform::Facebook ? Trail{"bid 2.5", "loaded 2.5"} : Trail{"loaded empty"};
        EXPECT_EQ(trail_, loaded);

        trail_.clear();
        bridge->Show("u1");
        // Showing uses up the loaded ad at once, and another LoadAd is needed before the next
        // show.
        EXPECT_FALSE(bridge->IsReady("u1"));
        auto page = bridge->FullScreenPage();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->AdContent(), c.content);
        EXPECT_EQ(page->AdDescription(), "3秒后回调展示记录");
        // Both countdowns take 6 s together. The extra time shows that nothing more is reported
        // while the page waits to be closed.
        WatchPage(*page, 8);
        EXPECT_EQ(trail_, c.afterShow);

        trail_.clear();
        // A page is drawn before it is clicked, so the recorder knows the controls that the
        // current state offers.
        gui_.Draw(*page);
        EXPECT_EQ(gui_.Texts(RecordingGui::Kind::Label), (std::vector<std::string>{c.content, "点击右上角关闭"}));
        ASSERT_TRUE(gui_.Click(*page, RecordingGui::Kind::Button, EditorFullScreenAdPage::CloseButton));
        EXPECT_EQ(trail_, Trail{"closed"});
        EXPECT_FALSE(page->IsShown());
        gui_.Draw(*page);
        EXPECT_TRUE(gui_.Controls().empty()) << "a closed page draws nothing";
    }
}

TEST_F(EditorAdClientsTest, ASharedClientsPageShowsTheUnitOfEachShow) {
    auto bridge = Make<EditorFullScreenAdClientBridge>(Platform::Applovin, AdFormat::Reward);
    Tarnwick::Core::PlatformMedium other;
    other.SetPlatform(Platform::Applovin);
    // A second ConfigParams adds u2 next to u1 on the same bridge, so both can be loaded at the
    // same time.
    bridge->ConfigParams(Core::Api::RequestParameter(AdFormat::Reward, "main", "p1"),
                         Core::Api::AdParameter(nullptr, "u2", other));
    bridge->LoadAd("u1");
    bridge->LoadAd("u2");
    Wait(1.2);
    bridge->Show("u1");
    auto page = bridge->FullScreenPage();
    gui_.Draw(*page);
    // The first show has to end before the second begins, since both use one page.
    ASSERT_TRUE(gui_.Click(*page, RecordingGui::Kind::Button, EditorFullScreenAdPage::CloseButton));
    bridge->Show("u2");
    EXPECT_EQ(bridge->FullScreenPage(), page) << "one page";
    EXPECT_EQ(page->AdContent(), "激励视频广告\n广告平台：Applovin\n广告单元：u2");
    trail_.clear();
    gui_.Draw(*page);
    ASSERT_TRUE(gui_.Click(*page, RecordingGui::Kind::Button, EditorFullScreenAdPage::ClickButton));
    // The click carries the unit of the latest show. A page that kept the unit it was created with
    // would report u1.
    EXPECT_EQ(trail_, Trail{"clicked u2"});
}

TEST_F(EditorAdClientsTest, ThePagesButtonsFailClickAndClose) {
    auto bridge = Make<EditorFullScreenAdClientBridge>(Platform::Admob, AdFormat::Interstitial);
    bridge->LoadAd("u1");
    Wait(1.2);
    bridge->Show("u1");
    auto page = bridge->FullScreenPage();
    trail_.clear();
    gui_.Draw(*page);
    ASSERT_TRUE(gui_.Click(*page, RecordingGui::Kind::Button, EditorFullScreenAdPage::ClickButton));
    // A click on the ad leaves the page open, so the fail button can still be pressed afterwards.
    ASSERT_TRUE(gui_.Click(*page, RecordingGui::Kind::Button, EditorFullScreenAdPage::FailButton));
    // Failing takes the page away and reports just the failure, with no "closed" after it.
    EXPECT_EQ(trail_, (Trail{"clicked u1", "failed to show: Monitor click fail to show"}));
    EXPECT_FALSE(page->IsShown());
    // Long enough for the impression at 3 s and the revenue at 6 s, had the counter kept running.
    Wait(8);
    EXPECT_EQ(trail_.size(), 2u) << "a closed page's counter stops";
    // Hiding is meant for banners. A full-screen bridge refuses the call loudly and does not
    // ignore it.
    EXPECT_THROW(bridge->Hide("u1"), std::logic_error);
}

TEST_F(EditorAdClientsTest, TheMonitorSetsOutcomesTimingsAndValue) {
    MonitorOn();
    struct Case {
        const char* name;
        Platform platform;
        Core::MediumExtras extras;
        double seconds;  // after the load call
        Trail before;    // 0.4 s earlier
        Trail trail;
    };
    // Times are in seconds. The returned eCPM of 4 differs from Make's default of 2.5, so the
    // trail shows which of the two was used.
    auto extras = [](float bidding, bool bid, float load, bool success) {
        Core::MediumExtras e;
        e.biddingLoadTime = bidding;
        e.biddingMonitorSuccess = bid;
        e.loadTime = load;
        e.monitorSuccess = success;
        e.returnECpm = 4;
        e.showSuccess = true;
        return e;
    };
    // Facebook bids first and loads afterwards, so the times add up: a bid of 2 s and a load of 3
    // s finish at 5 s, with just the bid noted at 4.8 s and both at 5.2 s. A failed bid also fails
    // the load at once, without waiting for the load time. AdMob has no bid here, so its bidding
    // flag of false does not matter.
    const std::vector<Case> cases = {
        {"a bid that fails", Platform::Facebook, extras(2, false, 1, true), 2.2, {},
         {"no bid: Monitor biddingMonitorSuccess : false", "failed to load: Monitor biddingMonitorSuccess : false"}},
        {"a load that fails", Platform::Admob, extras(0, false, 3, false), 3.2, {},
         {"failed to load: Monitor loadSuccess : false"}},
        {"a bid and a load", Platform::Facebook, extras(2, true, 3, true), 5.2, {"bid 4"}, {"bid 4", "loaded 4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trail_.clear();
        auto bridge = Make<EditorFullScreenAdClientBridge>(c.platform, AdFormat::Interstitial, c.extras);
        bridge->LoadAd("u1");
        Wait(c.seconds - 0.4);
        EXPECT_EQ(trail_, c.before);
        Wait(0.4);
        EXPECT_EQ(trail_, c.trail);
    }

    // The monitor's eCPM is paid; a show it forbids fails.
    trail_.clear();
    // With a load time of 0 the ad is ready within the 0.2 s below.
    auto shown = Make<EditorFullScreenAdClientBridge>(Platform::Admob, AdFormat::Interstitial, extras(0, true, 0, true));
    shown->LoadAd("u1");
    Wait(0.2);
    shown->Show("u1");
    // Covers 3 s to the impression and 3 s to the revenue. An eCPM of 4 means 4 / 1000 USD for one
    // show, or 4000 micros.
    Wait(6.2);
    EXPECT_NE(std::find(trail_.begin(), trail_.end(), "paid 4000 USD"), trail_.end());
    trail_.clear();
    auto forbidden = extras(0, true, 0, true);
    forbidden.showSuccess = false;
    auto refused = Make<EditorFullScreenAdClientBridge>(Platform::Admob, AdFormat::Interstitial, forbidden);
    refused->LoadAd("u1");
    Wait(0.2);
    trail_.clear();
    refused->Show("u1");
    EXPECT_EQ(trail_, Trail{"failed to show: Monitor showSuccess : false"});
    // The show is refused before a page is made, so there is nothing to close.
    EXPECT_FALSE(refused->FullScreenPage());
}

TEST_F(EditorAdClientsTest, AnInterceptedCreativeWaitsForTheNotice) {
    // Both answers to a held creative are tried. Either way the bid arrives first and the load
    // stays open until the notice.
    for (const bool load : {true, false}) {
        SCOPED_TRACE(load ? "load" : "not to load");
        trail_.clear();
        auto bridge = Make<EditorFullScreenAdClientBridge>(Platform::Facebook, AdFormat::Interstitial);
        bridge->NotifyLoadAdCreative("u1");  // nothing is held yet
        bridge->SetInterceptAdCreativeRequest("u1", true);
        EXPECT_TRUE(bridge->IsInterceptAdCreativeRequest("u1"));
        bridge->LoadAd("u1");
        // Far beyond the usual load time, so the missing "loaded" is due to the interception and
        // not to the clock.
        Wait(5);
        EXPECT_EQ(trail_, Trail{"bid 2.5"});
        if (load) {
            bridge->NotifyLoadAdCreative("u1");
            // The creative's load starts with the notice and takes its normal time from there.
            Wait(1.2);
            EXPECT_EQ(trail_, (Trail{"bid 2.5", "loaded 2.5"}));
        } else {
            // A refusal fails the load inside the call, with no time passing.
            bridge->NotifyNotLoadAdCreative("u1");
            EXPECT_EQ(trail_, (Trail{"bid 2.5", "failed to load: Monitor NotifyNotLoadAdCreative"}));
        }
        // The held creative has been dealt with, so both notices have to pass without adding a
        // callback.
        bridge->NotifyNotLoadAdCreative("u1");
        bridge->NotifyLoadAdCreative("u1");
        Wait(1.2);
        EXPECT_EQ(trail_.size(), 2u) << "a notice comes once per held creative";
    }
}

TEST_F(EditorAdClientsTest, AShownBannerReportsEveryTenSecondsAndFacebookNeverPays) {
    for (const auto platform : {Platform::Admob, Platform::Facebook}) {
        SCOPED_TRACE(Tarnwick::Api::ToString(platform));
        trail_.clear();
        auto bridge = Make<EditorBannerAdClientBridge>(platform, AdFormat::Banner);
        // The overload without a size is the one for full-screen ads, and on a banner it throws.
        EXPECT_THROW(bridge->LoadAd("u1"), std::logic_error) << "a banner needs its size";
        bridge->LoadAd("u1", Core::AdSize::Banner, AdPosition::Bottom);
        Wait(1.2);
        ASSERT_TRUE(bridge->BannerView());
        // Loading builds the view and leaves it inactive. It is Show that makes it visible and
        // starts the reporting.
        EXPECT_FALSE(bridge->BannerView()->IsActive()) << "built hidden";
        EXPECT_TRUE(bridge->IsReady("u1"));
        trail_.clear();
        bridge->Show("u1");
        // The first report comes with the show and the second after 10 s, when the banner
        // refreshes. The refresh notes a new "loaded" before its impression, so 10.5 s holds two
        // impressions and one reload.
        Wait(10.5);
        const bool pays = platform != Platform::Facebook;
        Trail expected = pays ? Trail{"impression", "paid 2500 USD", "loaded empty", "impression", "paid 2500 USD"}
                              : Trail{"impression", "loaded 2.5", "impression"};
        EXPECT_EQ(trail_, expected);
        bridge->Hide("u1");
        // A full reporting interval passes with nothing added, so hiding stops the refresh as well
        // as the impressions.
        Wait(10);
        EXPECT_EQ(trail_, expected) << "a hidden banner is not seen";
        bridge->Destroy("u1");
        Wait(20);
        // Destroy reports the detail page as closed even though it was never opened here, so a
        // client must cope with that callback standing alone. Nothing follows in the next 20 s.
        expected.push_back("detail closed");
        EXPECT_EQ(trail_, expected);
    }
}

TEST_F(EditorAdClientsTest, TappingTheBannerOpensItsDetailPage) {
    auto bridge = Make<EditorBannerAdClientBridge>(Platform::Admob, AdFormat::Banner);
    bridge->LoadAd("u1", Core::AdSize::Banner, AdPosition::Top);
    Wait(1.2);
    bridge->Show("u1");
    auto view = bridge->BannerView();
    trail_.clear();
    gui_.Draw(*view);
    ASSERT_TRUE(gui_.Click(*view, RecordingGui::Kind::Button, EditorBannerAdView::BannerButton));
    EXPECT_EQ(trail_, Trail{"clicked u1"});
    gui_.Draw(*view);
    // The banner button goes as soon as it is tapped, so a second tap cannot land while the detail
    // page is opening.
    EXPECT_FALSE(gui_.Find(RecordingGui::Kind::Button, EditorBannerAdView::BannerButton));
    EXPECT_FALSE(gui_.Find(RecordingGui::Kind::Button, EditorBannerAdView::DetailCloseButton))
        << "the close button waits for the page";
    // The detail page takes between 0.5 s and 0.7 s to open. The click is reported at once and the
    // opening only when the page is there.
    Wait(0.5);
    EXPECT_EQ(trail_, Trail{"clicked u1"});
    Wait(0.2);
    EXPECT_EQ(trail_, (Trail{"clicked u1", "detail opened"}));
    gui_.Draw(*view);
    ASSERT_TRUE(gui_.Click(*view, RecordingGui::Kind::Button, EditorBannerAdView::DetailCloseButton));
    EXPECT_EQ(trail_, (Trail{"clicked u1", "detail opened", "detail closed"}));
    gui_.Draw(*view);
    // Closing the detail page brings the banner back, ready to be tapped again.
    EXPECT_TRUE(gui_.Find(RecordingGui::Kind::Button, EditorBannerAdView::BannerButton));
}

TEST_F(EditorAdClientsTest, TheBannerSitsAtItsAnchorShiftedByItsStoredMargins) {
    const Core::AdSize size = Core::AdSize::Banner;
    // The margins are stored by banner size, 10 at the top and 20 at the bottom, and are not
    // passed to LoadAd.
    Tarnwick::Plugins2::Core::PluginManagerHelper::SetVerticalMargins(size, 10, 20);
    // Expected values go through the same conversion from dp to canvas units as the banner does,
    // so they hold for whatever scale is in force.
    const auto dp = [](float v) { return static_cast<float>(Core::Utils2::Dp2CanvasDimension(v, false)); };
    const float width = dp(320), height = dp(50);
    const float canvas = static_cast<float>(Core::Utils2::ScreenDesignHeight);
    struct Case {
        AdPosition position;
        float y;
    };
    // CanvasRect's y is the upper edge and grows downwards. Top moves down by its margin of 10 and
    // Bottom up by 20. Center applies both, 10 down and 20 up, and so ends 10 dp above the middle.
    for (const auto& c : std::vector<Case>{{AdPosition::Top, dp(10)},
                                           {AdPosition::Bottom, canvas - height - dp(20)},
                                           {AdPosition::Center, (canvas - height) / 2 + dp(10) - dp(20)}}) {
        SCOPED_TRACE(static_cast<int>(c.position));
        auto bridge = Make<EditorBannerAdClientBridge>(Platform::Admob, AdFormat::Banner);
        bridge->LoadAd("u1", size, c.position);
        Wait(1.2);
        const auto& rect = bridge->Placement().CanvasRect();
        EXPECT_FLOAT_EQ(rect.width, width);
        EXPECT_FLOAT_EQ(rect.height, height);
        EXPECT_FLOAT_EQ(rect.y, c.y);
        // The margins are vertical, so x is centred for each anchor.
        EXPECT_FLOAT_EQ(rect.x, (Core::Utils2::ScreenDesignWidth - width) / 2);
    }
}

TEST_F(EditorAdClientsTest, WithTheImmediateModeBoxRunningThePageShowsInAWindowOfItsOwn) {
    using Tarnwick::Plugins2::Editor::EditorAdPageHost;
    auto* host = Pryglass::Box::ObsoleteDebugBox::GetOrCreateDebugBox();
    // Sends the box's drawing through the recorder, so the window's controls can be searched and
    // pressed like those of a page drawn directly.
    host->SetPassRunner([this](const std::function<void()>& draw) { gui_.Pass(draw); });
    EditorAdPageHost::InstallLegacyBox();
    // Windows may exist already, so the checks below compare with this count and not with fixed
    // numbers.
    const auto windows = host->Windows().size();

    auto bridge = Make<EditorFullScreenAdClientBridge>(Platform::Admob, AdFormat::Interstitial);
    bridge->LoadAd("u1");
    Wait(1.2);
    bridge->Show("u1");
    // The window opens and draws during a frame, so one has to run before it can be counted or
    // searched.
    Step();
    EXPECT_EQ(host->Windows().size(), windows + 1);
    const auto labels = gui_.Texts(RecordingGui::Kind::Label);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "插屏广告\n广告平台：Admob\n广告单元：u1"), labels.end());
    const auto close = gui_.Find(RecordingGui::Kind::Button, EditorFullScreenAdPage::CloseButton);
    ASSERT_TRUE(close);
    trail_.clear();
    // Press just queues the click. The next pass through the box carries it to the button, and so
    // "closed" appears after the Step.
    gui_.Press(*close);
    Step();
    EXPECT_EQ(trail_, Trail{"closed"});
    // Closing the page was not the end of its window. The bridge has to destroy the unit, and a
    // frame has to pass, before the count returns to where it began.
    bridge->Destroy("u1");
    Step();
    EXPECT_EQ(host->Windows().size(), windows) << "the window goes with the page";
    // Clears the page host, which is shared state, so that later tests draw their pages directly
    // again.
    EditorAdPageHost::Install({});
}

}  // namespace
