/*
 * Checks the coin reward effect in three parts: the window that flies pooled coins to a target,
 * the curve they follow, and the counter that shows the number. The flight tests open the real
 * window template, step frames at 60 per second and record what the step and completion callbacks
 * deliver. The counter tests build small objects by hand, because a counter registers itself by
 * name when it wakes. The managers and the name registry are shared by the whole process, so
 * fixtures and tests clean up after themselves.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/ui/effects/AnimatedCoinPool.h"
#include "game/ui/audio/AudioManager.h"
#include "game/data/config/EffectManager.h"
#include "game/ui/effects/UICoinComponent.h"
#include "game/ui/effects/UICoinEffectView.h"
#include "game/ui/UIFixture.h"

using namespace engine;

namespace {

class CoinFlyTest : public qmtest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The game's own template is used, and it must be in place before MakeManager initialises
        // the catalogue.
        std::filesystem::copy_file(std::filesystem::path(QM_SOURCE_DIR) / "assets/UI/UICoinEffect.json",
                                   dir_.Path() / "UI/UICoinEffect.json");
        MakeManager();
    }
    void TearDown() override {
        // The managers outlive the fixture. Without this, the shortened fly duration one test sets
        // in the shared profile could reach the next test.
        EffectManager::Instance().Deinit();
        AudioManager::Instance().Deinit();
        UIFixture::TearDown();
    }

    // Opens the window and asks for the flight at once, before the view exists. The callbacks
    // write to the fixture's members, so each test can tell how many coins have landed and with
    // which totals.
    std::shared_ptr<UICoinEffect> Fly(int reward) {
        auto window = UI::UIManager::Instance()->OpenWindow<UICoinEffect>();
        window->PlayCoinFlyAnimation({100, 200}, {90, 90}, {900, 2000}, {60, 60}, reward, [this] { ++completes; },
                                     [this](int n) { steps.push_back(n); });
        return window;
    }

    // The value given at each landing, in order: the reward reached so far, not the share of one
    // coin.
    std::vector<int> steps;
    int completes = 0;
};

// With a 5 s flight and 0.2 s between coins, 25 coins land between 5 s and 9.8 s, since 24 gaps
// make 4.8 s. The checks step to just before the first landing, just past it, past the last one,
// and then past the closing delay.
TEST_F(CoinFlyTest, TwentyFiveCoinsCountUpToTheRewardAndTheWindowHides) {
    EXPECT_EQ(UICoinEffect::GetCoinCount(30), 25);
    EXPECT_EQ(UICoinEffect::GetCoinCount(1), 25) << "the amount does not change the number of coins";
    auto window = Fly(30);  // before its view has loaded: flies once it binds
    EXPECT_FALSE(window->IsVisible());
    Frames(3);
    ASSERT_TRUE(window->IsVisible());
    ASSERT_EQ(window->View()->AnimatedCoins().size(), 25u);

    // The first coin lands after the 5 s flight, the last 4.8 s later.
    Frames(5 * 60 - 6);
    EXPECT_TRUE(steps.empty());
    Frames(6);
    EXPECT_EQ(steps.size(), 1u);
    Frames(static_cast<int>(4.8 * 60) + 2);
    ASSERT_EQ(steps.size(), 25u);
    std::vector<int> expected;
    // Coin k reports k / 25 of the reward, cut to a whole number. For 30 that is 1.2, 2.4, 3.6,
    // 4.8 and 6.0, hence 1, 2, 3, 4, 6 with 5 skipped. The last coin reports the full reward.
    for (int k = 1; k < 25; ++k) expected.push_back(static_cast<int>(static_cast<float>(k) / 25.0f * 30.0f));
    expected.push_back(30);
    EXPECT_EQ(steps, expected);
    EXPECT_EQ((std::vector<int>(steps.begin(), steps.begin() + 5)), (std::vector<int>{1, 2, 3, 4, 6}));
    EXPECT_EQ(steps.back(), 30);

    EXPECT_EQ(completes, 0);
    Frames(7);  // the 0.1 s end
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(window->IsShown()) << "hidden, not closed";
    EXPECT_EQ(UI::UIManager::Instance()->GetWindow<UICoinEffect>(), window);

    // Every coin is back in the pool, and a later bind flies nothing again.
    auto* pool = window->View()->Pool();
    EXPECT_EQ(pool->CountAll(), 25);
    EXPECT_EQ(pool->CountInactive(), 25);
    EXPECT_TRUE(window->View()->AnimatedCoins().empty());
}

// After about 6 s some six coins have landed and the rest are in the air. A new flight must take
// those back, so the pool stays at 25, and must drop the old callbacks, so completion is counted
// once.
TEST_F(CoinFlyTest, ASecondFlightReusesThePoolAndSilencesTheFirst) {
    auto window = Fly(100);
    Frames(3);
    Frames(6 * 60);  // part of the first flight has landed
    const std::size_t landed = steps.size();
    ASSERT_GT(landed, 0u);
    ASSERT_LT(landed, 25u);
    auto* pool = window->View()->Pool();
    EXPECT_EQ(pool->CountAll(), 25);

    steps.clear();
    window->PlayCoinFlyAnimation({0, 0}, {90, 90}, {500, 500}, {90, 90}, 50, [this] { ++completes; },
                                 [this](int n) { steps.push_back(n); });
    EXPECT_EQ(pool->CountAll(), 25) << "the coins in flight went back to the pool and flew again";
    // The second flight needs 5 + 4.8 + 0.1 = 9.9 s, so 11 s covers it and would also show late
    // arrivals of the first.
    Frames(11 * 60);
    ASSERT_EQ(steps.size(), 25u) << "none of the first flight's arrivals came";
    EXPECT_EQ(steps.back(), 50);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(pool->CountAll(), 25);
    EXPECT_EQ(pool->CountInactive(), 25);

    UI::UIManager::Instance()->CloseWindow<UICoinEffect>();
}

// A flight too short for a single interval gives a count of zero. The request then ends quietly,
// without even the completion callback, so a caller can't rely on completion for a zero count.
TEST_F(CoinFlyTest, NoCoinsMeansNoFlightAndNoCallbacks) {
    EffectManager::Instance().Profile().CoinReward_FlyDuration = 0.1f;  // shorter than one interval
    EXPECT_EQ(UICoinEffect::GetCoinCount(10), 0);
    auto window = Fly(10);
    Frames(60);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(window->View()->AnimatedCoins().empty());
}

TEST_F(CoinFlyTest, ClosingTheWindowReturnsTheCoinsInFlight) {
    auto window = Fly(30);
    Frames(60);
    auto* pool = window->View()->Pool();
    // All 25 coins leave the pool when the flight begins, even those whose turn to depart comes
    // later.
    EXPECT_EQ(pool->CountInactive(), 0);
    window->Reset();
    EXPECT_EQ(pool->CountInactive(), 25);
    // Long enough for the whole flight, so a callback that survived the Reset would show up here.
    Frames(11 * 60);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(completes, 0);
}

TEST(CoinArchTest, ControlPointsSwingToTheRightOfTheFlight) {
    Vector2 c1, c2;
    // Straight up by 100: the arch bulges to the right (+x), 25 in from each end.
    AnimatedCoinPool::ArchControlPoints({0, 0}, {0, 100}, 50, 0.5f, c1, c2);
    EXPECT_NEAR(c1.x, 50, 1e-3);
    EXPECT_NEAR(c1.y, 25, 1e-3);
    EXPECT_NEAR(c2.x, 50, 1e-3);
    EXPECT_NEAR(c2.y, 75, 1e-3);
    // To the right: below the line.
    AnimatedCoinPool::ArchControlPoints({0, 0}, {100, 0}, 50, 0.5f, c1, c2);
    EXPECT_NEAR(c1.x, 25, 1e-3);
    EXPECT_NEAR(c1.y, -50, 1e-3);
    EXPECT_NEAR(c2.x, 75, 1e-3);
}

class CoinCounterTest : public qmtest::UIFixture {
protected:
    UICoinComponent* MakeCounter(const std::string& name, Transform* parent = nullptr) {
        auto* go = GameObject::CreateUI("Coin_" + name, parent);
        // The object stays inactive until its name and text are set, because Awake runs on
        // activation and registers the counter under UniqueName.
        go->SetActive(false);
        auto* counter = go->AddComponent<UICoinComponent>();
        counter->UniqueName = name;
        counter->CoinText = GameObject::CreateUI("Num", go->GetTransform())->AddComponent<Text>();
        go->SetActive(true);
        return counter;
    }
};

TEST_F(CoinCounterTest, TheNumberShowsInFullUpToTheMaximum) {
    auto* counter = MakeCounter("home");
    counter->SetCoinNumber(99999);
    EXPECT_EQ(counter->CoinText->GetText(), "99999");
    counter->SetCoinNumber(100000);
    EXPECT_EQ(counter->CoinText->GetText(), "99999+");
    counter->SetMaxCoinNumber(500);
    counter->SetCoinText(501);
    EXPECT_EQ(counter->CoinText->GetText(), "500+");
    // A negative maximum turns the cap off.
    counter->SetMaxCoinNumber(-1);
    counter->SetCoinText(123456789);
    EXPECT_EQ(counter->CoinText->GetText(), "123456789");
    Object::DestroyImmediate(counter->GetGameObject());
}

TEST_F(CoinCounterTest, AddCoinShowsARunningTotalUntilItIsCommitted) {
    auto* counter = MakeCounter("level");
    counter->SetCoinNumber(100);
    counter->AddCoin(5);
    // Each call gives the total so far, as the flight's step callback does, and counts from the
    // committed number: 100 + 12 = 112, not 100 + 5 + 12 = 117. The committed number stays 100
    // until it is applied.
    counter->AddCoin(12);
    EXPECT_EQ(counter->CoinText->GetText(), "112");
    EXPECT_EQ(counter->CoinNumber(), 100);
    counter->ApplyCurrentCoinNumber();
    EXPECT_EQ(counter->CoinNumber(), 112);
    Object::DestroyImmediate(counter->GetGameObject());
}

TEST_F(CoinCounterTest, ADuplicateNameIsRefusedAndItsDestructionKeepsTheFirst) {
    auto* first = MakeCounter("shop");
    qmtest::LogCapture log;
    auto* second = MakeCounter("shop");
    EXPECT_TRUE(log.Contains("UICoinComponent::Awake error, UniqueName Repeat"));
    EXPECT_EQ(UICoinComponent::GetCoinDisplay("shop"), first);

    Object::DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(UICoinComponent::GetCoinDisplay("shop"), first) << "the duplicate takes only its own entry";
    // Destroying the owner frees the name, so tests destroy their counters to leave the registry
    // empty.
    Object::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(UICoinComponent::GetCoinDisplay("shop"), nullptr);
}

TEST_F(CoinCounterTest, ChangeParentLiftsTheCounterAndLocksItsButtonUntilReset) {
    auto* home = GameObject::CreateUI("Home");
    auto* dialog = GameObject::CreateUI("Dialog");
    auto* counter = MakeCounter("lift", home->GetTransform());
    counter->ClickButton = counter->GetGameObject()->AddComponent<Button>();
    counter->ChangeParent(dialog->GetTransform());
    EXPECT_EQ(counter->GetGameObject()->Parent(), dialog);
    EXPECT_FALSE(counter->ClickButton->Interactable());
    // Were the state saved again here, the dialog would count as the original parent and the
    // locked button as its normal state.
    counter->ChangeParent(dialog->GetTransform());  // same parent: the first call's state stays
    counter->ResetParent();
    EXPECT_EQ(counter->GetGameObject()->Parent(), home);
    EXPECT_TRUE(counter->ClickButton->Interactable());
    Object::DestroyImmediate(home);
    Object::DestroyImmediate(dialog);
}

TEST_F(CoinCounterTest, ACounterLentOutWhenItsScreenClosesGoesOnResetInsteadOfReturning) {
    auto* home = GameObject::CreateUI("Home");
    auto* dialog = GameObject::CreateUI("Dialog");
    auto* counter = MakeCounter("lent", home->GetTransform());
    counter->ChangeParent(dialog->GetTransform());
    // The counter survives this because it is the dialog's child at the moment. Its way back is
    // gone, however.
    Object::DestroyImmediate(home);
    // The Ref turns null once the object is destroyed, which the raw pointer can't show.
    engine::Ref<UICoinComponent> held = counter;
    counter->ResetParent();
    Frames(2);
    EXPECT_EQ(held.Get(), nullptr);
    EXPECT_EQ(dialog->GetTransform()->ChildCount(), 0);
    Object::DestroyImmediate(dialog);
}

}  // namespace
