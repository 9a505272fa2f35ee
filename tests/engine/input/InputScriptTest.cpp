/*
 * Checks input scripts from text to effect: parsing into commands sorted by frame, then a runner
 * that carries them out as the player runs its frames. The fixture gives a manual clock of 60
 * frames a second, so frame counts stand for exact waiting times. A runner has to exist before its
 * frames run and stay alive while they do. Clicks and typing wait for their target to appear, and
 * quit signals are noted first and acted on between frames.
 */
#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Player.h"
#include "engine/core/QuitSignals.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "support/PlayerFixture.h"

using namespace engine;
using Kind = ScriptCommand::Kind;

namespace {

TEST(InputScriptParse, ReadsEveryCommandInFrameOrder) {
    InputScript s = InputScript::Parse(
        "# warm up\n"
        "\n"
        "30 click btn_Play\n"
        "10 swipe 100 200.5 300 400 250\n"
        "30 pause\r\n"
        "40 resume\n"
        "41 focus 0\n"
        "50 screenshot out/shot one.png\n"
        "60   quit  \n"
        "55 type InputBox  Great game, 好玩 \n"
        "56 key ctrl+v\n"
        "57 key PageDown\n");
    const auto& c = s.Commands();
    ASSERT_EQ(c.size(), 10u);
    EXPECT_EQ(c[0].kind, Kind::Swipe);
    EXPECT_EQ(c[0].frame, 10);
    EXPECT_EQ(c[0].y1, 200.5f);
    EXPECT_EQ(c[0].milliseconds, 250);
    EXPECT_EQ(c[1].kind, Kind::Click);
    EXPECT_EQ(c[1].argument, "btn_Play");
    EXPECT_EQ(c[1].line, 3);
    EXPECT_EQ(c[2].kind, Kind::Pause);  // same frame: written order
    EXPECT_EQ(c[3].kind, Kind::Resume);
    EXPECT_EQ(c[4].kind, Kind::Focus);
    EXPECT_FALSE(c[4].focus);
    EXPECT_EQ(c[5].argument, "out/shot one.png");
    EXPECT_EQ(c[6].kind, Kind::Type);
    EXPECT_EQ(c[6].argument, "InputBox");
    // The spaces around the text are dropped, while those inside it stay.
    EXPECT_EQ(c[6].text, "Great game, 好玩");
    EXPECT_EQ(c[7].kind, Kind::Key);
    EXPECT_EQ(c[7].key, (KeySample{KeyCode::V, true, false}));
    EXPECT_EQ(c[8].key, (KeySample{KeyCode::PageDown, false, false}));
    EXPECT_EQ(c[9].kind, Kind::Quit);
}

TEST(InputScriptParse, BadLinesNameTheirPlace) {
    // The "s" in the messages is the source name passed to Parse, followed by the line number.
    // Frames count from 1, so 0 is refused. Even a remark has to be valid text, and the last case
    // gives its length as 7 so that the zero byte is part of the input.
    const std::pair<std::string, const char*> cases[] = {
        {"x click a", "s:1: expected a frame number"},
        {"0 quit", "s:1: expected a frame number"},
        {"\n5 jump", "s:2: unknown command \"jump\""},
        {"5 click", "s:1: click needs an object name"},
        {"5 screenshot ", "s:1: screenshot needs a file"},
        {"5 swipe 1 2 3", "s:1: swipe needs X1 Y1 X2 Y2 MS"},
        {"5 swipe 1 2 3 4 -5", "s:1: swipe needs a duration"},
        {"5 swipe 1 2 3 4 5 6", "s:1: unexpected \"6\""},
        {"5 focus 2", "s:1: focus takes 0 or 1"},
        {"5 quit now", "s:1: quit takes nothing"},
        {"5 type InputBox", "s:1: type needs a field name and the text"},
        {"5 key F13", "s:1: key takes one key"},
        {"5 key Enter Enter", "s:1: key takes one key"},
        {"5 key Ctrl+", "s:1: key takes one key"},
        {"1 quit\n2 click \x01\x02", "s:2: not a line of text"},
        {"# \xff\xfe binary", "s:1: not a line of text"},
        {std::string("5 quit\0", 7), "s:1: not a line of text"},
    };
    for (const auto& [text, message] : cases) {
        try {
            InputScript::Parse(text, "s");
            // Reached when Parse accepts a bad line, which would otherwise pass unnoticed.
            ADD_FAILURE() << text;
        } catch (const InputScriptError& e) {
            // Searches for the message instead of comparing it, so e.what() may hold more around
            // it.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(InputScript::Load("/nonexistent/script.txt"), InputScriptError);
}

// Supplies the canvas, the clock and a list of clicked names. Frames are run one by one through
// Run(), so a test can look at the state between any two of them.
class ScriptRunnerTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Screen::SetSize(540, 1067);  // half the design size, rounded down
        canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
        // One second is 60 frames, so the ten-second wait of a click or a type line is 600 frames.
        P().UseManualClock(1.0 / 60.0);
    }
    void TearDown() override {
        // The handler is static and may refer to a test's local variables, so it must not outlive
        // the test.
        ScriptRunner::SetScreenshotHandler(nullptr);
        PlayerTest::TearDown();
    }
    // No position is set, so all buttons lie on the same spot. A click that reaches one lying
    // under another was therefore led there by name, not by a pointer position.
    Button* MakeButton(const std::string& name) {
        auto* go = GameObject::CreateUI(name, canvas->GetTransform());
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        b->onClick.AddListener([this](const std::string& n) { clicked.push_back(n); });
        return b;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) P().RunFrame();
    }
    Canvas* canvas = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(ScriptRunnerTest, AScriptedClickReachesTheNamedButtonsHandler) {
    MakeButton("btn_Other");
    // Made first and then switched off: the search has to pass over it and go on to the active
    // button of the same name.
    Button* inactive = MakeButton("btn_Play");
    inactive->GetGameObject()->SetActive(false);
    MakeButton("btn_Play");
    ScriptRunner runner(InputScript::Parse("3 click btn_Play"));
    Run(2);
    EXPECT_TRUE(clicked.empty());
    Run(1);
    EXPECT_EQ(clicked, (std::vector<std::string>{"btn_Play"}));
    EXPECT_TRUE(runner.Finished());
}

TEST_F(ScriptRunnerTest, WhileLinesWaitEachFrameAsksForTheNext) {
    ScriptRunner runner(InputScript::Parse("40 focus 1"));
    for (int i = 0; i < 39; ++i) {
        P().RunFrame();
        ASSERT_EQ(P().NextFrameIn(), 0.0) << "frame " << i + 1 << ": a window would idle past the line's frame";
    }
    P().RunFrame();
    EXPECT_TRUE(runner.Finished());
    // One more frame is run so that the check sees a frame that began with the script already
    // done.
    P().RunFrame();
    EXPECT_GT(P().NextFrameIn(), 0.0) << "a finished script asks for nothing";
}

TEST_F(ScriptRunnerTest, AClickWaitsForItsButtonUpToTenSecondsThenGoesOn) {
    qmtest::LogCapture log;
    ScriptRunner runner(InputScript::Parse("1 click btn_Late\n1 click btn_Never\n2 quit"));
    Run(2);
    EXPECT_TRUE(P().QuitRequested());  // the waiting clicks hold nothing back
    // Frames go on after the quit request because Run() calls RunFrame directly. After these and
    // the 60 below, 242 frames or about 4 s have passed, well inside the limit.
    Run(60 * 3);
    Button* late = MakeButton("btn_Late");
    late->SetInteractable(false);  // not clickable yet either
    Run(60);
    EXPECT_TRUE(clicked.empty());
    late->SetInteractable(true);
    Run(1);
    EXPECT_EQ(clicked, (std::vector<std::string>{"btn_Late"}));
    EXPECT_FALSE(log.Contains("btn_Never"));
    // Brings the total to 663 frames, about 11 s, so the click on btn_Never has given up.
    Run(60 * 7);
    EXPECT_TRUE(log.Contains("no active button named \"btn_Never\" after 10 s"));
    EXPECT_TRUE(runner.Finished());
    MakeButton("btn_Never");
    Run(5);
    // A button that turns up after the wait has ended gets no late click.
    EXPECT_EQ(clicked.size(), 1u);
}

// SIGTERM, SIGINT and SIGHUP are noted, not obeyed at once, and a repeat
// (timeout signals the process and its group) does not end the process.
TEST(QuitSignals, EachIsNotedAndARepeatChangesNothing) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        QuitSignals::Install();
        EXPECT_FALSE(QuitSignals::Received());
        std::raise(signal);
        // raise returns after the handler has run, so the note can be read straight away. Under
        // the default action either signal would end the test process.
        std::raise(signal);
        EXPECT_TRUE(QuitSignals::Received());
        // Uninstalling also clears the note, so the next signal in the loop starts from a clean
        // state.
        QuitSignals::Uninstall();
        EXPECT_FALSE(QuitSignals::Received());
    }
}

