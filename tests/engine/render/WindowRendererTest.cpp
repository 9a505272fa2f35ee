/*
 * Drives WindowRenderer through SDL's event queue and checks the player events, input samples and
 * pixels that come out. Tests push made-up SDL events, call PumpEvents to have them handled, then
 * compare what the subscribed handlers recorded. The fixture falls back to SDL's dummy display,
 * while the X11 and GPU tests may start an Xvfb server and point the environment at it.
 * Environment changes are held by scoped objects, so each is undone when its owner goes, and
 * servers are declared before the windows that connect to them so that they outlive them.
 */
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Clipboard.h"
#include "engine/render/WindowRenderer.h"
#include "support/PlayerFixture.h"
#include "support/ScreenshotCheck.h"

// POSIX leaves it to the program to declare this. The Xvfb child is started with it and so
// inherits the current environment.
extern char** environ;

using namespace engine;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // A null value removes the variable. The old value is copied before the change because setenv
    // and unsetenv may invalidate the pointer getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    // Nested objects for the same name unwind correctly because locals are destroyed in reverse
    // order: each puts back what it found.
    ~ScopedEnv() {
        if (old_) ::setenv(name_.c_str(), old_->c_str(), 1);
        else ::unsetenv(name_.c_str());
    }
    // A copy would restore the variable a second time, possibly over a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    // Empty optional means the variable was not set at all, which is different from set to an
    // empty string; the destructor unsets it in the first case and sets it in the second.
    std::optional<std::string> old_;
};

// SDL connects to the session bus when video starts; with no bus address
// but a DISPLAY, libdbus tries to launch one through the X server and leaks
// what it set up for that. Tests have no use for the bus.
constexpr const char* kNoBus = "disabled:";

// A private X server for one test; it picks a free display itself.
class XvfbServer {
public:
    // The check on pid_ matters: kill with -1 would signal every process the user may signal.
    // Waiting after SIGTERM reaps the child, so no zombie is left and the server is gone before
    // the test moves on.
    ~XvfbServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // Empty on success, else why the server is not there.
    std::string Start() {
        // The server reports through this pipe: it inherits the write end, and the parent reads
        // from the other.
        int fds[2];
        if (::pipe(fds) != 0) return "no pipe";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // The child keeps the same descriptor number across the spawn, so the number can be handed
        // over as text.
        std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
        // These pointers lead into the strings of args, so args must stay alive and unchanged
        // until the spawn returns. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int rc = ::posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            ::close(fds[0]);
            // A failed spawn leaves the pid unspecified; the destructor must not signal whatever
            // number is in there.
            pid_ = -1;
            return "Xvfb cannot be started";
        }
        // The server writes its display number once it takes connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        // The number may arrive in pieces, so reading goes on until the newline. Each wait lasts
        // at most 20 seconds. The parent has closed its own write end by now, so a server that
        // dies early gives end of file, read returns 0 and the loop ends at once instead of
        // running into the timeout.
        while (number.find('\n') == std::string::npos && ::poll(&p, 1, 20000) > 0) {
            char buf[16];
            ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, static_cast<std::size_t>(n));
        }
        ::close(fds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
        // The child may still be running here; pid_ stays set, so the destructor stops it.
        if (number.empty()) return "Xvfb did not report a display";
        // A reply of "99" and a newline becomes ":99", the form DISPLAY takes.
        display_ = ":" + number;
        return {};
    }
    const std::string& Display() const { return display_; }

private:
    // -1 while there is no child to stop.
    pid_t pid_ = -1;
    // Stays empty until Start succeeds.
    std::string display_;
};

