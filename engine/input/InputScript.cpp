#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/File.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

constexpr float kDesignWidth = 1080.0f;
constexpr float kDesignHeight = 2135.0f;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits off the first word of `s`.
std::string_view Word(std::string_view& s) {
    s = Trim(s);
    std::size_t end = s.find_first_of(" \t");
    std::string_view w = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view{} : Trim(s.substr(end));
    return w;
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

ScriptRunner::ScreenshotHandler& Screenshots() {
    static ScriptRunner::ScreenshotHandler handler;
    return handler;
}

// Design units (y down) to screen points (y up), each axis scaled to the
// screen so the canvas's centre stays the screen's centre.
Vector2 DesignToScreen(float x, float y) {
    float sx = static_cast<float>(Screen::Width()) / kDesignWidth;
    float sy = static_cast<float>(Screen::Height()) / kDesignHeight;
    return {x * sx, static_cast<float>(Screen::Height()) - y * sy};
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, const std::string& source) {
    InputScript script;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        auto fail = [&](const std::string& problem) -> InputScriptError {
            return InputScriptError(source + ":" + std::to_string(lineNumber) + ": " + problem);
        };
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
            c.argument = std::string(rest);
            if (c.argument.empty()) throw fail(std::string(verb) + " needs " + (verb == "click" ? "an object name" : "a file"));
        } else if (verb == "swipe") {
            c.kind = ScriptCommand::Kind::Swipe;
            float* coords[4] = {&c.x1, &c.y1, &c.x2, &c.y2};
            for (float* v : coords) {
                std::string_view w = Word(rest);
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
            throw fail("unknown command \"" + std::string(verb) + "\" (click, swipe, pause, resume, focus, screenshot, quit)");
        }
        script.commands_.push_back(std::move(c));
    }
    std::stable_sort(script.commands_.begin(), script.commands_.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::string text;
    try {
        text = File::ReadAllText(file);
    } catch (const std::exception& e) {
        throw InputScriptError("cannot read the input script " + file.string() + ": " + e.what());
    }
    return Parse(text, file.string());
}

// ---- ScriptRunner

ScriptRunner::ScriptRunner(InputScript script) : script_(std::move(script)) {
    frameHandle_ = Input::OnBeforeRead().Add([this] { OnFrame(); });
    endHandle_ = Player::Instance().OnEndOfFrame.Add([this] {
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

bool ScriptRunner::Finished() const {
    return next_ >= script_.Commands().size() && clicks_.empty() && screenshots_.empty();
}

void ScriptRunner::OnFrame() {
    ++frame_;
    double now = Time::UnscaledTime();
    // Clicks still waiting for their button.
    for (auto it = clicks_.begin(); it != clicks_.end();) {
        if (TryClick(it->command.argument)) {
            it = clicks_.erase(it);
        } else if (now - it->since >= kClickRetrySeconds) {
            Debug::LogWarning("script line " + std::to_string(it->command.line) + ": no active button named \"" +
                              it->command.argument + "\" after 10 s; going on");
            it = clicks_.erase(it);
        } else {
            ++it;
        }
    }
    const auto& commands = script_.Commands();
    while (next_ < commands.size() && commands[next_].frame <= frame_) Run(commands[next_++]);
    // Lines wait for frame numbers: in a window that waits while nothing
    // moves, frames still come at the frame rate until the last line ran.
    if (!Finished()) Player::Instance().RequestFrame();
}

bool ScriptRunner::TryClick(const std::string& name) {
    if (!EventSystem::Instance().InputEnabled()) return false;
    for (Button* b : Scene::Instance().FindObjectsOfType<Button>()) {
        if (b->Name() == name && b->IsInteractable()) return EventSystem::Instance().Click(b->GetGameObject());
    }
    return false;
}

void ScriptRunner::Run(const ScriptCommand& c) {
    auto& player = Player::Instance();
    switch (c.kind) {
        case ScriptCommand::Kind::Click:
            if (!TryClick(c.argument)) clicks_.push_back({c, Time::UnscaledTime()});
            break;
        case ScriptCommand::Kind::Swipe:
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
        case ScriptCommand::Kind::Screenshot: screenshots_.push_back(c); break;
        case ScriptCommand::Kind::Quit: player.Quit(); break;
    }
}

void ScriptRunner::TakeScreenshot(const ScriptCommand& c) {
    const std::string where = "script line " + std::to_string(c.line) + ": screenshot " + c.argument + ": ";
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
