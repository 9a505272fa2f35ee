/*
 * Plays keyframed clips and particles on small object trees built from JSON, and checks pose,
 * events and state after chosen steps of time. AnimatorTest builds a controller with two layers
 * that advance side by side; Play writes the new pose at once, and a later Step moves the time on,
 * fires events and follows transitions. An EventLog component on the animated object records the
 * events in order. Further fixtures do the same for the simpler Animation player and for
 * ParticleSystem.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ViewTemplate.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class TestIcon : public Graphic {};

// As a start time this means the end of the clip, whatever its length.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Counts the events sent to its object.
class EventLog : public Component, public IAnimationEventReceiver {
public:
    std::vector<std::string> seen;
    void OnAnimationEvent(const AnimationEvent& e) override {
        seen.push_back(e.functionName + (e.stringParameter.empty() ? "" : ":" + e.stringParameter));
    }
};

// A panel that fades and slides out ("close", 0.5 s), a looping pulse on
// its icon, and a box that opens when "Open" is set.
const char* kTree = R"({
  "name": "Root",
  "rect": {"size": [400, 400]},
  "components": [{
    "type": "Animator",
    "parameters": [{"name": "Open", "type": "Bool"}, {"name": "Level", "type": "Int", "default": 2}],
    "clips": [
      {"name": "idle", "curves": [{"path": "Panel", "property": "alpha", "keys": [[0, 1]]}]},
      {"name": "close", "length": 0.5,
       "curves": [
         {"path": "Panel", "property": "alpha", "keys": [[0, 1], [0.5, 0]]},
         {"path": "Panel", "property": "position", "keys": [[0, [0, 0]], [0.5, [0, -200]]], "ease": "InQuad"},
         {"path": "Panel/Icon", "property": "active", "keys": [[0, true], [0.25, false]]},
         {"path": "Panel/Icon", "property": "color", "keys": [[0, "#FF0000"], [0.5, "#0000FF"]]}],
       "events": [{"time": 0.25, "function": "Half"}, {"time": 0.5, "function": "Closed", "string": "done"}]},
      {"name": "pulse", "loop": true, "length": 1,
       "curves": [{"path": "Panel/Icon", "property": "scale", "keys": [[0, 1], [0.5, 2], [1, 1]]}],
       "events": [{"time": 0, "function": "Beat"}]},
      {"name": "open", "length": 0.2, "curves": [{"path": "Panel", "property": "rotation", "keys": [[0, 0], [0.2, 90]]}]}
    ],
    "layers": [
      {"name": "Base", "defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "idle", "transitions": [
          {"to": "Open", "conditions": [{"parameter": "Open", "mode": "If"}, {"parameter": "Level", "mode": "Greater", "value": 1}]}]},
        {"name": "Open", "clip": "open", "transitions": [{"to": "Idle", "exitTime": 1}]},
        {"name": "UIHome_close", "clip": "close"},
        {"name": "Empty"}
      ]},
      {"name": "Fx", "states": [{"name": "Pulse", "clip": "pulse", "speed": 2}]}
    ]
  }, {"type": "EventLog"}],
  "children": [{"name": "Panel", "components": [{"type": "CanvasGroup"}],
                "children": [{"name": "Icon", "components": [{"type": "TestIcon"}]}]}]
})";

class AnimatorTest : public qmtest::PlayerTest {
protected:
    // The component types must be registered before Instantiate, because the tree refers to
    // "EventLog" and "TestIcon" by name. The pointers are looked up in the finished tree, and the
    // fixture does not delete them.
    void SetUp() override {
        PlayerTest::SetUp();
        auto& registry = ComponentRegistry::Instance();
        registry.Register<EventLog>("EventLog");
        registry.Register<TestIcon>("TestIcon");
        root = Instantiate(nlohmann::json::parse(kTree));
        animator = root->GetComponent<Animator>();
        log = root->GetComponent<EventLog>();
        panel = root->GetTransform()->Find("Panel")->GetGameObject();
        icon = root->GetTransform()->Find("Panel/Icon")->GetGameObject();
    }
    float PanelAlpha() const { return panel->GetComponent<CanvasGroup>()->Alpha(); }
    Vector2 PanelPos() const { return panel->GetRectTransform()->AnchoredPosition(); }

    GameObject* root = nullptr;
    Animator* animator = nullptr;
    EventLog* log = nullptr;
    GameObject* panel = nullptr;
    GameObject* icon = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, LayersStartInTheirDefaultStates) {
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->LayerCount(), 2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // The Fx layer names no default state, so it starts in its only one, Pulse.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Pulse"));
    EXPECT_EQ(animator->CurrentClip(0)->Name(), "idle");
    EXPECT_EQ(animator->GetInteger("Level"), 2);
    EXPECT_FALSE(animator->GetBool("Open"));
}

TEST_F(AnimatorTest, PlayingAStateWritesItsKeysAndReportsItsClip) {
    animator->Play("UIHome_close", 0, 0);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1);
    EXPECT_TRUE(icon->ActiveSelf());
    ASSERT_NE(animator->CurrentClip(0), nullptr);
    EXPECT_EQ(animator->CurrentClip(0)->Name(), "close");
    EXPECT_FLOAT_EQ(animator->CurrentClipLength(0), 0.5f);
    ASSERT_EQ(animator->GetCurrentAnimatorClipInfo(0).size(), 1u);

    Step(0.25);  // half way: linear alpha, eased position, the icon steps off
    EXPECT_NEAR(PanelAlpha(), 0.5f, 1e-5);
    // InQuad squares the progress: 0.5 * 0.5 = 0.25 of the way to -200, so -50.
    EXPECT_NEAR(PanelPos().y, -200 * 0.25f, 1e-3);
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5);

    Frames(3, 0.25);  // a clip that does not loop holds its end
    EXPECT_FLOAT_EQ(PanelAlpha(), 0);
    EXPECT_FLOAT_EQ(PanelPos().y, -200);
    // Time keeps counting past the end: 0.25 s plus 0.75 s in a 0.5 s clip is a normalised time of
    // 2.
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("UIHome_close"));
    std::erase(log->seen, "Beat");  // the other layer's
    EXPECT_EQ(log->seen, (std::vector<std::string>{"Half", "Closed:done"}));
}

TEST_F(AnimatorTest, NormalisedTimeChoosesWhereTheStateStarts) {
    animator->Play("UIHome_close", 0, kInf);  // the end pose at once
    EXPECT_FLOAT_EQ(PanelAlpha(), 0);
    EXPECT_FALSE(icon->ActiveSelf());
    Color c = icon->GetComponent<Graphic>()->GetColor();
    EXPECT_FLOAT_EQ(c.b, 1);
    EXPECT_FLOAT_EQ(c.r, 0);

    Step();
    EXPECT_EQ(std::count(log->seen.begin(), log->seen.end(), "Closed:done"), 0);  // shown, not played

    animator->Play("UIHome_close", 0, 0.5f);
    EXPECT_NEAR(PanelAlpha(), 0.5f, 1e-5);
    Step(0.1);
    // Without a time, a state already playing goes on where it is ...
    animator->Play("UIHome_close");
    // The start at 0.5 plus 0.1 s of a 0.5 s clip, which is 0.2, gives 0.7.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.7f, 1e-5);
    animator->Play("Pulse");  // found on layer 1, playing since the start
    // Layer 1 was never restarted, so both earlier steps count, the default one of 1/60 s and the
    // one of 0.1 s, each doubled by the state's speed of 2.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, (1.0f / 60 + 0.1f) * 2, 1e-5);
    // ... and another state starts from its beginning.
    animator->Play("Open");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorTest, UnknownStatesAndParametersAreLoggedAndIgnored) {
    qmtest::LogCapture capture;
    animator->Play("Nope");
    animator->Play("Pulse", 0);  // on another layer
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator->SetBool("Level", true);  // an int
    animator->SetInteger("Missing", 3);
    EXPECT_EQ(animator->GetInteger("Level"), 2);
    // Two failed Play calls, a SetBool on an int and a SetInteger on a missing name warn once
    // each.
    EXPECT_EQ(capture.Count(LogType::Warning), 4);

    animator->Play("Empty");  // a state without a clip
    // A state without a clip is entered like any other, so callers of CurrentClip have to be ready
    // for null.
    EXPECT_EQ(animator->CurrentClip(0), nullptr);
    EXPECT_FLOAT_EQ(animator->CurrentClipLength(0), 0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Empty"));
}

TEST_F(AnimatorTest, TransitionsFollowParametersAndExitTimes) {
    // Both conditions of Idle's transition have to hold. Open alone is not enough while Level is
    // 1, as Greater is strict.
    animator->SetBool("Open", true);
    animator->SetInteger("Level", 1);  // "Greater than 1" fails
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator->SetInteger("Level", 5);
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    // Cleared now so that Idle, once it is back, does not leave for Open again.
    animator->SetBool("Open", false);
    Step(0.1);
    // 0.1 s of the 0.2 s clip gives 45 of 90 degrees, which shows that the frame that entered Open
    // used up none of the clip.
    EXPECT_NEAR(panel->GetTransform()->LocalEulerAngles().z, 45, 1e-3);
    Step(0.1);  // the exit time reached: back to Idle
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // The idle clip has no rotation curve, so the last angle that open wrote stays.
    EXPECT_NEAR(panel->GetTransform()->LocalEulerAngles().z, 90, 1e-3);
}

TEST_F(AnimatorTest, LoopingClipsWrapAndFireTheirEventsEveryLoop) {
    // Layer 1 plays at speed 2: one loop each half second.
    Step(0.125);
    // 0.125 s at speed 2 is 0.25 of the loop, half way from scale 1 to 2.
    EXPECT_NEAR(icon->GetTransform()->LocalScale().x, 1.5f, 1e-4);
    Step(0.5);
    EXPECT_NEAR(icon->GetTransform()->LocalScale().x, 1.5f, 1e-4);
    // The normalised time counts whole loops and is not wrapped; only its fraction, 0.25, picks
    // the pose.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 1.25f, 1e-4);
    Step(1.0);  // two loops in one frame: each fires
    // Time goes from 0 to 1.25 and then to 3.25, so the event at 0 fires at the start and again at
    // 1, 2 and 3.
    EXPECT_EQ(std::count(log->seen.begin(), log->seen.end(), "Beat"), 4);
}

TEST_F(AnimatorTest, PauseAndSpeedHoldTheLayers) {
    animator->Play("UIHome_close", 0, 0);
    animator->Pause();
    Step(0.25);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1);
    EXPECT_TRUE(animator->IsPaused());
    animator->Resume();
    animator->SetSpeed(0.5f);
    Step(0.5);
    // The paused 0.25 s does not count, and 0.5 s at half speed is 0.25 s of the clip.
    EXPECT_NEAR(PanelAlpha(), 0.5f, 1e-5);
}

TEST_F(AnimatorTest, ReactivatingStartsOverAndAPlayWhileInactiveWaitsForIt) {
    animator->Play("UIHome_close", 0, kInf);
    root->SetActive(false);
    animator->SetInteger("Level", 7);
    root->SetActive(true);
    // Deactivating drops the state that was playing; the default state starts again and its alpha
    // key of 1 replaces the 0 of the close pose.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(PanelAlpha(), 1);
    EXPECT_EQ(animator->GetInteger("Level"), 7);  // parameters are kept

    root->SetActive(false);
    // The request is kept while the object is inactive and on activation takes the place of the
    // default state.
    animator->Play("UIHome_close", 0, kInf);
    root->SetActive(true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("UIHome_close"));
    EXPECT_FLOAT_EQ(PanelAlpha(), 0);
}

TEST_F(AnimatorTest, ACloneAnimatesItsOwnTree) {
    GameObject* copy = Scene::Instance().Instantiate(root);
    auto* a = copy->GetComponent<Animator>();
    a->Play("UIHome_close", 0, kInf);
    // Curve paths are resolved from the animator's own object, so the copy's Panel changes and the
    // original's does not.
    EXPECT_FLOAT_EQ(copy->GetTransform()->Find("Panel")->GetGameObject()->GetComponent<CanvasGroup>()->Alpha(), 0);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1);
}

TEST_F(AnimatorTest, BadControllerDataIsReportedWithItsPlace) {
    // One fault each, in order: a clip that is not there, keys out of time order, an unsupported
    // property, a transition to an unknown state, an If test on an int, and an unknown field.
    const char* bad[] = {
        R"({"type": "Animator", "states": [{"name": "A", "clip": "missing"}]})",
        R"({"type": "Animator", "clips": [{"name": "c", "curves": [{"property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}]}]})",
        R"({"type": "Animator", "clips": [{"name": "c", "curves": [{"property": "size", "keys": [[0, 1]]}]}]})",
        R"({"type": "Animator", "states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})",
        R"({"type": "Animator", "parameters": [{"name": "p", "type": "Int"}],
            "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "p", "mode": "If"}]}]}]})",
        R"({"type": "Animator", "speed": 1, "bogus": 2})",
    };
    for (const char* component : bad) {
        auto tree = nlohmann::json::parse(R"({"name": "N", "components": []})");
        tree["components"].push_back(nlohmann::json::parse(component));
        try {
            Instantiate(tree);
            ADD_FAILURE() << "accepted " << component;
        } catch (const TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find("node \"N\": Animator"), std::string::npos) << e.what();
        }
    }
    // A rejected tree leaves no half-built root behind in the scene.
    EXPECT_EQ(Scene::Instance().RootCount(), 1);  // only the fixture's tree
}

TEST(AnimationClipTest, LengthDefaultsToTheLastKeyOrEvent) {
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({"name": "c",
        "curves": [{"property": "scale", "keys": [[0, 1], [0.4, [2, 3]]]}], "events": [{"time": 0.6, "function": "f"}]})"));
    // No length is given, so the later of the last key (0.4) and the last event (0.6) sets it.
    EXPECT_FLOAT_EQ(clip->Length(), 0.6f);
    EXPECT_FALSE(clip->IsLooping());
    // A scale given as two numbers gets 1 for z; the unused fourth part is 0.
    EXPECT_EQ(clip->Curves()[0].keys[1].value, (Vector4{2, 3, 1, 0}));
}

// The simple player, as views use it: play by name from the start, stop,
// ask whether it plays and how long a clip is.
class AnimationPlayerTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        ComponentRegistry::Instance().Register<EventLog>("EventLog");
        root = Instantiate(nlohmann::json::parse(R"({
          "name": "Jar", "rect": {},
          "components": [{"type": "Animation", "clip": "bump", "playAutomatically": false, "clips": [
              {"name": "bump", "length": 0.4, "curves": [{"property": "scale", "keys": [[0, 1], [0.2, 1.4], [0.4, 1]]}],
               "events": [{"time": 0.4, "function": "End"}]},
              {"name": "spin", "loop": true, "length": 1, "curves": [{"property": "rotation", "keys": [[0, 0], [1, 360]]}]}]},
            {"type": "EventLog"}]
        })"));
        anim = root->GetComponent<Animation>();
    }
    float Scale() const { return root->GetTransform()->LocalScale().x; }
    GameObject* root = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationPlayerTest, PlaysNamedClipsFromTheStartAndStopsAtTheEnd) {
    EXPECT_FALSE(anim->IsPlaying());  // not played automatically
    EXPECT_FLOAT_EQ(anim->ClipLength("bump"), 0.4f);
    ASSERT_TRUE(anim->Play("bump"));
    EXPECT_TRUE(anim->IsPlaying("bump"));
    EXPECT_FALSE(anim->IsPlaying("spin"));
    Step(0.1);
    EXPECT_NEAR(Scale(), 1.2f, 1e-5);
    anim->Play("bump");  // again from the start
    // Play restarts a clip that is already playing and writes its first key at once, unlike the
    // Animator's Play without a time.
    EXPECT_FLOAT_EQ(Scale(), 1);
    Frames(5, 0.1);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(Scale(), 1);
    // The first run was cut off at 0.1 s, before the event at 0.4 s, so only the second run adds
    // End.
    EXPECT_EQ(root->GetComponent<EventLog>()->seen, (std::vector<std::string>{"End"}));
}

TEST_F(AnimationPlayerTest, LoopingClipsPlayUntilStopped) {
    anim->Play("spin");
    Frames(30, 0.1);
    EXPECT_TRUE(anim->IsPlaying());
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying());
    float z = root->GetTransform()->LocalEulerAngles().z;
    Step(0.5);
    EXPECT_FLOAT_EQ(root->GetTransform()->LocalEulerAngles().z, z);  // stopping keeps the pose
}

TEST_F(AnimationPlayerTest, RewindShowsTheFirstFrameAndUnknownClipsFail) {
    anim->Play("bump");
    Step(0.2);
    // Rewind also stops the clip: the scale was at its 1.4 peak and goes back to 1 with no Step.
    anim->Rewind("bump");
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(Scale(), 1);
    qmtest::LogCapture capture;
    EXPECT_FALSE(anim->Play("nope"));
    EXPECT_FLOAT_EQ(anim->ClipLength("nope"), 0);
    EXPECT_EQ(capture.Count(LogType::Warning), 2);
}

class ParticleSystemTest : public qmtest::PlayerTest {};

TEST_F(ParticleSystemTest, BurstsPlayStopAndTakeTheStartColour) {
    auto* root = Instantiate(nlohmann::json::parse(R"({
      "name": "Fx", "rect": {},
      "components": [{"type": "ParticleSystem", "playOnAwake": false, "bursts": [[0, 12], [0.5, 3]],
                      "duration": 1, "startLifetime": 0.8, "startColor": "#FFCC00"}],
      "children": [{"name": "Sub", "components": [{"type": "ParticleSystem", "playOnAwake": false, "bursts": [[0, 5]]}]}]
    })"));
    auto* ps = root->GetComponent<ParticleSystem>();
    auto* sub = root->GetTransform()->Find("Sub")->GetGameObject()->GetComponent<ParticleSystem>();
    Step();
    EXPECT_EQ(ps->ParticleCount(), 0);

    // Set before Play, the new colour replaces the template's for the particles emitted
    // afterwards.
    for (auto* p : root->GetComponentsInChildren<ParticleSystem>()) p->SetStartColor({0, 1, 0, 1});
    ps->Play();  // with its children
    EXPECT_TRUE(sub->IsPlaying());
    Step(0.1);
    EXPECT_EQ(ps->ParticleCount(), 12);
    EXPECT_EQ(sub->ParticleCount(), 5);
    EXPECT_EQ(ps->Particles()[0].color, (Color{0, 1, 0, 1}));
    Step(0.5);
    // At 0.6 s the 12 from time 0 are still within their 0.8 s, and the burst at 0.5 s has added
    // 3.
    EXPECT_EQ(ps->ParticleCount(), 15);
    Step(0.5);  // the first burst's lives are over; the cycle ended
    EXPECT_EQ(ps->ParticleCount(), 3);
    EXPECT_FALSE(ps->IsPlaying());
    // IsPlaying covers emission and IsAlive the particles: at 1.1 s the 1 s cycle is over, but the
    // 3 from 0.5 s live until 1.3 s.
    EXPECT_TRUE(ps->IsAlive());
    Frames(2, 0.5);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play(false);
    Step(0.1);
    ps->Stop(true, true);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(sub->IsPlaying());
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    // The settings, with the seed, go in before Play, and both systems take the same 20 steps of
    // 0.05 s, so nothing but a difference in the random numbers could part them.
    auto make = [] {
        auto* go = GameObject::CreateUI("Fx");
        auto* ps = go->AddComponent<ParticleSystem>();
        ParticleSystem::Settings s;
        s.seed = 42;
        s.rateOverTime = 30;
        s.looping = true;
        ps->SetSettings(s);
        ps->Play();
        for (int i = 0; i < 20; ++i) ps->Simulate(0.05f);
        return ps;
    };
    auto* a = make();
    auto* b = make();
    // 30 a second for 1 s gives enough to compare; without this check two empty systems would
    // pass. The equal counts asserted next keep the loop inside both lists.
    ASSERT_GT(a->ParticleCount(), 10);
    ASSERT_EQ(a->ParticleCount(), b->ParticleCount());
    for (int i = 0; i < a->ParticleCount(); ++i) EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
}

TEST_F(AnimatorTest, AnEventHandlerCanPlayAnotherState) {
    animator->OnAnimationEvent.Add([this](const AnimationEvent& e) {
        // The handler changes state while the step is still firing the clip's events. The step has
        // to notice this and drop the rest of close: its Closed event and its end pose with alpha
        // 0.
        if (e.functionName == "Half") animator->Play("Open", 0, 0);
    });
    animator->Play("UIHome_close", 0, 0);
    Step(0.6);  // passes "Half", then would pass "Closed"
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_EQ(std::count(log->seen.begin(), log->seen.end(), "Closed:done"), 0);
    // The open clip has no alpha curve, so the 1 written by the first Play stays.
    EXPECT_FLOAT_EQ(PanelAlpha(), 1);  // the close pose was not written over the new state's
}
