#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/render/DrawList.h"
#include "engine/render/PointerSample.h"
#include "engine/render/Texture.h"

namespace engine {

// Where frames go: a window, an off-screen picture, or nowhere. Sizes are
// screen pixels, the resolution the UI lays out in.
class RenderBackend {
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 2135;
    // Every frame starts from this colour.
    static constexpr Color32 ClearColor{0, 0, 0, 255};

    RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;
    virtual ~RenderBackend() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Draws one frame from the list (render phase).
    virtual void Present(const DrawList& list) = 0;
    // Whether the last Present changed what the screen shows.
    virtual bool FrameChanged() const { return true; }
    // The last frame drawn, redrawn in place by the next Present; null
    // where no pixels are kept.
    virtual TexturePtr FrameTexture() const = 0;

    // Reads the platform's pending events and reports them; call once per
    // frame before the player's update. Nothing to read by default.
    virtual void PumpEvents() {}
    // Whether the device has a touch screen (else pointer samples come from a mouse).
    virtual bool HasTouch() const { return false; }
    // Whether an idle player may wait on WaitForEvents (a window on the real
    // clock); off-screen renderers never wait.
    virtual bool WaitsWhenIdle() const { return false; }
    // Blocks until the platform has events to read, `seconds` pass, or Wake
    // is called.
    virtual void WaitForEvents(double seconds);
    // Ends a WaitForEvents early; callable from any thread.
    virtual void Wake() {}

    // Whether typed text is wanted (a text field has the focus): a window
    // turns the platform's text input, and its input method, on and off.
    virtual void SetTextInput(bool /*active*/) {}

    // Pointer readings in screen pixels, raised from PumpEvents.
    Event<const PointerSample&> OnPointer;
    // Key presses, and typed text (UTF-8) while text input is on, raised
    // from PumpEvents.
    Event<const KeySample&> OnKey;
    Event<const std::string&> OnText;
};

}  // namespace engine