// A 96 by 160 frame with an opaque background, a half-transparent quad and an additive one with a
// soft-edged hole. The list is built anew on each call, so two calls give equal contents in
// separate objects.
DrawList SampleFrame() {
    DrawList list;
    // The reference return type is spelled out because a deduced one would return a copy, and the
    // blend mode and hole set on glow have to reach the command in the list.
    auto quad = [&](Rect r, Color c) -> DrawCommand& {
        const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
        return list.AddQuad(corners, {0, 0}, {1, 1}, c);
    };
    quad({0, 0, 96, 160}, Color(0.2f, 0.3f, 0.8f, 1));
    quad({10, 20, 50, 30}, Color(1, 0.5f, 0, 0.5f));
    auto& glow = quad({40, 60, 40, 80}, Color(0.3f, 0.9f, 0.1f, 0.7f));
    glow.blend = BlendMode::Additive;
    DrawHole hole;
    hole.shape = DrawHole::Shape::Ellipse;
    hole.rect = {45, 70, 20, 30};
    hole.feather = 4;
    glow.holes.push_back(hole);
    return list;
}

// Holds the helpers that queue events for a given window. Queued events have no effect on the
// window until the test calls PumpEvents, so several can be lined up and handled in one go.
class WindowRendererTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // As under CTest: SDL's dummy display, unless told otherwise.
        if (!std::getenv("SDL_VIDEODRIVER")) dummy_.emplace("SDL_VIDEODRIVER", "dummy");
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a negative
    // value on error. The ASSERT only leaves this helper; the calling test is marked failed but
    // runs on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void PushWindowEvent(const WindowRenderer& w, SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = w.WindowId();
        e.window.event = static_cast<Uint8>(id);
        Push(e);
    }
    // Positions are in window pixels, and button is ignored for motion. Motion and button events
    // use different members of the SDL_Event union, so the type decides which one is filled in.
    static void PushMouse(const WindowRenderer& w, Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = w.WindowId();
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = w.WindowId();
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }

    // The app events the player raised, in order.
    std::vector<std::string> Trace() {
        std::vector<std::string> trace;
        // The handlers write to trace_ in the fixture, so a test calls this once per set of
        // subscriptions and then clears and reads trace_.
        P().OnPause.Add([this](bool p) { trace_.push_back(p ? "pause" : "resume"); });
        P().OnFocus.Add([this](bool f) { trace_.push_back(f ? "focus" : "blur"); });
        return trace;
    }
    // Collects events across several PumpEvents calls; tests clear it between steps to look at one
    // step alone.
    std::vector<std::string> trace_;

private:
    // Set only if the fixture chose the dummy driver itself; its destruction with the fixture puts
    // the environment back.
    std::optional<ScopedEnv> dummy_;
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(WindowRendererTest, DesignSizeWindowIsScaledDownToFitTheDisplay) {
    WindowRenderer window;
    EXPECT_EQ(window.Width(), 1080);
    EXPECT_EQ(window.Height(), 2135);
    SDL_Rect usable;
    // SDL answers this only once its video part is running, so the window has to be opened first.
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    Vector2Int size = window.WindowSize();
    EXPECT_LE(size.x, usable.w);
    EXPECT_LE(size.y, usable.h);
    EXPECT_NEAR(static_cast<double>(size.x) / size.y, 1080.0 / 2135.0, 0.01);
    // The window's far corner is the screen's.
    Vector2 corner = window.WindowToScreen({static_cast<float>(size.x), static_cast<float>(size.y)});
    // One window pixel covers 1080 / size.x screen pixels. The tolerance is that plus one for
    // rounding: a window 540 wide would allow 1080 / 540 + 1 = 3.
    EXPECT_NEAR(corner.x, 1080, 1080.0 / size.x + 1);
    EXPECT_NEAR(corner.y, 2135, 2135.0 / size.y + 1);
    EXPECT_FALSE(window.HasTouch());
}

