/*
 * Gives a window on the box's overlay its life cycle, its frame and its entrance. Awake stretches
 * the window, lets OnInitialize build the contents and then fits it to the screen's orientation,
 * which Update checks again after each OnUpdate. BuildFrame supplies the usual face, title, close
 * button and scrolling container, and Relayout brings the widgets' sizes up to date after a
 * change. The canvas scaler belongs to the whole overlay, so a change of orientation here affects
 * everything on it.
 */
#include "debugbox/DebugBridge.h"

#include <algorithm>

#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/UIFactory.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace Pryglass {
namespace {

const engine::Color kGlass{0.16f, 0.27f, 0.22f, 1.0f};

engine::GameObject* Child(engine::RectTransform* parent, const char* name) {
    auto* object = engine::GameObject::CreateUI(name);
    object->GetTransform()->SetParent(parent, false);
    return object;
}

// Where the two anchors are apart the offsets are margins from them; where they coincide the
// offsets alone give the size.
void Place(engine::RectTransform* rect, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
           engine::Vector2 offsetMin, engine::Vector2 offsetMax) {
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
}

// Gives null when no canvas lies above the component, which callers must check.
engine::RectTransform* Root(const engine::Component* component) {
    auto* canvas = component->GetGameObject()->GetComponentInParent<engine::Canvas>(true);
    return canvas ? canvas->GetGameObject()->GetRectTransform() : nullptr;
}

}  // namespace

engine::RectTransform* DebugBridge::Document() const { return GetRectTransform(); }

// Never negative: on an overlay 1000 high, a top of 100 and chrome of 50 leave 850 less
// kBottomMargin, and a top beyond the height leaves 0.
float DebugBridge::RoomLeft(float top, float chrome) {
    auto* overlay = DebugBoxToolKit::Overlay();
    const float height = overlay ? overlay->GetRect().height : 0;
    return std::max(0.0f, height - top - chrome - kBottomMargin);
}

