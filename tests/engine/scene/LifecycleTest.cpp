/*
 * Records component hooks as text and compares the exact order in which the engine runs them.
 * Recorder appends "object.Hook" to the shared g_trace and can then run an action that changes the
 * scene from inside the hook. Step advances one frame; Take returns the trace so far and empties
 * it, so each comparison covers only what happened since the previous one. Awake, OnEnable and
 * OnDisable appear as soon as a call changes the state, whereas Start, the updates and deferred
 * destruction need a Step.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/scene/Scene.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

// Shared by the recorders of a test, so the order between different objects shows as well. It
// outlives a single test, which is why SetUp clears it.
std::vector<std::string> g_trace;

// Writes "object.Hook" for every hook; optional actions run inside hooks.
class Recorder : public Component {
public:
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onLateUpdate, onDestroy;

protected:
    void Awake() override { Run("Awake", onAwake); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Run("Start", onStart); }
    void Update() override { Run("Update", onUpdate); }
    void LateUpdate() override { Run("LateUpdate", onLateUpdate); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Run("OnDestroy", onDestroy); }

private:
    void Log(const char* hook) { g_trace.push_back(Name() + "." + hook); }
    void Run(const char* hook, const std::function<void(Recorder&)>& action) {
        // Logged before the action runs, so a hook that throws or destroys something still leaves
        // its entry.
        Log(hook);
        auto copy = action;  // the action may replace itself
        if (copy) copy(*this);
    }
};

class LifecycleTest : public qmtest::PlayerTest {
protected:
    // The base fixture is set up first; clearing afterwards also drops entries written before the
    // test body begins.
    void SetUp() override {
        PlayerTest::SetUp();
        g_trace.clear();
    }
    std::vector<std::string> Take() {
        auto t = std::move(g_trace);
        // A moved-from vector is valid but its contents are unspecified, so it is emptied
        // explicitly before new entries arrive.
        g_trace.clear();
        return t;
    }
    using Trace = std::vector<std::string>;
};

TEST_F(LifecycleTest, HooksRunInTheEngineOrderAcrossFrames) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Trace{"A.Awake", "A.OnEnable"}));

    // Start and Update come after the work posted for this frame.
    MainThreadDispatcher::Instance().Post([] { g_trace.push_back("posted"); });
    Step();
    EXPECT_EQ(Take(), (Trace{"posted", "A.Start", "A.Update", "A.LateUpdate"}));
    Step();
    EXPECT_EQ(Take(), (Trace{"A.Update", "A.LateUpdate"}));

    go->SetActive(false);
    Step();
    go->SetActive(true);
    Step();
    // The step taken while inactive adds nothing, so the trace passes straight from OnDisable to
    // OnEnable.
    EXPECT_EQ(Take(), (Trace{"A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"}))
        << "Awake and Start run once";
}

TEST_F(LifecycleTest, InactiveObjectsWaitAndDisabledComponentsStillAwake) {
    auto* go = GameObject::Create("A");
    go->SetActive(false);
    auto* first = go->AddComponent<Recorder>();
    auto* disabled = go->AddComponent<Recorder>();
    disabled->SetEnabled(false);
    Step();
    EXPECT_TRUE(Take().empty());

    go->SetActive(true);
    // The disabled component gets Awake but no OnEnable, since Awake depends on the object being
    // active and OnEnable also on the component being enabled.
    EXPECT_EQ(Take(), (Trace{"A.Awake", "A.OnEnable", "A.Awake"}));
    first->SetEnabled(false);  // before its first frame: Start waits
    Step();
    EXPECT_EQ(Take(), (Trace{"A.OnDisable"}));
    first->SetEnabled(true);
    disabled->SetEnabled(true);
    Step();
    // Each phase finishes for both components before the next begins: both Starts come before the
    // first Update.
    EXPECT_EQ(Take(), (Trace{"A.OnEnable", "A.OnEnable", "A.Start", "A.Start", "A.Update", "A.Update",
                             "A.LateUpdate", "A.LateUpdate"}));
}

// Components added under an inactive parent stay silent until it is activated, then each object
// gets Awake and OnEnable before its children do. H is inactive by itself, so it gets no hook at
// all. Deactivation walks in the same order, parent first.
TEST_F(LifecycleTest, ActivationWalksTheHierarchyParentsFirst) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent->GetTransform());
    auto* hidden = GameObject::Create("H", parent->GetTransform());
    hidden->SetActive(false);
    parent->SetActive(false);
    for (auto* go : {parent, child, hidden}) go->AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_FALSE(hidden->ActiveInHierarchy());
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Trace{"P.OnDisable", "C.OnDisable"}));
}

// An object created inside Update is awake at once but joins the frame phases only from the next
// frame, so N has no LateUpdate here. T is destroyed in the frame it was made in and gets
// OnDisable and OnDestroy without ever having had Start.
TEST_F(LifecycleTest, ObjectsMadeDuringUpdateStartNextFrame) {
    auto* spawner = GameObject::Create("S")->AddComponent<Recorder>();
    Step();
    Take();
    Ref<GameObject> spawned;
    Ref<GameObject> transient;
    spawner->onUpdate = [&](Recorder&) {
        // Clearing the member while it is being called works only because Run calls a copy;
        // otherwise the captures used on the next lines would already be gone.
        spawner->onUpdate = nullptr;
        spawned = GameObject::Create("N");
        spawned->AddComponent<Recorder>();
        transient = GameObject::Create("T");
        transient->AddComponent<Recorder>();
        Object::Destroy(transient.Get());
    };
    Step();
    EXPECT_EQ(Take(), (Trace{"S.Update", "N.Awake", "N.OnEnable", "T.Awake", "T.OnEnable", "S.LateUpdate",
                             "T.OnDisable", "T.OnDestroy"}));
    EXPECT_EQ(transient, nullptr);
    Step();
    // N's Start comes before S's Update: pending Starts run ahead of the updates, even those of
    // older objects.
    EXPECT_EQ(Take(), (Trace{"N.Start", "S.Update", "N.Update", "S.LateUpdate", "N.LateUpdate"}));
}

// Destroy only marks the object, so both objects still go through Update and LateUpdate. At the
// end of the frame the whole tree is disabled before any OnDestroy runs, children first in both
// passes. This differs from SetActive(false), which disables the parent first.
TEST_F(LifecycleTest, DestroyWaitsForTheEndOfFrameAndGoesChildrenFirst) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent->GetTransform());
    auto* p = parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    Ref<GameObject> parentRef = parent;
    Ref<Recorder> childRecorder = child->GetComponent<Recorder>();
    Step();
    Take();

    bool aliveInLateUpdate = false;
    p->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        Object::Destroy(self.GetGameObject());
        Object::Destroy(self.GetGameObject());  // asking twice changes nothing
    };
    p->onLateUpdate = [&](Recorder&) { aliveInLateUpdate = parentRef != nullptr && childRecorder != nullptr; };
    Step();
    EXPECT_TRUE(aliveInLateUpdate);
    EXPECT_EQ(Take(), (Trace{"P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "C.OnDisable", "P.OnDisable",
                             "C.OnDestroy", "P.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(childRecorder, nullptr);
    // A Ref to a destroyed object compares equal to nullptr, and going through it throws instead
    // of reading freed memory.
    EXPECT_THROW(childRecorder->Enabled(), MissingReferenceError);
    EXPECT_EQ(Scene::Instance().RootCount(), 0);
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref = r;
    Object::Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), r);
    Step();
    // Until the end of the frame it is an ordinary component.
    EXPECT_EQ(Take(), (Trace{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.OnDisable",
                             "A.OnDestroy"}));
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(go->ActiveInHierarchy());
    // An object cannot exist without its transform, so asking to destroy that alone is refused.
    EXPECT_THROW(Object::Destroy(go->GetTransform()), std::invalid_argument);
}

// OnDestroy is the counterpart of Awake: a component that was never awake has nothing to undo.
// DestroyImmediate acts within the call, so no Step is needed.
TEST_F(LifecycleTest, NeverAwokenComponentsGetNoDestroyHook) {
    auto* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Object::DestroyImmediate(go);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Scene::Instance().RootCount(), 0);
}

TEST_F(LifecycleTest, HooksThatChangeTheSceneAreSafe) {
    // An Awake that deactivates its own object stops the rest of the
    // activation; an OnDestroy that destroys another object is honoured in
    // the same end of frame.
    auto* go = GameObject::Create("A");
    go->SetActive(false);
    auto* first = go->AddComponent<Recorder>();
    go->AddComponent<Recorder>();
    first->onAwake = [](Recorder& self) { self.GetGameObject()->SetActive(false); };
    go->SetActive(true);
    // The first Awake switches the object off, so neither its own OnEnable nor the second
    // component's Awake follows.
    EXPECT_EQ(Take(), (Trace{"A.Awake"}));

    auto* other = GameObject::Create("B");
    other->AddComponent<Recorder>();
    first->onAwake = nullptr;
    // Destroying B is requested while A is already being destroyed. The single Step below must
    // still leave no roots, so the end of frame has to pick up requests made during its own work.
    first->onDestroy = [other](Recorder&) { Object::Destroy(other); };
    go->SetActive(true);
    Object::Destroy(go);
    Step();
    EXPECT_EQ(Scene::Instance().RootCount(), 0);
}

// One failing Start must not cost the other component its hooks, nor the failing one its later
// Update and LateUpdate.
TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    qmtest::LogCapture log;
    Debug::SetEcho(false);
    auto* go = GameObject::Create("A");
    auto* bad = go->AddComponent<Recorder>();
    bad->onStart = [](Recorder&) { throw std::runtime_error("start failed"); };
    go->AddComponent<Recorder>();
    Take();
    Step();
    Debug::SetEcho(true);
    EXPECT_TRUE(log.Contains("start failed"));
    EXPECT_EQ(Take(), (Trace{"A.Start", "A.Start", "A.Update", "A.Update", "A.LateUpdate", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ResetDestroysEverythingWithItsHooks) {
    GameObject::Create("A")->AddComponent<Recorder>();
    Take();
    Scene::Instance().Reset();
    // Reset needs no Step, and a component that never reached Start still gets both closing hooks.
    EXPECT_EQ(Take(), (Trace{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(Scene::Instance().RootCount(), 0);
}

}  // namespace