TEST_F(WindowRendererTest, MinimisingPausesAsAPhoneAppGoingToTheBackground) {
    WindowRenderer window({"", 100, 200});
    window.PumpEvents();  // whatever SDL queued at creation
    // Subscribed after the first pump so that events from opening the window stay out of the
    // trace.
    Trace();

    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);  // while minimised: waits for the restore
    window.PumpEvents();
    // Focus was already lost when the window was minimised, so there is a single blur, and the
    // early focus gain leaves no entry.
    EXPECT_EQ(trace_, (Strings{"blur", "pause"}));
    EXPECT_TRUE(P().IsPaused());
    EXPECT_TRUE(window.IsMinimized());

    trace_.clear();
    PushWindowEvent(window, SDL_WINDOWEVENT_RESTORED);
    // Restoring already brings the focus back after the early gain, so this second gain must not
    // add another entry.
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    window.PumpEvents();
    EXPECT_EQ(trace_, (Strings{"resume", "focus"}));
    EXPECT_FALSE(P().IsPaused());

    // Minimised straight from focus: focus goes first, then the pause.
    trace_.clear();
    // No focus events are pushed this time; blur and focus have to come from the minimise and the
    // restore themselves.
    PushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(window, SDL_WINDOWEVENT_RESTORED);
    window.PumpEvents();
    EXPECT_EQ(trace_, (Strings{"blur", "pause", "resume", "focus"}));

    // Focus alone changes focus alone, once per change.
    trace_.clear();
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    window.PumpEvents();
    EXPECT_EQ(trace_, (Strings{"blur", "focus"}));
}

TEST_F(WindowRendererTest, ClosingTheWindowQuits) {
    WindowRenderer window({"", 100, 200});
    bool quit = false;
    P().OnQuit.Add([&] { quit = true; });
    PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
    window.PumpEvents();
    EXPECT_TRUE(P().QuitRequested());
    // Pumping records the request; the test steps a frame before it expects the OnQuit handler to
    // have run.
    Step();
    EXPECT_TRUE(quit);
}

