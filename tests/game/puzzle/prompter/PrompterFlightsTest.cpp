/*
 * Drives the prompter through a fixture that advances frames of a sixtieth of a second, and
 * watches what its animations do over that time. Coin and key flights are started by word, report
 * back through callbacks and hand their objects back once they land, so object pointers are
 * collected before the frames run. The twister tip is observed from outside, through the report
 * event that the fixture subscribes to and through the animator's current state. Showing a new map
 * is the reset between phases within a test.
 */
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "game/data/config/EffectManager.h"
#include "game/puzzle/prompter/CoinPromptWordRenderer.h"
#include "game/puzzle/prompter/TravelKeyPromptWordRenderer.h"
#include "game/services/BiReport.h"
#include "game/puzzle/prompter/PrompterFixture.h"

using Gridquest::LevelDataStructure::GridquestType;

namespace {

class PrompterFlightsTest : public qmtest::PrompterFixture {
protected:
    // The base fixture is set up first. The handler captures this and writes into the two members
    // below, so the subscription must not outlive the test object.
    void SetUp() override {
        PrompterFixture::SetUp();
        reportHandle_ = BiReport::Instance().OnEvent.Add([this](const std::string& name, const BiParams& params) {
            // The first parameter must hold a 64-bit integer: at() throws on an empty list and
            // std::get on another type.
            if (name == "twister_tip_show") tips_.push_back(std::get<std::int64_t>(params.at(0).second));
            if (name == "twister_guide_click") ++guideClicks_;
        });
    }
    // Unsubscribes before the base is torn down. The report instance is shared between tests, and
    // a handler left on it would write into members of a destroyed fixture.
    void TearDown() override {
        BiReport::Instance().OnEvent.Remove(reportHandle_);
        PrompterFixture::TearDown();
    }

    bool TipPlaying() const {
        return prompter_->Ani->GetCurrentAnimatorStateInfo(0).IsName("eff_ani_prompter_tip");
    }

    engine::EventHandle reportHandle_ = 0;
    // Numbers carried by the tip reports in order of arrival, so both the count and the content of
    // the tips can be checked.
    std::vector<std::int64_t> tips_;
    int guideClicks_ = 0;
};

}  // namespace

TEST_F(PrompterFlightsTest, ThreeCoinsFlyFromTheLastLetterOneDelayApartAndReturnToTheirPool) {
    Show(WordList({"ROSE", "ASH"}, {"ROSE"}));
    auto* renderer = dynamic_cast<CoinPromptWordRenderer*>(prompter_->GetPromptWordRenderer("ROSE"));
    ASSERT_NE(renderer, nullptr);
    // A copy of the list, because the renderer's own list is empty once the flights end and the
    // coins are still inspected after that.
    const auto coins = renderer->GetCoins();  // the coins of O, S and E
    ASSERT_EQ(coins.size(), 3u);
    std::vector<engine::Vector3> before;
    for (auto* c : coins) before.push_back(c->LocalPosition());

    const auto& profile = EffectManager::Instance().Profile();
    std::vector<std::pair<int, double>> started;
    std::vector<int> finished;
    const double t0 = engine::Time::ScaledTime();
    float seconds = prompter_->PlayCoinAnimation(
        "ROSE", [&](int n) { started.emplace_back(n, engine::Time::ScaledTime() - t0); }, [&](int n) { finished.push_back(n); });
    EXPECT_FLOAT_EQ(seconds, profile.Prompter_CoinFlyDuration + profile.Prompter_CoinFlyDelayedTime);
    EXPECT_EQ(prompter_->RunningCoinFlights(), 3);

    // A single frame is enough to tell the order: the coin at index 2 has moved while indexes 1
    // and 0 still stand at their old positions.
    Step();
    // The coin of the last letter is on its way; the others still wait.
    EXPECT_NE(coins[2]->LocalPosition(), before[2]);
    EXPECT_EQ(coins[1]->LocalPosition(), before[1]);
    EXPECT_EQ(coins[0]->LocalPosition(), before[0]);

    Frames(90);
    ASSERT_EQ(started.size(), 3u);
    // A start can only be noticed on a frame, so each may be up to one frame off its due time. The
    // due times are 0, 1 and 2 delays after the call.
    const double frame = 1.0 / 60.0;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(started[static_cast<std::size_t>(k)].first, k + 1);
        EXPECT_NEAR(started[static_cast<std::size_t>(k)].second, profile.Prompter_CoinFlyDelayedTime * k, frame + 1e-6);
    }
    // The callbacks receive a running number from 1, not the coin's index: number 1 belongs to the
    // coin at index 2, which left first.
    EXPECT_EQ(finished, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(renderer->GetCoins().empty());
    EXPECT_EQ(prompter_->RunningCoinFlights(), 0);
    // The coins are switched off rather than destroyed, which is why the copied pointers can still
    // be read here.
    for (auto* c : coins) EXPECT_FALSE(c->GetGameObject()->ActiveSelf());

    // A word without coins, or not hidden at all, flies nothing.
    int calls = 0;
    auto count = [&](int) { ++calls; };
    // Three different reasons for a zero: ROSE has already spent its coins, ASH is listed but not
    // hidden, and OAK is not in the map. The same counter serves as start and completion callback,
    // so neither may fire.
    EXPECT_EQ(prompter_->PlayCoinAnimation("ROSE", count, count), 0);
    EXPECT_EQ(prompter_->PlayCoinAnimation("ASH", count, count), 0);
    EXPECT_EQ(prompter_->PlayCoinAnimation("OAK", count, count), 0);
    Frames(5);
    EXPECT_EQ(calls, 0);
}

