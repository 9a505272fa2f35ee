#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

// A script the runner cannot read: what() is "FILE:LINE: problem".
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One line of an input script.
struct ScriptCommand {
    enum class Kind { Click, Swipe, Type, Key, Pause, Resume, Focus, Screenshot, Quit };
    int frame = 1;
    Kind kind = Kind::Quit;
    std::string argument;            // click, type: the object name; screenshot: the file
    std::string text;                // type
    KeySample key;                   // key
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // swipe, design units, y down
    int milliseconds = 0;            // swipe
    bool focus = false;              // focus
    int line = 0;
};

// The lines of a `--script FILE`, one command a line:
//   FRAME click NAME            the first active, interactable button named NAME
//   FRAME swipe X1 Y1 X2 Y2 MS  one finger, design units of the 1080 x 2135 canvas, y down
//   FRAME type NAME TEXT        taps the first active text field named NAME and
//                               types TEXT (to the line's end) into it
//   FRAME key KEY               one key press: Enter, Escape, Backspace, Delete,
//                               Tab, Left, Right, Up, Down, Home, End, PageUp,
//                               PageDown or a letter, after optional Ctrl+ / Shift+
//   FRAME pause | FRAME resume  as a phone sends them (focus lost, then pause;
//                               pause ended, then focus gained)
//   FRAME focus 0|1
//   FRAME screenshot FILE       what the frame shows, once it is drawn
//   FRAME quit
// FRAME counts from 1 (the first frame), as --frames does. Blank lines and
// lines starting with '#' are skipped; names and files run to the line's end.
// The text must be UTF-8 without control characters.
class InputScript {
public:
    // Throws InputScriptError.
    static InputScript Parse(std::string_view text, const std::string& source = "script");
    static InputScript Load(const std::filesystem::path& file);

    // In frame order; lines of one frame in written order.
    const std::vector<ScriptCommand>& Commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;
};

// Plays an input script on the running player, a line at the start of its
// frame (before components update); until its last line has run, each
// frame asks for the next, so a window does not idle between lines. A click
// (or a type) whose button (or field) does not exist yet is tried again
// every frame for up to 10 s of game time, then logged and dropped; it
// holds back no other line.
class ScriptRunner {
public:
    static constexpr double kClickRetrySeconds = 10.0;
    // Saves the picture shown to the file; false (or a throw) when it could not.
    using ScreenshotHandler = std::function<bool(const std::string& file)>;

    explicit ScriptRunner(InputScript script);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Where a control drawn by other means than a button object (an
    // immediate-mode GUI) named `name` is, in screen points (y up); none
    // when there is no such control.
    using ClickResolver = std::function<std::optional<Vector2>(const std::string& name)>;

    // The app registers how screenshots are taken (the renderer owns the frame).
    static void SetScreenshotHandler(ScreenshotHandler handler);
    // A click that finds no button so named taps the point the resolver
    // gives. One resolver; none removes it.
    static void SetClickResolver(ClickResolver resolver);

    // Every line has run (or given up).
    bool Finished() const;
    int Frame() const { return frame_; }

private:
    struct PendingClick {
        ScriptCommand command;
        double since;
    };
    void OnFrame();
    void Run(const ScriptCommand& command);
    bool TryClick(const std::string& name);
    bool TryType(const ScriptCommand& command);
    bool TryPending(const ScriptCommand& command);
    void TakeScreenshot(const ScriptCommand& command);

    InputScript script_;
    std::size_t next_ = 0;
    int frame_ = 0;
    std::vector<PendingClick> clicks_;
    std::vector<ScriptCommand> screenshots_;
    EventHandle frameHandle_ = 0;
    EventHandle endHandle_ = 0;
};

}  // namespace engine