TEST_F(WindowRendererTest, ClosingOrCtrlQEndsTheGameAsThePhonesQuitDoes) {
    struct Case {
        const char* name;
        // A function and not a ready event, because the window id exists only once the loop has
        // opened that round's window.
        std::function<SDL_Event(const WindowRenderer&)> event;
    };
    const Case cases[] = {
        {"the close button",
         [](const WindowRenderer& w) {
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.windowID = w.WindowId();
             e.window.event = SDL_WINDOWEVENT_CLOSE;
             return e;
         }},
        {"Ctrl+Q",
         [](const WindowRenderer& w) {
             SDL_Event e{};
             e.type = SDL_KEYDOWN;
             e.key.windowID = w.WindowId();
             e.key.keysym.sym = SDLK_q;
             e.key.keysym.mod = KMOD_LCTRL;
             return e;
         }},
        {"the desktop's quit", [](const WindowRenderer&) {
             SDL_Event e{};
             e.type = SDL_QUIT;
             return e;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round needs a fresh player: a quit request left from the round before would make
        // the last check pass by itself, and handlers left over would add extra entries to the
        // trace.
        P().Reset();
        WindowRenderer window({"", 100, 200});
        window.PumpEvents();
        trace_.clear();
        Trace();
        std::vector<PointerSample> samples;
        window.OnPointer.Add([&](const PointerSample& s) { samples.push_back(s); });
        // Puts a finger down first, so that quitting has one to lift.
        PushMouse(window, SDL_MOUSEBUTTONDOWN, 10, 20);
        Push(c.event(window));
        Push(c.event(window));  // asked twice, quits once
        window.PumpEvents();
        // Lifted finger, then the app goes to the background, where the game saves.
        ASSERT_EQ(samples.size(), 2u);
        EXPECT_EQ(samples[1].kind, PointerSample::Kind::Up);
        // A second round of quitting would show here as further entries.
        EXPECT_EQ(trace_, (Strings{"blur", "pause"}));
        EXPECT_TRUE(P().QuitRequested());
    }

    // A plain Q is a key like any other.
    P().Reset();
    WindowRenderer window({"", 100, 200});
    window.PumpEvents();
    // The zeroed event carries no modifiers, which is the only difference from the Ctrl+Q case.
    SDL_Event q{};
    q.type = SDL_KEYDOWN;
    q.key.windowID = window.WindowId();
    q.key.keysym.sym = SDLK_q;
    Push(q);
    window.PumpEvents();
    EXPECT_FALSE(P().QuitRequested());
}

TEST_F(WindowRendererTest, KeysTextAndTheClipboardComeThroughSdl) {
    // Held by pointer so that the test can close the window midway and go on with the clipboard.
    auto window = std::make_unique<WindowRenderer>(WindowOptions{"", 100, 200});
    window->PumpEvents();
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no text input until a field wants it";
    window->SetTextInput(true);
    EXPECT_TRUE(SDL_IsTextInputActive());
    window->SetTextInput(false);
    EXPECT_FALSE(SDL_IsTextInputActive());

    std::vector<KeySample> keys;
    std::vector<std::string> texts;
    window->OnKey.Add([&](const KeySample& k) { keys.push_back(k); });
    window->OnText.Add([&](const std::string& t) { texts.push_back(t); });
    // A windowId of 0 stands for this test's window; SDL does not give that id to a real one.
    auto key = [&](SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint32 windowId = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = windowId ? windowId : window->WindowId();
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        Push(e);
    };
    key(SDLK_LEFT);
    key(SDLK_v, KMOD_LCTRL);
    key(SDLK_PAGEDOWN, KMOD_RSHIFT);
    // The keypad's Enter is expected as the same Return as the main key.
    key(SDLK_KP_ENTER);
    key(SDLK_F5);                                       // no key the game reads
    key(SDLK_HOME, KMOD_NONE, window->WindowId() + 1);  // another window's
    window->SetTextInput(true);  // SDL drops typed text while it is off
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = window->WindowId();
    // The field is a fixed array, so the copy is bounded and terminated. These two characters take
    // 3 + 2 = 5 bytes in UTF-8.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "好é");
    Push(text);
    window->PumpEvents();
    // Six presses give four samples, in the order pushed. The two flags are Ctrl and Shift, and
    // either side's key sets them.
    EXPECT_EQ(keys, (std::vector<KeySample>{{KeyCode::LeftArrow, false, false},
                                            {KeyCode::V, true, false},
                                            {KeyCode::PageDown, false, true},
                                            {KeyCode::Return, false, false}}));
    EXPECT_EQ(texts, (std::vector<std::string>{"好é"}));

    // The window's clipboard is SDL's; without a window the text stays in the process.
    Clipboard::SetText("from the game");
    // SDL hands out its own allocation, which has to go back through SDL_free.
    char* held = SDL_GetClipboardText();
    EXPECT_STREQ(held, "from the game");
    SDL_free(held);
    SDL_SetClipboardText("from the desktop");
    EXPECT_EQ(Clipboard::GetText(), "from the desktop");
    // Closes the window; from here the text has to survive without SDL's clipboard.
    window.reset();
    Clipboard::SetText("kept here");
    EXPECT_EQ(Clipboard::GetText(), "kept here");
}

TEST_F(WindowRendererTest, AFrameThatChangedNothingIsNotShownAgain) {
    WindowRenderer window({"", 96, 160});
    window.Present(SampleFrame());
    EXPECT_TRUE(window.FrameChanged());
    // This is a separately built list with equal contents, so the frame must be recognised by what
    // it holds and not by which object it is.
    window.Present(SampleFrame());
    EXPECT_FALSE(window.FrameChanged());
    HeadlessRenderer headless(96, 160);
    headless.Present(SampleFrame());
    // Skipping the second showing must still leave the first frame's picture in the window.
    EXPECT_TRUE(qmtest::SameImage(window.ReadWindowPixels(), *headless.FrameTexture(), 0, "window-unchanged"));
}

TEST_F(WindowRendererTest, TheMouseActsAsOneFingerInScreenPixels) {
    WindowRenderer window({"", 100, 200});  // fits the display: one window pixel per screen pixel
    window.PumpEvents();
    std::vector<PointerSample> samples;
    window.OnPointer.Add([&](const PointerSample& s) { samples.push_back(s); });

    PushMouse(window, SDL_MOUSEMOTION, 5, 6);                            // hover
    PushMouse(window, SDL_MOUSEBUTTONDOWN, 10, 20);
    // Pressed while the left button is down, so it must neither add a second Down nor end the
    // first.
    PushMouse(window, SDL_MOUSEBUTTONDOWN, 11, 21, SDL_BUTTON_RIGHT);    // not a finger
    PushMouse(window, SDL_MOUSEMOTION, 30, 40);
    PushMouse(window, SDL_MOUSEBUTTONUP, 31, 41);
    window.PumpEvents();

    using K = PointerSample::Kind;
    // Five events, four samples: the right button yields none.
    ASSERT_EQ(samples.size(), 4u);
    // The fields are x, y, pressed and kind. The same Move kind serves for hovering and dragging,
    // and pressed tells them apart.
    const PointerSample want[4] = {{5, 6, false, K::Move}, {10, 20, true, K::Down}, {30, 40, true, K::Move}, {31, 41, false, K::Up}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(samples[i].kind, want[i].kind) << i;
        EXPECT_EQ(samples[i].pressed, want[i].pressed) << i;
        EXPECT_FLOAT_EQ(samples[i].x, want[i].x) << i;
        EXPECT_FLOAT_EQ(samples[i].y, want[i].y) << i;
    }

    // A finger cannot stay down while the app is in the background.
    samples.clear();
    PushMouse(window, SDL_MOUSEBUTTONDOWN, 50, 60);
    PushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED);
    window.PumpEvents();
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[1].kind, K::Up);
    // The minimise event has no position, so the release is reported where the finger last was.
    EXPECT_FLOAT_EQ(samples[1].x, 50);
}

