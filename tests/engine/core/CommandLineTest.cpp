/*
 * Checks how a command line is split between the engine and the game, and how the engine's options
 * are read back. Parse takes the known double-dash options with their values and leaves all other
 * words, in order, as game arguments. Typed getters such as Count, Size and Choice then give the
 * values, and ApplyToAppInfo hands the identifier, data folder and game arguments on to AppInfo.
 * Mistakes by the user raise CommandLineError with the usage text, while mistakes in the calling
 * code raise logic_error.
 */
#include <gtest/gtest.h>

#include "engine/core/AppInfo.h"
#include "engine/core/CommandLine.h"
#include "support/PlayerFixture.h"

using engine::CommandLine;
using engine::CommandLineError;

namespace {

TEST(CommandLineTest, EngineOptionsAreTakenAndEverythingElsePassesThroughInOrder) {
    // The first entry is the program's name and is skipped. Single-dash words belong to the game,
    // so "-x" and "-1" pass through, while "120" goes to --frames as its value.
    const char* argv[] = {"quillmarsh", "-mode",      "d",         "--headless",      "--frames", "120",
                          "-x",         "-1",         "--size",    "720x1280",        "word",     "--safe-area",
                          "0,80,720,1200", "--data-dir", "/tmp/qm", "--screenshot", "shot.png", "-virtualLog",
                          "1"};
    auto cl = CommandLine::Parse(static_cast<int>(std::size(argv)), argv);
    EXPECT_EQ(cl.GameArguments(), (std::vector<std::string>{"-mode", "d", "-x", "-1", "word", "-virtualLog", "1"}));
    EXPECT_TRUE(cl.Has("headless"));
    EXPECT_FALSE(cl.Has("script"));
    EXPECT_FALSE(cl.HelpRequested());
    EXPECT_EQ(cl.Count("frames"), 120);
    EXPECT_EQ(cl.Size("size"), (engine::Vector2Int{720, 1280}));
    EXPECT_EQ(cl.Area("safe-area"), (engine::Rect{0, 80, 720, 1200}));
    EXPECT_EQ(cl.Text("data-dir"), "/tmp/qm");
    EXPECT_EQ(cl.Text("screenshot"), "shot.png");
    EXPECT_EQ(cl.Text("script"), std::nullopt);
    // Reading an option as the wrong kind, or asking for one that does not exist, is an error in
    // the caller. A known option that was not given, like script above, is simply absent.
    EXPECT_THROW(cl.Count("data-dir"), std::logic_error);
    EXPECT_THROW(cl.Has("fps"), std::logic_error);
}

TEST(CommandLineTest, RendererIsOneOfItsWords) {
    for (const char* word : {"software", "gpu", "auto"}) {
        EXPECT_EQ(CommandLine::Parse({"--renderer", word}).Choice("renderer"), word);
    }
    EXPECT_EQ(CommandLine::Parse(std::vector<std::string>{}).Choice("renderer"), std::nullopt);
    // An option with a fixed set of words can be read through Choice only, even though its value
    // is text.
    EXPECT_THROW(CommandLine::Parse({"--renderer", "gpu"}).Text("renderer"), std::logic_error);
}

TEST(CommandLineTest, RepeatedOptionTakesTheLastValue) {
    // The last value is 0 to show that zero is a real count and not taken as missing.
    auto cl = CommandLine::Parse({"--frames", "1", "--frames", "0"});
    EXPECT_EQ(cl.Count("frames"), 0);
}

TEST(CommandLineTest, ScreenAndSafeAreaDefaultToTheDesignAndStayOnScreen) {
    auto none = CommandLine::Parse(std::vector<std::string>{});
    EXPECT_EQ(none.ScreenSize(), (engine::Vector2Int{1080, 2135}));
    EXPECT_EQ(none.SafeArea(), (engine::Rect{0, 0, 1080, 2135}));
    auto sized = CommandLine::Parse({"--size", "720x1280"});
    EXPECT_EQ(sized.SafeArea(), (engine::Rect{0, 0, 720, 1280}));
    EXPECT_EQ(CommandLine::Parse({"--size", "720x1280", "--safe-area", "0,0,720,1280"}).SafeArea(),
              (engine::Rect{0, 0, 720, 1280}));
    try {
        // Each number is valid alone, but 100 + 1200 = 1300 goes past the height of 1280, so the
        // area has to be checked against the screen size.
        CommandLine::Parse({"--size", "720x1280", "--safe-area", "0,100,720,1200"}).SafeArea();
        ADD_FAILURE() << "a safe area beyond the screen's top was taken";
    } catch (const CommandLineError& e) {
        EXPECT_EQ(e.Problem(), "Option '--safe-area' 0,100,720,1200 reaches outside the 720x1280 screen.");
    }
    // Against the design size when no size is given.
    EXPECT_THROW(CommandLine::Parse({"--safe-area", "0,0,1081,10"}).SafeArea(), CommandLineError);
}

TEST(CommandLineTest, BadCommandLinesSayWhatIsWrongAndShowUsage) {
    // A word starting with two dashes is never taken as a value, so "--data-dir --headless" lacks
    // one, while "-5" is taken and then refused as a number. The whole text must fit the form:
    // "5s" fails although it starts with a digit. 8193 is one above the largest side, and the
    // renderer words are matched with their case.
    const struct {
        std::vector<std::string> args;
        const char* problem;
    } cases[] = {
        {{"--fps", "60"}, "Unknown option '--fps'."},
        {{"--"}, "Unknown option '--'."},
        {{"--frames"}, "Option '--frames' needs a value: N."},
        {{"--data-dir", "--headless"}, "Option '--data-dir' needs a value: DIR."},
        {{"--frames", "ten"}, "Option '--frames' expects a whole number, 0 or more, not 'ten'."},
        {{"--frames", "-5"}, "Option '--frames' expects a whole number, 0 or more, not '-5'."},
        {{"--frames", "5s"}, "Option '--frames' expects a whole number, 0 or more, not '5s'."},
        {{"--size", "720x0"},
         "Option '--size' expects WxH in whole pixels from 1 to 8192 a side, such as 1080x2135, not '720x0'."},
        {{"--size", "720x"},
         "Option '--size' expects WxH in whole pixels from 1 to 8192 a side, such as 1080x2135, not '720x'."},
        {{"--size", "99999x99999"},
         "Option '--size' expects WxH in whole pixels from 1 to 8192 a side, such as 1080x2135, not '99999x99999'."},
        {{"--size", "100x8193"},
         "Option '--size' expects WxH in whole pixels from 1 to 8192 a side, such as 1080x2135, not '100x8193'."},
        {{"--data-dir", ""}, "Option '--data-dir' needs DIR, not an empty value."},
        {{"--script", ""}, "Option '--script' needs FILE, not an empty value."},
        {{"--safe-area", "0,0,10"},
         "Option '--safe-area' expects X,Y,W,H in whole pixels, such as 0,0,1080,2135, not '0,0,10'."},
        {{"--renderer", "vulkan"}, "Option '--renderer' expects software|gpu|auto, not 'vulkan'."},
        {{"--renderer", "GPU"}, "Option '--renderer' expects software|gpu|auto, not 'GPU'."},
        {{"--safe-area", "0,-1,10,10"},
         "Option '--safe-area' expects X,Y,W,H in whole pixels, such as 0,0,1080,2135, not '0,-1,10,10'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        try {
            CommandLine::Parse(c.args);
            ADD_FAILURE() << "no error";
        } catch (const CommandLineError& e) {
            EXPECT_EQ(e.Problem(), c.problem);
            // Problem holds just the sentence; what() adds a blank line and the full usage, ready
            // to be printed.
            EXPECT_EQ(std::string(e.what()), std::string(c.problem) + "\n\n" + CommandLine::Usage());
        }
    }
}

TEST(CommandLineTest, UsageListsEveryOptionWithItsValueAndHelp) {
    EXPECT_TRUE(CommandLine::Parse({"--help"}).HelpRequested());
    auto usage = CommandLine::Usage();
    for (const auto& o : CommandLine::Options()) {
        // Rebuilds the option's heading as the usage text shows it, with the value's name only
        // where the option takes one.
        std::string head = "--" + std::string(o.name);
        if (o.value != engine::OptionValue::None) head += " " + std::string(o.valueName);
        // The spaces on both sides make the whole heading match, so an option whose name begins
        // like another's cannot be found in its place.
        auto at = usage.find("  " + head + " ");
        ASSERT_NE(at, std::string::npos) << head;
        // Searching from the heading onwards proves that the help text comes after it.
        EXPECT_NE(usage.find(std::string(o.help), at), std::string::npos) << head;
    }
}

TEST(CommandLineTest, AppliesItsIdentifierFolderAndGameArgumentsToAppInfo) {
    qmtest::TempDir dir;
    // This test has no fixture to reset AppInfo, so it does so itself before and after.
    engine::AppInfo::Reset();
    CommandLine::Parse({"--app-id", "com.q.test", "-mode", "s", "--data-dir", dir.Str() + "/d"}).ApplyToAppInfo();
    EXPECT_EQ(engine::AppInfo::Identifier(), "com.q.test");
    // The engine's own options and their values must not reach the game.
    EXPECT_EQ(engine::AppInfo::StartupArguments(), (std::vector<std::string>{"-mode", "s"}));
    EXPECT_EQ(engine::AppInfo::PersistentDataPath(), dir.Str() + "/d");
    engine::AppInfo::Reset();
}

}  // namespace
