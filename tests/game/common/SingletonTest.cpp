/*
 * Checks two ways of holding a single instance: a plain object made on first use, and a component
 * that lives on a scene object. The component tests build objects in the shared scene, step the
 * player so that queued destruction happens, and then look the instance up again. Both kinds keep
 * static state, so a test has to leave none behind for the next.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/common/ComponentSingleton.h"
#include "game/common/Singleton.h"
#include "support/PlayerFixture.h"

namespace {

class Counter : public Singleton<Counter> {
public:
    int value = 0;
};

class Screen : public ComponentSingleton<Screen> {
public:
    int awakened = 0;

protected:
    void OnAwake() override { ++awakened; }
};

class SingletonTest : public qmtest::PlayerTest {
protected:
    void TearDown() override {
        // The scene outlives a single test, so it is emptied here, before the base fixture takes
        // down the player.
        engine::Scene::Instance().Reset();
        PlayerTest::TearDown();
    }
};

}  // namespace

TEST(PlainSingletonTest, SameInstanceUntilDeinit) {
    Counter::Instance().value = 5;
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::Instance().value, 5);
    Counter::Instance().Deinit();
    EXPECT_EQ(Counter::Instance().value, 0);
}

TEST_F(SingletonTest, SecondComponentLogsAndDestroysItself) {
    auto* first = engine::GameObject::Create("First")->AddComponent<Screen>();
    ASSERT_EQ(Screen::Instance(), first);
    qmtest::LogCapture log;
    auto* secondObject = engine::GameObject::Create("Second");
    secondObject->AddComponent<Screen>();
    EXPECT_TRUE(log.Contains("Another instance: First, instanceID: " + std::to_string(first->GetInstanceID()) +
                             " exists, destroy self!!!"));
    // The duplicate is still in the scene until this step; the lookup by name below finds nothing
    // once the step has run.
    Step();
    EXPECT_EQ(engine::Scene::Instance().Find("Second"), nullptr);
    EXPECT_EQ(Screen::Instance(), first);
    EXPECT_EQ(first->awakened, 1);
}

TEST_F(SingletonTest, GetOrCreateFindsOrMakesOneAndForgetsItWhenDestroyed) {
    EXPECT_EQ(Screen::Instance(), nullptr);
    Screen* made = Screen::GetOrCreateInstance(true);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->DontDestroyWhenLoad);
    EXPECT_TRUE(made->GetGameObject()->IsPersistent());
    // An existing instance wins over the argument: false neither makes a second one nor undoes the
    // persistence set by true.
    EXPECT_EQ(Screen::GetOrCreateInstance(false), made);
    EXPECT_EQ(Screen::FindInstance(), made);
    engine::Scene::Instance().Load();
    EXPECT_EQ(Screen::Instance(), made);
    engine::Object::DestroyImmediate(made->GetGameObject());
    EXPECT_EQ(Screen::Instance(), nullptr);
}