// A signal stops the lines left on the frame, and the player leaves before
// the next frame as a phone's app does.
TEST_F(ScriptRunnerTest, AQuitSignalStopsTheLinesAndThePlayerLeavesAsAPhoneDoes) {
    std::vector<std::string> events;
    P().OnPause.Add([&](bool p) { events.push_back(p ? "pause" : "unpause"); });
    P().OnFocus.Add([&](bool f) { events.push_back(f ? "focus" : "blur"); });
    MakeButton("btn_Signal")->onClick.AddListener([](const std::string&) { std::raise(SIGTERM); });
    MakeButton("btn_Play");
    // Has to come before the frame that raises SIGTERM, or the signal would end the test process.
    QuitSignals::Install();
    ScriptRunner runner(InputScript::Parse("1 click btn_Signal\n1 click btn_Play\n2 click btn_Play"));
    // Ten frames are allowed but one is run: the signal comes during the first frame's lines, so
    // neither the second click of that frame nor the one on frame 2 happens.
    EXPECT_EQ(P().Run(10), 1);
    EXPECT_EQ(clicked, (std::vector<std::string>{"btn_Signal"}));
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "pause"}));
    EXPECT_TRUE(P().QuitRequested());
    QuitSignals::Uninstall();
}

TEST_F(ScriptRunnerTest, TypeTapsItsFieldAndTypesThroughTheKeyboard) {
    qmtest::LogCapture log;
    // A second field that no line names; it has to stay empty, which shows that the keys reach the
    // focused field alone.
    auto* other = GameObject::CreateUI("Other", canvas->GetTransform())->AddComponent<InputField>();
    // The first line still runs before the keys of frame 2, though it had to wait. "Hello wor1d"
    // leaves the caret at 11, Left moves it to 10, and Backspace removes the 1, leaving "Hello
    // word" with the caret at 9. The l of frame 3 goes in there.
    ScriptRunner runner(InputScript::Parse("1 type Name Hello wor1d\n2 key Left\n2 key Backspace\n"
                                           "3 type Name l\n3 key End\n4 key Enter\n5 type Never x"));
    Run(1);
    // The field comes later: the line waits for it, as a click waits.
    auto* go = GameObject::CreateUI("Name", canvas->GetTransform());
    go->AddComponent<Image>();
    auto* field = go->AddComponent<InputField>();
    int taps = 0;
    field->OnPressed.Add([&] { ++taps; });
    Run(1);
    EXPECT_EQ(taps, 1) << "typed after a tap, as a player does";
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "Hello word");
    Run(1);
    EXPECT_EQ(field->GetText(), "Hello world") << "a second type goes in at the caret";
    // Typing the l leaves the caret at 10; End takes it to 11.
    EXPECT_EQ(field->CaretPosition(), 11);
    Run(1);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(other->GetText(), "");
    // Four frames have run, so these 601 are frame 5 and the 600 frames, or 10 s, that its line
    // waits.
    Run(60 * 10 + 1);
    EXPECT_TRUE(log.Contains("no active text field named \"Never\" after 10 s"));
    EXPECT_TRUE(runner.Finished());
}

