/*
 * Reads a text script of timed input commands and plays it on the running player. Parse checks
 * every line up front and sorts the commands by frame, so a bad script fails before anything runs.
 * The ScriptRunner then counts frames from the input's before-read event, retries clicks and
 * typing that found no target, and runs the lines that are due. What it pushes there, gestures and
 * keys, goes through the same reading path as real input in that frame. Screenshots are held back
 * until the end-of-frame event.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/File.h"
#include "engine/core/Player.h"
#include "engine/core/QuitSignals.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

constexpr float kDesignWidth = 1080.0f;
constexpr float kDesignHeight = 2135.0f;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    // The carriage return counts as blank, so files with Windows line ends parse the same.
    return s;
}

// Splits off the first word of `s`.
std::string_view Word(std::string_view& s) {
    // Both the word and the remainder come out trimmed, so callers can test the remainder with
    // empty() to find surplus words. At the end of the line the word is empty.
    s = Trim(s);
    std::size_t end = s.find_first_of(" \t");
    std::string_view w = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view{} : Trim(s.substr(end));
    return w;
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    // The whole word must be the number: "12x" and an empty word fail, and so does a value too
    // large for the type.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Printable UTF-8: tabs are the only control characters a line may hold.
bool IsTextLine(std::string_view line) {
    for (std::size_t pos = 0; pos < line.size();) {
        const std::size_t start = pos;
        const char32_t c = Utf8::Next(line, pos);
        // The decoder gives the replacement character for broken bytes, but a line may also hold
        // that character itself. Only its own three-byte encoding passes.
        if (c == Utf8::ReplacementCharacter && line.substr(start, pos - start) != "\xEF\xBF\xBD") return false;
        if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
    }
    return true;
}

// Empty until a handler is registered; shared by all runners, as is the resolver below.
ScriptRunner::ScreenshotHandler& Screenshots() {
    static ScriptRunner::ScreenshotHandler handler;
    return handler;
}

ScriptRunner::ClickResolver& Resolver() {
    static ScriptRunner::ClickResolver resolver;
    return resolver;
}

// Design units (y down) to screen points (y up), each axis scaled to the
// screen so the canvas's centre stays the screen's centre.
Vector2 DesignToScreen(float x, float y) {
    // On a 2160 x 4270 screen both factors are 2, so the design point (100, 35) becomes (200, 4270
    // - 70) = (200, 4200).
    float sx = static_cast<float>(Screen::Width()) / kDesignWidth;
    float sy = static_cast<float>(Screen::Height()) / kDesignHeight;
    return {x * sx, static_cast<float>(Screen::Height()) - y * sy};
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, const std::string& source) {
    InputScript script;
    int lineNumber = 0;
    std::size_t pos = 0;
    // Runs once more when pos equals the size, so the last line needs no line break. After a final
    // line break this gives one empty line, which is skipped.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNumber;
        // Returns the error instead of throwing it, so that each call site shows its own throw.
        auto fail = [&](const std::string& problem) -> InputScriptError {
            return InputScriptError(source + ":" + std::to_string(lineNumber) + ": " + problem);
        };
        // Checked before comments are skipped, so a comment line must be clean text as well.
        if (!IsTextLine(line)) throw fail("not a line of text (control characters or broken UTF-8); is this a script?");
        if (line.empty() || line.front() == '#') continue;
        ScriptCommand c;
        c.line = lineNumber;
        std::string_view rest = line;
        std::string_view frame = Word(rest);
        if (!ParseNumber(frame, c.frame) || c.frame < 1) {
            throw fail("expected a frame number from 1 up, got \"" + std::string(frame) + "\"");
        }
        std::string_view verb = Word(rest);
        if (verb == "click" || verb == "screenshot") {
            c.kind = verb == "click" ? ScriptCommand::Kind::Click : ScriptCommand::Kind::Screenshot;
            // The rest of the line is the name, so it may contain spaces.
            c.argument = std::string(rest);
            if (c.argument.empty()) throw fail(std::string(verb) + " needs " + (verb == "click" ? "an object name" : "a file"));
        } else if (verb == "type") {
            c.kind = ScriptCommand::Kind::Type;
            // Here the name ends at the first blank, as the text follows it: "5 type Name hello
            // world" gives the field "Name" and the text "hello world".
            c.argument = std::string(Word(rest));
            c.text = std::string(rest);
            if (c.argument.empty() || c.text.empty()) throw fail("type needs a field name and the text to type");
        } else if (verb == "key") {
            c.kind = ScriptCommand::Kind::Key;
            std::string_view name = Word(rest);
            auto key = ParseKeySample(name);
            if (!key || !rest.empty()) {
                throw fail("key takes one key (Enter, Escape, Backspace, Delete, Tab, Left, Right, Up, Down, Home, End, "
                           "PageUp, PageDown or a letter, after optional Ctrl+ or Shift+), got \"" +
                           std::string(name) + (rest.empty() ? "" : " " + std::string(rest)) + "\"");
            }
            c.key = *key;
        } else if (verb == "swipe") {
            c.kind = ScriptCommand::Kind::Swipe;
            float* coords[4] = {&c.x1, &c.y1, &c.x2, &c.y2};
            for (float* v : coords) {
                std::string_view w = Word(rest);
                // A missing coordinate arrives as an empty word and fails here too. The finite
                // check is needed because the number parser accepts "inf" and "nan".
                if (!ParseNumber(w, *v) || !std::isfinite(*v)) throw fail("swipe needs X1 Y1 X2 Y2 MS, got \"" + std::string(w) + "\"");
            }
            std::string_view ms = Word(rest);
            if (!ParseNumber(ms, c.milliseconds) || c.milliseconds < 0) {
                throw fail("swipe needs a duration in whole milliseconds, got \"" + std::string(ms) + "\"");
            }
            if (!rest.empty()) throw fail("unexpected \"" + std::string(rest) + "\" after the swipe");
        } else if (verb == "focus") {
            c.kind = ScriptCommand::Kind::Focus;
            std::string_view v = Word(rest);
            if ((v != "0" && v != "1") || !rest.empty()) throw fail("focus takes 0 or 1");
            c.focus = v == "1";
        } else if (verb == "pause" || verb == "resume" || verb == "quit") {
            c.kind = verb == "pause" ? ScriptCommand::Kind::Pause
                     : verb == "resume" ? ScriptCommand::Kind::Resume
                                        : ScriptCommand::Kind::Quit;
            if (!rest.empty()) throw fail(std::string(verb) + " takes nothing after it");
        } else {
            throw fail("unknown command \"" + std::string(verb) +
                       "\" (click, swipe, type, key, pause, resume, focus, screenshot, quit)");
        }
        script.commands_.push_back(std::move(c));
    }
    // The runner walks the list once from the front, so it must be in frame order. The sort is
    // stable: lines for frames 5, 2, 5 play as 2, then both 5s as written.
    std::stable_sort(script.commands_.begin(), script.commands_.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::string text;
    try {
        text = File::ReadAllText(file);
    } catch (const std::exception& e) {
        // Rethrown as the script error, so callers have one type to catch for unreadable files and
        // bad lines.
        throw InputScriptError("cannot read the input script " + file.string() + ": " + e.what());
    }
    return Parse(text, file.string());
}

// ---- ScriptRunner

ScriptRunner::ScriptRunner(InputScript script) : script_(std::move(script)) {
    // Both handlers capture this, so the destructor must remove them, and the runner cannot be
    // copied.
    frameHandle_ = Input::OnBeforeRead().Add([this] { OnFrame(); });
    endHandle_ = Player::Instance().OnEndOfFrame.Add([this] {
        // Moved out first, so a screenshot requested while these are taken would wait for the next
        // end of frame.
        auto shots = std::move(screenshots_);
        screenshots_.clear();
        for (const ScriptCommand& c : shots) TakeScreenshot(c);
    });
}

ScriptRunner::~ScriptRunner() {
    Input::OnBeforeRead().Remove(frameHandle_);
    Player::Instance().OnEndOfFrame.Remove(endHandle_);
}

void ScriptRunner::SetScreenshotHandler(ScreenshotHandler handler) { Screenshots() = std::move(handler); }

void ScriptRunner::SetClickResolver(ClickResolver resolver) { Resolver() = std::move(resolver); }

bool ScriptRunner::Finished() const {
    return next_ >= script_.Commands().size() && clicks_.empty() && screenshots_.empty();
}

void ScriptRunner::OnFrame() {
    // Counted before any line is looked at, so the first frame is 1, as in the script.
    ++frame_;
    double now = Time::UnscaledTime();
    // Clicks still waiting for their button. A quit signal stops the lines
    // of this frame; the player quits before the next one.
    for (auto it = clicks_.begin(); it != clicks_.end();) {
        if (QuitSignals::Received()) return;
        // Tried before its age is checked, so a command gets a last attempt in the frame its time
        // runs out. Only Run adds to clicks_, after this loop, so the iterator stays valid.
        if (TryPending(it->command)) {
            it = clicks_.erase(it);
        } else if (now - it->since >= kClickRetrySeconds) {
            const char* what = it->command.kind == ScriptCommand::Kind::Type ? "text field" : "button";
            Debug::LogWarning("script line " + std::to_string(it->command.line) + ": no active " + what + " named \"" +
                              it->command.argument + "\" after 10 s; going on");
            it = clicks_.erase(it);
        } else {
            ++it;
        }
    }
    const auto& commands = script_.Commands();
    while (next_ < commands.size() && commands[next_].frame <= frame_ && !QuitSignals::Received()) Run(commands[next_++]);
    // Lines wait for frame numbers: in a window that waits while nothing
    // moves, frames still come at the frame rate until the last line ran.
    if (!Finished()) Player::Instance().RequestFrame();
}

bool ScriptRunner::TryClick(const std::string& name) {
    // While input is switched off the click counts as not done and stays pending, as it would for
    // a missing button.
    if (!EventSystem::Instance().InputEnabled()) return false;
    for (Button* b : Scene::Instance().FindObjectsOfType<Button>()) {
        // The first match decides: if its click is not taken, the result is false and the command
        // is retried, without asking the resolver.
        if (b->Name() == name && b->IsInteractable()) return EventSystem::Instance().Click(b->GetGameObject());
    }
    // A tap, as a finger gives it: the control answers in its own pass.
    if (const auto& resolve = Resolver()) {
        if (auto point = resolve(name)) {
            ScriptedInput::Tap(*point);
            return true;
        }
    }
    return false;
}

// Taps the field, as a player does before typing, then types into it
// through the keyboard's own path.
bool ScriptRunner::TryType(const ScriptCommand& c) {
    auto& events = EventSystem::Instance();
    if (!events.InputEnabled()) return false;
    for (InputField* field : Scene::Instance().FindObjectsOfType<InputField>()) {
        if (field->Name() != c.argument || !field->IsInteractable()) continue;
        events.Click(field->GetGameObject());
        // The click may not have given the focus, so the field is then activated directly. If that
        // fails as well, nothing is typed and the command is tried again.
        if (!field->IsFocused()) field->ActivateInputField();
        if (!field->IsFocused()) return false;
        // Queued during the before-read event, so ReadFrame hands it to the selected object later
        // in this same frame.
        Input::PushText(c.text);
        return true;
    }
    return false;
}

bool ScriptRunner::TryPending(const ScriptCommand& c) {
    return c.kind == ScriptCommand::Kind::Type ? TryType(c) : TryClick(c.argument);
}

void ScriptRunner::Run(const ScriptCommand& c) {
    auto& player = Player::Instance();
    switch (c.kind) {
        case ScriptCommand::Kind::Click:
            // The command is copied along with the time of this first attempt, from which the
            // retry limit counts.
            if (!TryClick(c.argument)) clicks_.push_back({c, Time::UnscaledTime()});
            break;
        case ScriptCommand::Kind::Type:
            if (!TryType(c)) clicks_.push_back({c, Time::UnscaledTime()});
            break;
        case ScriptCommand::Kind::Key: Input::PushKey(c.key); break;
        case ScriptCommand::Kind::Swipe:
            // Dividing by 1000.0 keeps fractions of a second: 250 ms gives 0.25, where
            // whole-number division would give 0.
            ScriptedInput::Swipe(DesignToScreen(c.x1, c.y1), DesignToScreen(c.x2, c.y2), c.milliseconds / 1000.0);
            break;
        case ScriptCommand::Kind::Pause:
            player.SendFocus(false);
            player.SendPause(true);
            break;
        case ScriptCommand::Kind::Resume:
            player.SendPause(false);
            player.SendFocus(true);
            break;
        case ScriptCommand::Kind::Focus: player.SendFocus(c.focus); break;
        // The frame is not drawn yet; the end-of-frame handler takes the picture.
        case ScriptCommand::Kind::Screenshot: screenshots_.push_back(c); break;
        case ScriptCommand::Kind::Quit: player.Quit(); break;
    }
}

void ScriptRunner::TakeScreenshot(const ScriptCommand& c) {
    const std::string where = "script line " + std::to_string(c.line) + ": screenshot " + c.argument + ": ";
    // A missing handler, a false result or a standard exception is logged with the script line,
    // and the script goes on.
    const ScreenshotHandler& handler = Screenshots();
    if (!handler) {
        Debug::LogError(where + "this run keeps no pictures of its frames");
        return;
    }
    try {
        if (!handler(c.argument)) Debug::LogError(where + "not saved");
    } catch (const std::exception& e) {
        Debug::LogError(where + e.what());
    }
}

}  // namespace engine
