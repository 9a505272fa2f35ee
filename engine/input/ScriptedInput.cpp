/*
 * Queues scripted gestures per finger and plays them into Input step by step. Press, Move, Release
 * and Swipe append to the finger's queue in Queues(); each Feed looks at the front entry of every
 * queue, sends its samples through Send and pops it once it is finished. Fingers advance
 * independently, so two of them can play in the same frame. Nothing here locks, so the calls must
 * come from one thread.
 */
#include "engine/input/ScriptedInput.h"

#include <deque>
#include <map>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Single steps read only `from`; `elapsed` and `started` are the progress of a Swipe between
// frames.
struct Gesture {
    enum class Kind { Press, Move, Release, Swipe } kind;
    Vector2 from, to;
    double seconds = 0;
    double elapsed = 0;
    bool started = false;
};

std::map<int, std::deque<Gesture>>& Queues() {
    static std::map<int, std::deque<Gesture>> queues;
    return queues;
}

void Send(PointerSample::Kind kind, Vector2 screenPoint, bool pressed, int finger) {
    Vector2 w = RectTransformUtility::ScreenToWindowPoint(screenPoint);
    Input::Push({w.x, w.y, pressed, kind}, finger);
}

}  // namespace

void ScriptedInput::Tap(Vector2 p, int finger) {
    Press(p, finger);
    Release(p, finger);
}

void ScriptedInput::Swipe(Vector2 from, Vector2 to, double seconds, int finger) {
    Input::Install();
    Queues()[finger].push_back({Gesture::Kind::Swipe, from, to, seconds < 0 ? 0 : seconds});
}

void ScriptedInput::Press(Vector2 p, int finger) {
    Input::Install();
    Queues()[finger].push_back({Gesture::Kind::Press, p, p});
}
void ScriptedInput::Move(Vector2 p, int finger) {
    Input::Install();
    Queues()[finger].push_back({Gesture::Kind::Move, p, p});
}
void ScriptedInput::Release(Vector2 p, int finger) {
    Input::Install();
    Queues()[finger].push_back({Gesture::Kind::Release, p, p});
}

bool ScriptedInput::Busy() {
    for (auto& [finger, q] : Queues()) {
        // A finger's drained queue stays in the map, so the map's own size says nothing.
        if (!q.empty()) return true;
    }
    return false;
}

void ScriptedInput::Reset() { Queues().clear(); }

void ScriptedInput::Feed() {
    for (auto& [finger, queue] : Queues()) {
        // One step per finger and frame, so each press and release gets a
        // frame of its own; a swipe moves every frame until it ends.
        if (queue.empty()) continue;
        Gesture& g = queue.front();
        switch (g.kind) {
            case Gesture::Kind::Press: Send(PointerSample::Kind::Down, g.from, true, finger); break;
            case Gesture::Kind::Move: Send(PointerSample::Kind::Move, g.from, true, finger); break;
            case Gesture::Kind::Release: Send(PointerSample::Kind::Up, g.from, false, finger); break;
            case Gesture::Kind::Swipe:
                // The first frame only puts the finger down and counts no time, so even a swipe of
                // 0 seconds takes two frames.
                if (!g.started) {
                    g.started = true;
                    Send(PointerSample::Kind::Down, g.from, true, finger);
                    // Continues the for loop, skipping pop_front, so the swipe stays at the front.
                    continue;
                }
                g.elapsed += Time::UnscaledDeltaTime();
                if (g.elapsed < g.seconds) {
                    // A swipe of 0 seconds does not get here, so nothing divides by zero. At 0.1
                    // of 0.5 seconds, t is 0.2.
                    float t = static_cast<float>(g.elapsed / g.seconds);
                    Send(PointerSample::Kind::Move, Vector2::LerpUnclamped(g.from, g.to, t), true, finger);
                    continue;
                }
                Send(PointerSample::Kind::Move, g.to, true, finger);
                Send(PointerSample::Kind::Up, g.to, false, finger);
                break;
        }
        queue.pop_front();
    }
}

}  // namespace engine