TEST_F(WindowRendererTest, ScaledWindowMapsTheMouseOntoTheScreen) {
    WindowRenderer window;  // the design size, scaled down
    window.PumpEvents();
    Vector2Int size = window.WindowSize();
    std::vector<PointerSample> samples;
    window.OnPointer.Add([&](const PointerSample& s) { samples.push_back(s); });
    // Halving whole numbers can lose half a window pixel, which the tolerances below allow for.
    // The middle of 1080 by 2135 is (540, 1067.5).
    PushMouse(window, SDL_MOUSEBUTTONDOWN, size.x / 2, size.y / 2);
    window.PumpEvents();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_NEAR(samples[0].x, 540, 1080.0 / size.x + 1);
    EXPECT_NEAR(samples[0].y, 1067.5, 2135.0 / size.y + 1);
}

TEST_F(WindowRendererTest, WithoutADisplayOpeningFailsClearly) {
    // Overrides the fixture's driver choice for this test and gives it back at the end.
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ScopedEnv display("DISPLAY", ":7919");  // no server there
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", kNoBus);
    // Only WindowError is caught; another exception type would fail the test as unexpected.
    try {
        WindowRenderer window;
        ADD_FAILURE() << "a window opened without a display";
    } catch (const WindowError& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot open the window"), std::string::npos) << e.what();
    }
}

TEST_F(WindowRendererTest, ShowsTheHeadlessPixels) {
    WindowRenderer window({"", 96, 160});
    HeadlessRenderer headless(96, 160);
    window.Present(SampleFrame());
    headless.Present(SampleFrame());
    // Checks the frame the renderer keeps; the next line checks what the window itself shows, and
    // both must match exactly.
    EXPECT_TRUE(qmtest::SameImage(*window.FrameTexture(), *headless.FrameTexture(), 0, "window-frame"));
    EXPECT_TRUE(qmtest::SameImage(window.ReadWindowPixels(), *headless.FrameTexture(), 0, "window-shown"));
}