void DebugBridge::CreateUIDocument() {
    Place(GetRectTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

// The rect is stretched before OnInitialize, so contents are built inside a full-sized window.
// When building throws, the object is hidden and destroyed and the exception still reaches the
// caller.
void DebugBridge::Awake() {
    try {
        CreateUIDocument();
        OnInitialize(Document());
    } catch (...) {
        // A window that cannot be built goes at once.
        GetGameObject()->SetActive(false);
        engine::Object::Destroy(GetGameObject());
        throw;
    }
    AdaptOrientation();
}

void DebugBridge::Update() {
    OnUpdate();
    AdaptOrientation();
}

void DebugBridge::AdaptOrientation() {
    // A square screen counts as portrait.
    const bool landscape = engine::Screen::Width() > engine::Screen::Height();
    const auto orientation = landscape ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
    // Called every frame, so the work below is done only when the orientation differs from the
    // last one seen.
    if (orientation == lastScreenOrientation_) return;
    lastScreenOrientation_ = orientation;
    auto* rect = Document();
    // The scaler is shared by every window on the canvas. Each of them writes the same size for
    // the same orientation, so repeating it changes nothing.
    if (auto* root = Root(this)) {
        if (auto* scaler = root->GetGameObject()->GetComponent<engine::CanvasScaler>()) {
            scaler->SetReferenceResolution(landscape ? engine::Vector2{1920 * kBoxScale, 1080 * kBoxScale}
                                                     : engine::Vector2{1080 * kBoxScale, 2135 * kBoxScale});
        }
    }
    if (landscape) {
        // A phone on its side: a column as wide as the screen is high, x 10/9.
        const float width = static_cast<float>(engine::Screen::Height()) * 10 / 9 * kBoxScale;
        // Both x anchors sit at the middle, so half the width to each side centres the column,
        // while y still spans the full height.
        Place(rect, {0.5f, 0}, {0.5f, 1}, {-width / 2, 0}, {width / 2, 0});
    } else {
        // Also undoes the landscape column when the screen is turned back.
        Place(rect, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    }
}

// Plays five scale steps of kEnterStepSeconds each and then calls `done`. Without an element there
// is nothing to play and `done` runs at once, so a caller waiting for it is not left hanging.
void DebugBridge::DoEnterAnimation(engine::RectTransform* element, std::function<void()> done) {
    if (!element) {
        if (done) done();
        return;
    }
    auto* object = element->GetGameObject();
    auto* group = object->GetComponent<engine::CanvasGroup>();
    // An existing group is reused, so playing the entrance again does not add a second one.
    if (!group) group = object->AddComponent<engine::CanvasGroup>();
    // The tweens outlive this call and the window may be destroyed meanwhile, so they hold Refs
    // and test them on each use instead of capturing raw pointers.
    engine::Ref<engine::RectTransform> target = element;
    engine::Ref<engine::CanvasGroup> fade = group;
    auto scaleTo = [target](float x, float y) {
        return engine::Tweens::To([target] {
                   auto* t = target.Get();
                   return t ? engine::Vector2{t->LocalScale().x, t->LocalScale().y} : engine::Vector2{1, 1};
               },
               [target](engine::Vector2 v) {
                   if (auto* t = target.Get()) t->SetLocalScale({v.x, v.y, 1});
               },
               engine::Vector2{x, y}, kEnterStepSeconds)
            .SetEase(engine::Ease::Linear);
    };
    // Stops an earlier run before the start values are set, or its tweens would go on writing over
    // them.
    engine::Tweens::Kill(element);
    element->SetLocalScale({0.8f, 0.8f, 1});
    group->SetAlpha(0);
    auto sequence = engine::Sequence::Create();
    // The scale goes from 0.8 to (0.95, 1.1), then (1.1, 0.95), (0.975, 1.05), (1.025, 0.99) and
    // rests at 1, a wobble that fades out. Join runs the fade alongside the first step only, so
    // the window is opaque for the other four.
    sequence.Append(scaleTo(0.95f, 1.1f))
        .Join(engine::Tweens::Float(0, 1, kEnterStepSeconds,
                                    [fade](float a) {
                                        if (auto* g = fade.Get()) g->SetAlpha(a);
                                    })
                  .SetEase(engine::Ease::Linear))
        .Append(scaleTo(1.1f, 0.95f))
        .Append(scaleTo(0.975f, 1.05f))
        .Append(scaleTo(1.025f, 0.99f))
        .Append(scaleTo(1, 1))
        .AppendCallback([done = std::move(done)] {
            if (done) done();
        });
    // The target is what lets the Kill above find this sequence when the entrance is played again.
    sequence.SetUpdate(true).SetTarget(element);
}

// The close button cannot be used until the entrance ends. It must be disabled before the
// animation starts, because with no frame the callback runs inside the call and would otherwise
// enable it too early.
void DebugBridge::EnterWithCloseHeld(engine::RectTransform* frame, Box::DebugWidget* close) {
    if (close) close->enabled = false;
    engine::Ref<Box::DebugWidget> held = close;
    DoEnterAnimation(frame, [held] {
        if (auto* button = held.Get()) button->enabled = true;
    });
}

// Children are added from back to front: the face first, then title, close button and scroll view
// on top. The Frame only points at them; the objects belong to the scene under `parent`.
DebugBridge::Frame DebugBridge::BuildFrame(engine::RectTransform* parent, const std::string& containerName) {
    Frame frame;
    auto* main = Child(parent, "MainContent");
    frame.mainContent = main->GetRectTransform();
    Place(frame.mainContent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    frame.mainContent->SetPivot({0.5f, 0.5f});
    // The window's face, opaque: no tap on it reaches the game, and an opaque
    // face is copied, not blended, so a tall page costs a frame little. The
    // art kit's frame, tinted dark.
    auto* back = Child(frame.mainContent, "_Glass");
    Place(back->GetRectTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* shade = back->AddComponent<engine::Image>();
    shade->SetType(engine::Image::Type::Sliced);
    shade->SetSprite(Box::UIFactory::Picture("Panels/Photo.png"));
    shade->SetColor(kGlass);

    auto* title = Child(frame.mainContent, "Title");
    // A strip kTitleHeight high along the top edge. Its right margin of 90 clears the close
    // button, which begins 80 from the edge.
    Place(title->GetRectTransform(), {0, 1}, {1, 1}, {24, -kTitleHeight}, {-90, 0});
    frame.title = title->AddComponent<engine::Text>();
    // Taps on the title go through to the face behind it.
    frame.title->SetRaycastTarget(false);
    frame.title->SetFontSize(30);
    frame.title->SetFontStyle(engine::FontStyle::Bold);
    frame.title->SetAlignment(engine::TextAnchor::MiddleLeft);
    frame.title->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);

    frame.close = Box::UIFactory::CreateButton();
    frame.close->GetGameObject()->SetName("Close");
    frame.close->GetTransform()->SetParent(frame.mainContent, false);
    // Both anchors are the top right corner, so the button is 68 by 68 (80 - 12 and 76 - 8), 12
    // from the right and 8 from the top.
    Place(frame.close->GetRectTransform(), {1, 1}, {1, 1}, {-80, -76}, {-12, -8});
    frame.close->picture = "ItemButton/1/Close.png";
    frame.close->Present();

    // For the name "Page" the view is called "PageView" and its content "Page". Pages add their
    // elements to the content, which scrolls, and not to the view.
    frame.scroll = Box::UIFactory::CreateElement(Box::DebugWidget::Kind::ScrollView, containerName + "View");
    frame.scroll->GetTransform()->SetParent(frame.mainContent, false);
    // Fills what the title strip leaves, with a margin of 8 on the other three sides.
    Place(frame.scroll->GetRectTransform(), {0, 0}, {1, 1}, {8, 8}, {-8, -kTitleHeight});
    frame.scroll->paddingLeft = frame.scroll->paddingRight = kContainerPadding;
    frame.scroll->paddingTop = frame.scroll->paddingBottom = 8;
    frame.container = frame.scroll->ContentRect();
    frame.container->GetGameObject()->SetName(containerName);
    frame.scroll->Present();
    return frame;
}

void DebugBridge::Relayout() {
    // Twice: the second pass sees the view sizes the first one set.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto* widget : GetGameObject()->GetComponentsInChildren<Box::DebugWidget>()) {
            // The search starts at the parent, since a search from the widget itself would find
            // that widget and skip every one.
            auto* parent = widget->GetGameObject()->Parent();
            if (parent && parent->GetComponentInParent<Box::DebugWidget>(true)) continue;  // its outermost widget presents it
            widget->Present();
        }
        // Done at once and not left for later in the frame, as the next pass reads the sizes it
        // sets.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Document());
    }
}

}  // namespace Pryglass
