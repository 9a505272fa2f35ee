#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Pryglass {

namespace Box {
class DebugWidget;
}

// What every window of the box is: a component on a UI object of the box's
// overlay whose own rectangle is the window's document. On creation it builds
// the document and adapts to the screen's orientation; every frame it runs
// OnUpdate and adapts again when the orientation changed.
class DebugBridge : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;
    static constexpr bool kCloneable = false;

    enum class ScreenOrientation { Unknown, Portrait, Landscape };

    // Box units per layout pixel of the 1080 x 1920 reference: the box draws
    // at half the game's design size, so twice as large on screen.
    static constexpr float kBoxScale = 0.5f;
    static constexpr float kEnterStepSeconds = 0.1f;

    engine::RectTransform* Document() const;
    ScreenOrientation LastScreenOrientation() const { return lastScreenOrientation_; }

    // Five 100 ms steps on `element`'s scale, fading it in on the first, then
    // `done`. Unscaled time: a paused game still animates its debug box.
    static void DoEnterAnimation(engine::RectTransform* element, std::function<void()> done);
    // The enter animation on a window's frame, its close button disabled
    // until it ends.
    static void EnterWithCloseHeld(engine::RectTransform* frame, Box::DebugWidget* close);

    // The height a page may take in a window whose top edge is `top` units
    // below the overlay's top, with `chrome` units of the window above it.
    static float RoomLeft(float top, float chrome);

protected:
    // The parts of a framed window: its glass, a title, a close button and
    // a scrolling container that the page builds into.
    struct Frame {
        engine::RectTransform* mainContent = nullptr;
        engine::Text* title = nullptr;
        Box::DebugWidget* close = nullptr;
        Box::DebugWidget* scroll = nullptr;     // the page's view
        engine::RectTransform* container = nullptr;  // what the page builds into
    };
    static constexpr float kTitleHeight = 84;
    static constexpr float kWindowTop = 110;
    static constexpr float kSideMargin = 12;
    static constexpr float kBottomMargin = 16;
    static constexpr float kContainerPadding = 16;

    // Builds the frame under `parent`, its container named `containerName`.
    static Frame BuildFrame(engine::RectTransform* parent, const std::string& containerName);
    // Lays out the window now, so a page filled before its first frame knows
    // its size.
    void Relayout();

    virtual void OnUpdate() {}
    // The document: this object's rectangle over the whole overlay.
    virtual void CreateUIDocument();
    virtual void OnInitialize(engine::RectTransform* document) = 0;

    void Awake() override;
    void Update() override;

private:
    void AdaptOrientation();
    ScreenOrientation lastScreenOrientation_ = ScreenOrientation::Unknown;
};

}  // namespace Pryglass
