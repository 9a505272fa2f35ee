/*
 * Drives the full-screen and the banner session with a scripted logic in place of a working one. A
 * test creates a session over the logic, invokes the logic's events by hand, and compares what the
 * session passes on with what the ad was told. The fixture builds a fresh request, ad and logic
 * for each test, and the logic's start and stop counts show whether Open and Close got through.
 * Calls from another thread take effect when the engine steps, and the lifetime test lets frames
 * pass before it looks for the session's end.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "mediation/api/ads/IMediationAd.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/bridge/protocol/IAdClient.h"
#include "mediation/engine/logic/IControllerLogic.h"
#include "mediation/engine/session/MediationAdSession.h"
#include "mediation/MediationAdStub.h"
#include "mediation/MediationFixture.h"
#include "mediation/ScriptedLogic.h"

using namespace Tarnwick::Core;

namespace {

using qmtest::ScriptedLogic;

// An ad that records its win notices and winner marks.
class RecordingAd : public qmtest::MediationAdStub, public Tarnwick::Plugins2::Protocol::IAdNotifier {
public:
    using MediationAdStub::MediationAdStub;
    bool IsWinner() const override { return winner; }
    void SetIsWinner(bool value) override {
        winnerMarks.push_back(value);
        // Once true, it stays true: a later SetIsWinner(false) still adds an entry to winnerMarks
        // but does not take the win back.
        winner = winner || value;
    }
    void NotifyWin(const std::string& unitId) override { wins.push_back(unitId); }
    void NotifyLoss(const std::string& unitId) override { losses.push_back(unitId); }

    std::vector<std::string> wins, losses;
    std::vector<bool> winnerMarks;
    bool winner = false;
};

class SessionsTest : public qmtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        request = std::make_shared<Api::RequestParameter>(Tarnwick::Api::AdFormat::Interstitial, "win", "27748");
        PlatformMedium medium;
        medium.placement_id = "configured-unit";
        // The ad carries two unit ids, the medium's configured-unit and the parameter's
        // requested-unit, so the win notice shows which of them the session hands over.
        ad = std::make_shared<RecordingAd>(request, std::make_shared<Api::AdParameter>(nullptr, "requested-unit", medium));
        logic = std::make_shared<ScriptedLogic>(request);
    }

    Api::RequestParameterPtr request;
    std::shared_ptr<RecordingAd> ad;
    std::shared_ptr<ScriptedLogic> logic;
};

TEST_F(SessionsTest, ASuccessTellsTheWinnerItsRequestedUnitAndAFullScreenOneIsMarkedOnce) {
    auto fullScreen = FullScreenSession::Create(logic);
    std::vector<bool> results;
    fullScreen->OnSessionCallback().Add([&](SessionResult r) { results.push_back(r.Success()); });
    fullScreen->Open();
    EXPECT_EQ(logic->starts, 1);
    logic->onResult.Invoke(SessionResult::WithSuccess(ad));
    EXPECT_EQ(ad->wins, (std::vector<std::string>{"requested-unit"}));
    EXPECT_EQ(ad->winnerMarks, (std::vector<bool>{true}));
    EXPECT_EQ(results, (std::vector<bool>{true}));

    auto bannerLogic = std::make_shared<ScriptedLogic>(request);
    auto banner = BannerSession::Create(bannerLogic);
    banner->Open();
    // The same ad wins again here, so its lists carry on from the first half: wins grows to 2
    // while winnerMarks stays at 1.
    bannerLogic->onResult.Invoke(SessionResult::WithSuccess(ad));
    EXPECT_EQ(ad->wins.size(), 2u);
    EXPECT_EQ(ad->winnerMarks.size(), 1u);  // a banner is not marked
}

TEST_F(SessionsTest, AFailureIsForwardedWithNoNotice) {
    auto session = FullScreenSession::Create(logic);
    std::vector<int> codes;
    session->OnSessionCallback().Add([&](SessionResult r) { codes.push_back(r.GetError()->GetCode()); });
    session->Open();
    logic->onResult.Invoke(SessionResult::WithFailed(MediationError::ByAllPlatformFailed, request));
    EXPECT_EQ(codes, (std::vector<int>{30000}));
    EXPECT_TRUE(ad->wins.empty());
    EXPECT_TRUE(ad->winnerMarks.empty());
}

TEST_F(SessionsTest, LoadsAreRelayedAndOnlyABannerRelaysRawLoads) {
    auto bannerLogic = std::make_shared<ScriptedLogic>(request);
    auto banner = BannerSession::Create(bannerLogic);
    auto fullScreen = FullScreenSession::Create(logic);
    int bannerRaw = 0, bannerLoaded = 0, fullRaw = 0, fullLoaded = 0;
    banner->OnRawSingleLoadedEvent().Add([&](MediationAdPtr) { ++bannerRaw; });
    banner->OnSingleLoadedEvent().Add([&](MediationAdPtr) { ++bannerLoaded; });
    fullScreen->OnRawSingleLoadedEvent().Add([&](MediationAdPtr) { ++fullRaw; });
    fullScreen->OnSingleLoadedEvent().Add([&](MediationAdPtr) { ++fullLoaded; });
    for (auto* l : {bannerLogic.get(), logic.get()}) {
        // Neither session has been opened, so the relays must already be in place when Create
        // returns.
        l->onRaw.Invoke(ad);
        l->onLoaded.Invoke(ad);
    }
    EXPECT_EQ((std::vector<int>{bannerRaw, bannerLoaded, fullRaw, fullLoaded}), (std::vector<int>{1, 1, 0, 1}));
}

TEST_F(SessionsTest, OpenAndCloseFromAnotherThreadRunOnTheMainThread) {
    auto session = FullScreenSession::Create(logic);
    std::thread([&] {
        session->Open();
        session->Close();
    }).join();
    // The join above means both calls have returned by now; a count of 0 shows that they were put
    // off, not run on the calling thread.
    EXPECT_EQ(logic->starts, 0);
    // A single step has to run both calls, the start as well as the stop.
    Step();
    EXPECT_EQ(logic->starts, 1);
    EXPECT_EQ(logic->stops, 1);
    // A stopped logic reports; the session then lets itself go.
    logic->onResult.Invoke(SessionResult::WithFailed(MediationError::ByStopLoadInvalidated, request));
    Step();
}

TEST_F(SessionsTest, AnOpenedSessionLivesUntilItsLogicReports) {
    // A weak pointer watches the session without owning it; a shared one would keep it alive and
    // hide whether Open does so.
    std::weak_ptr<MediationAdSession> weak;
    int results = 0;
    {
        auto session = FullScreenSession::Create(logic);
        session->OnSessionCallback().Add([&](SessionResult) { ++results; });
        session->Open();
        weak = session;
    }
    ASSERT_FALSE(weak.expired());
    logic->onResult.Invoke(SessionResult::WithSuccess(ad));
    EXPECT_EQ(results, 1);
    // The test does not ask for the release to happen inside the result callback, so it allows two
    // frames before the pointer must have expired.
    Frames(2);
    EXPECT_TRUE(weak.expired());
    logic->onResult.Invoke(SessionResult::WithSuccess(ad));  // nobody listens any more
    EXPECT_EQ(results, 1);
}

}  // namespace
