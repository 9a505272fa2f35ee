/*
 * Queues pointer samples, key presses and typed text as they arrive and turns them into one set of
 * readings per frame. The push functions only append to queues in a single shared State.
 * ReadFrame, run from the scene's before-update event, drains them: it works out finger phases,
 * maps them to a mouse when there is no touch screen, lets the event system dispatch, offers
 * keyboard items to the selected object and then raises the read event. The touch, mouse and key
 * getters return what the last ReadFrame left.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <deque>
#include <map>
#include <stdexcept>

#include "engine/input/EventSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

struct Queued {
    PointerSample sample;
    int finger;
};

// A key press or typed text, in arrival order.
struct KeyboardItem {
    // Counts only while text is empty; ReadFrame tells a key press from typed text by that alone.
    KeySample key;
    std::string text;  // typed text when not empty
};

struct Finger {
    bool down = false;
    Vector2 position;
};

struct State {
    bool touchSupported = false;
    std::deque<Queued> queue;
    std::map<int, Finger> fingers;  // by id: every finger that is down or just went up
    std::vector<Touch> touches;
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
    Vector2 mousePosition;
    std::vector<KeyboardItem> keyboard;
    std::vector<KeySample> keys;  // this frame's, not taken
    std::string text;             // this frame's, not taken
    bool textInput = false;
    RenderBackend* backend = nullptr;
    EventHandle backendHandle = 0;
    EventHandle keyHandle = 0;
    EventHandle textHandle = 0;
    Event<> beforeRead;
    Event<> read;
    bool hooked = false;
};

State& S() {
    static State s;
    return s;
}

// Takes this frame's readings: per finger the queued moves up to and
// including its first press or release; the rest waits for later frames.
void ReadFrame() {
    State& s = S();
    s.beforeRead.Invoke();
    // Runs after the handlers above, so a gesture they start can still play in this frame.
    ScriptedInput::Feed();
    s.touches.clear();
    s.mouseDown = s.mouseUp = false;
    std::map<int, bool> changed;  // finger -> its press state flipped this frame
    std::map<int, Vector2> previous;
    for (auto& [id, f] : s.fingers) previous[id] = f.position;
    std::deque<Queued> later;
    for (Queued& q : s.queue) {
        // Once a finger has flipped, its remaining samples wait, in order. With press, move and
        // release queued together, this frame takes the press (Began); the next takes the move and
        // the release (Ended). Other fingers are not held up.
        if (changed[q.finger]) {
            later.push_back(q);
            continue;
        }
        Finger& f = s.fingers[q.finger];
        f.position = RectTransformUtility::WindowToScreenPoint({q.sample.x, q.sample.y});
        // A finger first seen now has no earlier position, so its first sample serves as one and
        // the delta starts from there, not from the origin.
        if (!previous.count(q.finger)) previous[q.finger] = f.position;
        changed[q.finger] = f.down != q.sample.pressed;
        f.down = q.sample.pressed;
    }
    s.queue = std::move(later);

    for (auto it = s.fingers.begin(); it != s.fingers.end();) {
        auto& [id, f] = *it;
        bool phaseChanged = changed[id];
        Vector2 delta = f.position - previous[id];
        if (!f.down && !phaseChanged) {
            it = s.fingers.erase(it);  // up since an earlier frame
            continue;
        }
        Touch t;
        t.fingerId = id;
        t.position = f.position;
        // A finger pressed again right after its release still has its old entry here, so the jump
        // from the old spot to the new one must not count as movement.
        t.deltaPosition = phaseChanged && f.down ? Vector2{} : delta;
        if (phaseChanged) {
            t.phase = f.down ? TouchPhase::Began : TouchPhase::Ended;
        } else {
            t.phase = delta.SqrMagnitude() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        s.touches.push_back(t);
        ++it;
    }

    if (!s.touchSupported) {
        // A mouse: finger 0 is the left button; the pointer stays known
        // after release.
        auto t = std::find_if(s.touches.begin(), s.touches.end(), [](const Touch& t) { return t.fingerId == 0; });
        // No touch for finger 0 means the button is up; the position then keeps its last value.
        if (t != s.touches.end()) {
            s.mousePosition = t->position;
            s.mouseDown = t->phase == TouchPhase::Began;
            s.mouseUp = t->phase == TouchPhase::Ended;
            s.mouseHeld = t->phase != TouchPhase::Ended;
        } else {
            s.mouseHeld = false;
        }
        // Emptied before the event system runs, so a mouse device never shows touches to it or to
        // later readers.
        s.touches.clear();
    }
    EventSystem::Instance().Process();
    // After the pointers: a tap that focuses a field gets the keys of its frame.
    s.keys.clear();
    s.text.clear();
    // Taken out of the state first: a key or text that a handler pushes during the loop lands in
    // the emptied list and waits for the next frame.
    auto keyboard = std::move(s.keyboard);
    s.keyboard.clear();
    for (const KeyboardItem& item : keyboard) {
        // Looked up again for each item, because handling one key may move the selection and the
        // next must go to the new object.
        GameObject* selected = EventSystem::Instance().CurrentSelectedGameObject();
        bool taken = false;
        ExecuteEvents::Execute<IKeyboardHandler>(selected, [&](IKeyboardHandler& h) {
            // Once one handler has taken the item, further handlers are not asked.
            if (!taken) taken = item.text.empty() ? h.OnKeyPress(item.key) : h.OnTextInput(item.text);
        });
        if (taken) continue;
        if (item.text.empty()) {
            s.keys.push_back(item.key);
        } else {
            s.text += item.text;
        }
    }
    // Raised last, so handlers see only the keys and text that no object took.
    s.read.Invoke();
}

void Hook() {
    State& s = S();
    // A second subscription would run ReadFrame twice a frame and lose the first run's presses and
    // releases. Reset leaves this flag set, as the subscription stays too.
    if (s.hooked) return;
    s.hooked = true;
    Scene::Instance().OnBeforeUpdate.Add(ReadFrame);
}

}  // namespace

void Input::Install() { Hook(); }

bool Input::TouchSupported() { return S().touchSupported; }

void Input::SetTouchSupported(bool touch) {
    Hook();
    S().touchSupported = touch;
}

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) throw std::out_of_range("Input::GetTouch: no touch " + std::to_string(index));
    return t[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() { return S().touches; }

bool Input::GetMouseButton(int button) { return button == 0 && S().mouseHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().mouseDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().mouseUp; }
Vector2 Input::MousePosition() { return S().mousePosition; }

bool Input::GetKeyDown(KeyCode key) {
    const auto& keys = S().keys;
    return std::any_of(keys.begin(), keys.end(), [key](const KeySample& k) { return k.key == key; });
}

const std::vector<KeySample>& Input::KeyPresses() { return S().keys; }
const std::string& Input::InputString() { return S().text; }

void Input::PushKey(const KeySample& key) {
    Hook();
    if (key.key != KeyCode::None) S().keyboard.push_back({key, {}});
}

void Input::PushText(std::string_view utf8) {
    Hook();
    // Empty text is dropped, since ReadFrame would take such an item for a key press.
    if (!utf8.empty()) S().keyboard.push_back({{}, std::string(utf8)});
}

void Input::SetTextInputActive(bool active) {
    State& s = S();
    // Remembered even without a back end; Connect passes it on to the one that comes.
    s.textInput = active;
    if (s.backend) s.backend->SetTextInput(active);
}

bool Input::TextInputActive() { return S().textInput; }

void Input::Push(const PointerSample& sample, int finger) {
    Hook();
    S().queue.push_back({sample, finger});
}

void Input::Connect(RenderBackend& backend) {
    // Removes the handlers from the previous back end, so connecting again, even to the same one,
    // does not queue each sample twice.
    Disconnect();
    Hook();
    State& s = S();
    s.backend = &backend;
    s.touchSupported = backend.HasTouch();
    s.backendHandle = backend.OnPointer.Add([](const PointerSample& sample) { Push(sample); });
    s.keyHandle = backend.OnKey.Add([](const KeySample& key) { PushKey(key); });
    s.textHandle = backend.OnText.Add([](const std::string& text) { PushText(text); });
    backend.SetTextInput(s.textInput);
}

void Input::Disconnect() {
    State& s = S();
    // The back end is reached through a plain pointer, so it must still exist when this, Connect
    // or Reset runs.
    if (s.backend) {
        s.backend->OnPointer.Remove(s.backendHandle);
        s.backend->OnKey.Remove(s.keyHandle);
        s.backend->OnText.Remove(s.textHandle);
    }
    s.backend = nullptr;
    s.backendHandle = s.keyHandle = s.textHandle = 0;
}

Event<>& Input::OnBeforeRead() {
    Hook();
    return S().beforeRead;
}

Event<>& Input::OnRead() {
    Hook();
    return S().read;
}

void Input::Reset() {
    // Comes first, while the pointer and handles needed to unsubscribe are still there.
    Disconnect();
    State& s = S();
    s.touchSupported = false;
    s.queue.clear();
    s.fingers.clear();
    s.touches.clear();
    s.mouseHeld = s.mouseDown = s.mouseUp = false;
    s.mousePosition = {};
    s.keyboard.clear();
    s.keys.clear();
    s.text.clear();
    s.textInput = false;
    s.beforeRead.Clear();
    s.read.Clear();
    ScriptedInput::Reset();
    EventSystem::Instance().Reset();
    Hook();
}

}  // namespace engine