TEST_F(PrompterFlightsTest, ANewMapStopsRunningFlightsWithoutTheirCompletion) {
    Show(WordList({"ROSE", "KEY"}, {"ROSE"}), {"KEY"});
    int finished = 0;
    // The start callback may be left empty.
    prompter_->PlayCoinAnimation("ROSE", {}, [&](int) { ++finished; });
    bool keyArrived = false;
    EXPECT_FLOAT_EQ(prompter_->PlayTravelKeyAnimation("KEY", [&] { keyArrived = true; }),
                    EffectManager::Instance().Profile().Prompter_TravelKeyFlyDuration);
    // Three frames leave both flights under way when the next map arrives.
    Frames(3);
    Show(WordList({"ASH"}));
    // As many frames as the first test needs to land three coins, so a flight that was still
    // running would have called back by now.
    Frames(90);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(keyArrived);
    EXPECT_EQ(prompter_->RunningCoinFlights(), 0);

    // The interrupted flight must not spoil the next: the same word gets a key again, and this
    // time the flight completes and takes the key from the renderer.
    Show(WordList({"KEY"}), {"KEY"});
    auto* key = dynamic_cast<TravelKeyPromptWordRenderer*>(prompter_->GetPromptWordRenderer("KEY"));
    ASSERT_NE(key->GetTravelKey(), nullptr);
    prompter_->PlayTravelKeyAnimation("KEY", [&] { keyArrived = true; });
    Frames(60);
    EXPECT_TRUE(keyArrived);
    EXPECT_EQ(key->GetTravelKey(), nullptr);
}

TEST_F(PrompterFlightsTest, ControlPointsStandOnATrapezoidOverTheChordWithItsDirectionInTheUpperHalf) {
    struct Case {
        engine::Vector2 end, c1, c2;
    };
    // Height 50, upper side half the chord's length.
    for (const Case& c : {Case{{100, 0}, {25, -50}, {75, -50}}, Case{{-100, 0}, {-25, 50}, {-75, 50}},
                          // A chord pointing down is taken as pointing up.
                          Case{{0, -100}, {50, 25}, {50, 75}}}) {
        // For the end (100, 0) the chord is 100 long and the upper side 50, so the points lie 25
        // and 75 along it. The offset of 50 goes to the right of the direction of travel, which is
        // (0, -50) here and (0, 50) for the end (-100, 0).
        auto [c1, c2] = WordPrompterRenderer::CalculateControlPoint({0, 0}, c.end, 50, 0.5f);
        SCOPED_TRACE(testing::Message() << "to " << c.end.x << ", " << c.end.y);
        EXPECT_NEAR(c1.x, c.c1.x, 1e-3);
        EXPECT_NEAR(c1.y, c.c1.y, 1e-3);
        EXPECT_NEAR(c2.x, c.c2.x, 1e-3);
        EXPECT_NEAR(c2.y, c.c2.y, 1e-3);
    }
}