TEST_F(ScriptRunnerTest, SwipesPlayInDesignUnitsWithYDown) {
    Input::SetTouchSupported(true);
    // Script points count from the top left of a 1080-wide design, and the screen is half that
    // size with y upwards. So x 1080 becomes 540, y 0 becomes 1067 and y 2135 becomes 0.
    ScriptRunner runner(InputScript::Parse("1 swipe 1080 0 0 2135 100"));
    std::vector<Touch> seen;
    // Ten frames last about 167 ms, enough for the 100 ms swipe to end.
    for (int i = 0; i < 10; ++i) {
        P().RunFrame();
        if (Input::TouchCount() > 0) seen.push_back(Input::GetTouch(0));
    }
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front().phase, TouchPhase::Began);
    EXPECT_EQ(seen.front().position, (Vector2{540, 1067}));  // top right
    EXPECT_EQ(seen.back().phase, TouchPhase::Ended);
    EXPECT_EQ(seen.back().position, (Vector2{0, 0}));  // bottom left
}

TEST_F(ScriptRunnerTest, PauseResumeAndFocusArriveAsOnAPhone) {
    std::vector<std::string> events;
    P().OnPause.Add([&](bool p) { events.push_back(p ? "pause" : "unpause"); });
    P().OnFocus.Add([&](bool f) { events.push_back(f ? "focus" : "blur"); });
    // Pause brings a blur before it and resume a focus after it, so the first two lines cause four
    // events. The focus lines cause one each.
    ScriptRunner runner(InputScript::Parse("1 pause\n2 resume\n3 focus 0\n4 focus 1"));
    Run(4);
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "pause", "unpause", "focus", "blur", "focus"}));
}

TEST_F(ScriptRunnerTest, ScreenshotsAreTakenOnceTheFrameIsDrawn) {
    qmtest::LogCapture log;
    std::vector<std::pair<std::string, int>> shots;
    // Cleared at update and set at render, so it is true in the handler only if the picture is
    // taken after the drawing of the same frame.
    bool rendered = false;
    P().OnRender.Add([&] { rendered = true; });
    P().OnUpdate.Add([&] { rendered = false; });
    ScriptRunner::SetScreenshotHandler([&](const std::string& file) {
        EXPECT_TRUE(rendered);
        shots.push_back({file, Time::FrameCount()});
        // Returning false reports a failed save. It is logged and the script goes on, as the quit
        // on frame 4 shows.
        return file != "fails.png";
    });
    ScriptRunner runner(InputScript::Parse("2 screenshot a.png\n3 screenshot fails.png\n4 quit"));
    Run(4);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].first, "a.png");
    EXPECT_TRUE(log.Contains("screenshot fails.png: not saved"));
    EXPECT_TRUE(P().QuitRequested());

    // Without a handler the screenshot line is logged and passed over instead of failing the run.
    ScriptRunner::SetScreenshotHandler(nullptr);
    ScriptRunner second(InputScript::Parse("1 screenshot b.png"));
    Run(1);
    EXPECT_TRUE(log.Contains("screenshot b.png: this run keeps no pictures"));
}

}  // namespace
