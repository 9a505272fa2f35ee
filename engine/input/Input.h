#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/render/PointerSample.h"

namespace engine {

class RenderBackend;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger this frame. Positions are screen points (pixels from the
// bottom-left, y up), as the UI's conversions take them.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// The pointing devices, read once a frame before any component updates.
// A device either has a touch screen (touches, no mouse) or a mouse (one
// left button, no touches), so code with a touch path and a mouse variant
// runs exactly one of them. Readings come from the render back end's
// pointer samples and from scripted input; each finger changes phase at
// most once a frame (a press and release queued together span two frames).
class Input {
public:
    static bool TouchSupported();
    static void SetTouchSupported(bool touch);

    static int TouchCount();
    // Throws std::out_of_range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    // Mouse button 0 only (the left one); other buttons read as up.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();

    // The keyboard. Presses and typed text go first to the selected object
    // (a focused text field takes them); what it leaves is read here for
    // the frame it arrived in.
    static bool GetKeyDown(KeyCode key);
    static const std::vector<KeySample>& KeyPresses();
    // Text typed this frame that no field took.
    static const std::string& InputString();
    // Queues a key press or typed text (UTF-8) for the next frame, in order.
    static void PushKey(const KeySample& key);
    static void PushText(std::string_view utf8);
    // Asks the back end for typed text while a field has the focus.
    static void SetTextInputActive(bool active);
    static bool TextInputActive();

    // Queues a reading for the next frame. Samples are window pixels
    // (origin top-left, y down); `finger` tells fingers apart (a mouse is 0).
    static void Push(const PointerSample& sample, int finger = 0);
    // Takes the back end's pointer samples, keys, text and its touch flag.
    static void Connect(RenderBackend& backend);
    static void Disconnect();

    // Starts taking readings every frame (once; every way of feeding input
    // calls it).
    static void Install();

    // Raised at the start of every frame's update, before scripted gestures
    // play and the readings are taken (the input script runs its lines
    // here). Reset drops the handlers.
    static Event<>& OnBeforeRead();
    // Raised once the readings of the frame are taken (the event system
    // dispatches pointer events here).
    static Event<>& OnRead();

    // Forgets every reading, queued sample, key and text and scripted
    // gesture, the touch flag and the event system's state (tests).
    static void Reset();
};

}  // namespace engine
