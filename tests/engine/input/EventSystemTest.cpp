/*
 * Drives scripted mouse and touch input through the event system and checks which objects receive
 * it. The fixture sets up a screen and a canvas, and the tests place 100 x 100 boxes on it at
 * known points. Input is queued first and takes effect as frames are stepped, so a check has to
 * follow the frame that delivers its event. Results are read from raycast name lists, from button
 * listeners, or from a log that recorders write in the order of arrival.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IClipper.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "support/PlayerFixture.h"

using namespace engine;
using Names = std::vector<std::string>;

namespace {

// Records the pointer events it receives, by name.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Not owned, and written to without a null check, so a test has to set it before any input
    // arrives. Several recorders may share one log, which then shows their order relative to each
    // other.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(Name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(Name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(Name() + ":click"); }
    void OnBeginDrag(PointerEventData&) override { log->push_back(Name() + ":begin"); }
    void OnDrag(PointerEventData&) override { log->push_back(Name() + ":drag"); }
    void OnEndDrag(PointerEventData&) override { log->push_back(Name() + ":end"); }
};

// A hole over the middle of its object, for its children.
class Holes : public Component, public IClipper {
public:
    // ClipDescendants dereferences the rect transform, so the object must have one.
    static constexpr bool kRequiresRectTransform = true;
    void ClipDescendants(ClipState& state, const UIDrawContext& ctx) const override {
        Rect r = ctx.ScreenBounds(*GetRectTransform());
        // The offsets suit a box from Box(): 25 in from each side of a 100 x 100 square leaves a
        // centred 50 x 50 ellipse. A box centred at 500 thus has its hole from 475 to 525 on both
        // axes.
        state.holes.push_back({DrawHole::Shape::Ellipse, {r.x + 25, r.y + 25, 50, 50}, 0, 0});
    }
};

// Gives each test a 1000 x 2000 screen with an empty canvas, where positions passed to Box() and
// pointer positions use the same units.
class EventSystemTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Screen::SetSize(1000, 2000);
        canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
    }
    // A 100 x 100 image centred at the screen point.
    Image* Box(const std::string& name, Vector2 centre, Transform* parent = nullptr) {
        auto* go = GameObject::CreateUI(name, parent ? parent : canvas->GetTransform());
        auto* rt = go->GetRectTransform();
        // On the canvas, anchoring to the origin corner makes the anchored position equal to the
        // screen point. Under a parent the anchors move to its middle, so the position becomes an
        // offset from the parent's centre and {0, 0} covers it exactly.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        if (parent) {
            rt->SetAnchorMin({0.5f, 0.5f});
            rt->SetAnchorMax({0.5f, 0.5f});
        }
        rt->SetAnchoredPosition(centre);
        return go->AddComponent<Image>();
    }
    Canvas* canvas = nullptr;
};

TEST_F(EventSystemTest, RaycastsListEverythingUnderThePointNearestFirst) {
    // Along x, Back covers 450 to 550, and Front and Child both cover 470 to 570. So 510 meets all
    // three and 455 meets Back alone.
    Box("Back", {500, 500});
    auto* front = Box("Front", {520, 500});
    auto* child = Box("Child", {0, 0}, front->GetTransform());
    Box("Elsewhere", {100, 100});
    auto& es = EventSystem::Instance();
    EXPECT_EQ(es.RaycastAllNames({510, 500}), (Names{"Child", "Front", "Back"}));
    EXPECT_EQ(es.RaycastAllNames({455, 500}), (Names{"Back"}));
    EXPECT_TRUE(es.RaycastAllNames({800, 800}).empty());

    // Asked again at the same point, the answer follows what moved under it
    // and what was resized there.
    front->GetRectTransform()->SetAnchoredPosition({520, 700});
    EXPECT_EQ(es.RaycastAllNames({510, 500}), (Names{"Back"}));
    front->GetRectTransform()->SetAnchoredPosition({520, 500});
    EXPECT_EQ(es.RaycastAllNames({510, 500}), (Names{"Child", "Front", "Back"}));
    // Four units wide and centred at 520, Child now covers 518 to 522 and misses 510.
    child->GetRectTransform()->SetSizeDelta({4, 4});
    EXPECT_EQ(es.RaycastAllNames({510, 500}), (Names{"Front", "Back"}));
    child->GetRectTransform()->SetSizeDelta({100, 100});

    child->SetRaycastTarget(false);
    EXPECT_EQ(es.RaycastAllNames({510, 500}), (Names{"Front", "Back"}));
    front->GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(es.RaycastAllNames({510, 500}), (Names{"Back"}));
    front->GetGameObject()->SetActive(false);
    // Child is a target again but stays out of the list, because its parent is inactive.
    child->SetRaycastTarget(true);
    EXPECT_EQ(es.RaycastAllNames({510, 500}), (Names{"Back"}));

    es.SetInputEnabled(false);
    EXPECT_TRUE(es.RaycastAll({500, 500}).empty());
}

TEST_F(EventSystemTest, HolesLetThePointerThrough) {
    auto* back = Box("Back", {500, 500});
    auto* shade = Box("Shade", {500, 500});
    shade->GetGameObject()->AddComponent<Holes>();
    auto* cover = Box("Cover", {0, 0}, shade->GetTransform());
    (void)back;
    (void)cover;
    auto& es = EventSystem::Instance();
    // The hole clips children, not the object that carries it: Cover drops out while Shade is
    // still hit.
    EXPECT_EQ(es.RaycastAllNames({500, 500}), (Names{"Shade", "Back"}));  // in the hole
    EXPECT_EQ(es.RaycastAllNames({455, 455}), (Names{"Cover", "Shade", "Back"}));
}

TEST_F(EventSystemTest, AScriptedTapClicksTheButtonWithItsName) {
    // Mouse and touch have to give the same result, so the whole sequence runs once for each.
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        Input::SetTouchSupported(touch);
        auto* image = Box("btn_Play", {300, 300});
        auto* button = image->GetGameObject()->AddComponent<Button>();
        std::vector<std::string> clicked;
        button->onClick.AddListener([&](const std::string& name) { clicked.push_back(name); });
        int plain = 0;
        button->onClick.AddListener([&] { ++plain; });
        // The press arrives on the first frame and the release on the second, which is why the
        // pressed state is checked between two steps.
        ScriptedInput::Tap({310, 290});
        Step();
        EXPECT_TRUE(button->IsPressed());
        EXPECT_EQ(EventSystem::Instance().CurrentSelectedGameObject(), button->GetGameObject());
        Step();
        EXPECT_FALSE(button->IsPressed());
        EXPECT_EQ(clicked, (Names{"btn_Play"}));
        EXPECT_EQ(plain, 1);

        button->SetInteractable(false);
        ScriptedInput::Tap({310, 290});
        Frames(2);
        // The button is made interactable again so that the group added next is the one thing that
        // can refuse the tap.
        button->SetInteractable(true);
        image->GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
        ScriptedInput::Tap({310, 290});
        Frames(2);
        EXPECT_EQ(clicked.size(), 1u);
        // The next pass puts a button with the same name at the same point, so this one has to be
        // gone by then.
        Object::Destroy(image->GetGameObject());
        Step();
    }
}

TEST_F(EventSystemTest, PressAndReleaseMustMeetOnOneHandler) {
    std::vector<std::string> log;
    auto* a = Box("A", {200, 200})->GetGameObject()->AddComponent<Recorder>();
    auto* b = Box("B", {400, 200})->GetGameObject()->AddComponent<Recorder>();
    a->log = b->log = &log;
    ScriptedInput::Press({200, 200});
    ScriptedInput::Release({400, 200});
    Frames(3);
    // Both are drag handlers too: the move past the threshold drags A.
    EXPECT_EQ(log, (Names{"A:down", "A:begin", "A:drag", "A:up", "A:end"}));

    log.clear();
    ScriptedInput::Tap({205, 200});
    Frames(2);
    EXPECT_EQ(log, (Names{"A:down", "A:up", "A:click"}));
}

TEST_F(EventSystemTest, ADragTakenByAParentCancelsTheChildsClick) {
    std::vector<std::string> log;
    auto* list = Box("List", {500, 500});
    list->GetRectTransform()->SetSizeDelta({400, 400});
    auto* rec = list->GetGameObject()->AddComponent<Recorder>();
    rec->log = &log;
    // Item covers 450 to 550 in the middle of List, which covers 300 to 700. The press lands on
    // the button, which doesn't take drags, so the drag goes to the recorder on its parent.
    auto* item = Box("Item", {0, 0}, list->GetTransform());
    auto* button = item->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    ScriptedInput::Swipe({500, 500}, {500, 600}, 0.2);
    Frames(20);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
    // Stops the test here if the log is too short, since front() and back() need entries.
    ASSERT_GE(log.size(), 3u);
    // List gets no down event before the drag, because the button took the press.
    EXPECT_EQ(log.front(), "List:begin");
    EXPECT_EQ(log.back(), "List:end");

    ScriptedInput::Swipe({500, 500}, {503, 500}, 0.1);  // within the drag threshold
    Frames(10);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TouchesReportFingersAndPhases) {
    Input::SetTouchSupported(true);
    ScriptedInput::Swipe({100, 100}, {100, 200}, 0.05, 3);
    std::vector<TouchPhase> phases;
    // A swipe of 0.05 s seen in steps of 0.02 s shows a touch on four frames, the fourth being the
    // first one past its end. The two frames left over must show none.
    for (int i = 0; i < 6; ++i) {
        Step(0.02);
        if (Input::TouchCount() == 1) {
            EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
            phases.push_back(Input::GetTouch(0).phase);
        }
        // With touch on, a finger isn't reported as a mouse button as well, so code reading both
        // doesn't count it twice.
        EXPECT_FALSE(Input::GetMouseButton(0));
    }
    ASSERT_EQ(phases.size(), 4u);
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_EQ(phases[1], TouchPhase::Moved);
    EXPECT_EQ(phases.back(), TouchPhase::Ended);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(EventSystemTest, AMouseHasNoTouchesAndReportsOverUI) {
    Box("Panel", {300, 300});
    ScriptedInput::Press({300, 300});
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), (Vector2{300, 300}));
    EXPECT_TRUE(EventSystem::Instance().IsPointerOverGameObject());
    ScriptedInput::Move({900, 900});
    Step();
    // Down is true for the frame of the press alone, while the button stays held until the
    // release.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // Being over UI follows where the pointer is now, not what was pressed: the button is still
    // held here.
    EXPECT_FALSE(EventSystem::Instance().IsPointerOverGameObject());
    ScriptedInput::Release({900, 900});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

}  // namespace