TEST_F(PrompterFlightsTest, TheTwisterTipShowsAfterThreeFailuresOrFifteenIdleSecondsOnlyWhenItsTestIsOpen) {
    auto map = WordList({"hot", "cold"});
    map.SearchType = GridquestType::Antonym;
    Show(map);
    // The build's constant keeps the test closed: nothing counts or shows.
    EXPECT_FALSE(prompter_->IsTestOpen);
    for (int i = 0; i < 3; ++i) prompter_->FailAdd();
    // Sixteen seconds, one more than the idle limit, so a running timer would have shown the tip.
    Frames(16 * 60);
    EXPECT_TRUE(tips_.empty());
    EXPECT_FALSE(TipPlaying());
    prompter_->ShowTwisterGuide();
    EXPECT_EQ(guideClicks_, 0);

    // Forced open, with no tutorial running.
    prompter_->IsTestOpen = true;
    prompter_->ResetFaileAndTime();
    prompter_->FailAdd();
    prompter_->FailAdd();
    // Two failures, a reset and two more make four in total but never three in a row, hence no tip
    // yet.
    prompter_->ResetFaileAndTime();  // a found answer
    EXPECT_EQ(prompter_->FailCount(), 0);
    prompter_->FailAdd();
    prompter_->FailAdd();
    EXPECT_TRUE(tips_.empty());
    prompter_->FailAdd();
    EXPECT_EQ(tips_, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(prompter_->FailCount(), 0);
    // The tip is reported at once, but the animator needs a frame before its current state can be
    // read.
    Step();
    EXPECT_TRUE(TipPlaying());

    // Leaves the tip's state, so that the last check can only pass through a second tip.
    prompter_->Ani->Play("Idle", 0, 0.0f);
    Frames(14 * 60);
    // Restarts the idle time: 28 seconds pass in two stretches of 14, neither reaching 15. The 61
    // frames after that bring the second stretch to 901 frames, just over 15 seconds.
    prompter_->ResetTime();  // a game button
    Frames(14 * 60);
    EXPECT_EQ(tips_.size(), 1u);
    Frames(61);
    EXPECT_EQ(tips_, (std::vector<std::int64_t>{1, 2}));
    EXPECT_TRUE(TipPlaying());
}

TEST_F(PrompterFlightsTest, TheKeyGuideStartsAtItsSpotAndEndsBackOnItsWord) {
    Show(WordList({"ASH", "KEY"}), {"KEY"});
    auto* renderer = dynamic_cast<TravelKeyPromptWordRenderer*>(prompter_->GetPromptWordRenderer("KEY"));
    auto* key = renderer->GetTravelKey();
    ASSERT_NE(key, nullptr);
    const engine::Vector3 home = key->LocalPosition();
    // Hides the key by scaling it to zero while leaving the object in place. The guide animation
    // has to bring the scale back to 1.
    prompter_->PlayTravelKeyGuideAniBefore();
    EXPECT_EQ(key->LocalScale(), (engine::Vector3{0, 0, 0}));

    // The guide starts where the world point lies in the key's parent.
    prompter_->GuideKeyWorldPos = keyCounter_->Position();
    prompter_->PlayTravelKeyGuideAnimation();
    const engine::Vector3 start = key->GetTransform()->Parent()->InverseTransformPoint(keyCounter_->Position());
    EXPECT_NEAR(key->LocalPosition().x, start.x, 0.5);
    EXPECT_NEAR(key->LocalPosition().y, start.y, 0.5);
    Frames(120);
    EXPECT_NEAR(key->LocalPosition().x, home.x, 1e-3);
    EXPECT_NEAR(key->LocalPosition().y, home.y, 1e-3);
    EXPECT_NEAR(key->LocalScale().x, 1, 1e-3);

    // Without a travel-key word nothing happens.
    Show(WordList({"ASH"}));
    // No key exists to animate here, so both calls have to return quietly.
    prompter_->PlayTravelKeyGuideAniBefore();
    prompter_->PlayTravelKeyGuideAnimation();
}