// On a loaded machine a fresh server can refuse a connection for a moment;
// give it that moment before judging.
std::unique_ptr<WindowRenderer> OpenUnderLoad(WindowOptions options) {
    // Tries up to 31 times with 30 pauses of 100 ms between them, so about three seconds of
    // waiting before the last error is passed on.
    for (int attempt = 0;; ++attempt) {
        try {
            return std::make_unique<WindowRenderer>(options);
        } catch (const WindowError&) {
            if (attempt == 30) throw;
            ::usleep(100 * 1000);
        }
    }
}

TEST_F(WindowRendererTest, UnderAnXServerShowsTheHeadlessPixels) {
    // Declared first so that it is destroyed last, after the windows have closed their connections
    // and the variables are restored.
    XvfbServer server;
    if (std::string why = server.Start(); !why.empty()) GTEST_SKIP() << why;
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ScopedEnv display("DISPLAY", server.Display().c_str());
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", kNoBus);

    {
        // The block closes this window before the next one is opened.
        auto scaled = OpenUnderLoad({});  // 2135 rows do not fit a 1024-row screen
        EXPECT_LT(scaled->WindowSize().y, 1024);
    }
    auto opened = OpenUnderLoad({"Quillmarsh test", 96, 160});
    WindowRenderer& window = *opened;
    HeadlessRenderer headless(96, 160);
    for (int frame = 0; frame < 2; ++frame) {  // the second frame redraws over the first
        window.PumpEvents();
        window.Present(SampleFrame());
    }
    headless.Present(SampleFrame());
    EXPECT_TRUE(qmtest::SameImage(window.ReadWindowPixels(), *headless.FrameTexture(), 0, "xvfb-shown"));
}

TEST_F(WindowRendererTest, ThroughTheGpuShowsNearlyTheHeadlessPixels) {
    // Needs a GPU: SDL's accelerated renderer on real hardware, not one of
    // Mesa's CPU drivers. Under Xvfb when the tests run with a display.
    std::optional<XvfbServer> server;
    // Declared after the server and before the window: the window goes first, then the environment
    // is restored, then the server stops. They stay empty when a display already exists.
    std::optional<ScopedEnv> driver, display, wayland, bus;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        server.emplace();
        if (std::string why = server->Start(); !why.empty()) GTEST_SKIP() << "no GPU to test: " << why;
        driver.emplace("SDL_VIDEODRIVER", "x11");
        display.emplace("DISPLAY", server->Display().c_str());
        wayland.emplace("WAYLAND_DISPLAY", nullptr);
        bus.emplace("DBUS_SESSION_BUS_ADDRESS", kNoBus);
    }
    std::unique_ptr<WindowRenderer> window;
    try {
        // Asks for the GPU, but getting a window does not prove one is in use; UsesGpu decides
        // that below.
        window = OpenUnderLoad({"Quillmarsh GPU test", 96, 160, RendererKind::Gpu});
    } catch (const WindowError& e) {
        GTEST_SKIP() << "no window, so no GPU to test: " << e.what();
    }
    if (!window->UsesGpu()) GTEST_SKIP() << "no GPU here (SDL offers no accelerated renderer that is not a CPU driver)";
    HeadlessRenderer headless(96, 160);
    window->PumpEvents();
    window->Present(SampleFrame());
    headless.Present(SampleFrame());
    // GPU rounding and edge rules may differ slightly from the rasteriser's, so what is shown is
    // compared loosely, while the kept frame must match to the pixel.
    EXPECT_TRUE(qmtest::NearlySameImage(window->ReadWindowPixels(), *headless.FrameTexture(), 12, 0.03, "gpu-shown"));
    EXPECT_TRUE(qmtest::SameImage(*window->FrameTexture(), *headless.FrameTexture(), 0, "gpu-screenshot"))
        << "screenshots still come from the rasteriser";
}
