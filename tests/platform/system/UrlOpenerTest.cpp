/*
 * Checks which addresses UrlOpener accepts and how it starts an external program for them. A small
 * script takes the place of the opener and writes its arguments to files, which are complete only
 * after Reset has waited for the runs. Recording and starting are separate: OpenedUrls lists
 * refused addresses too, while a program starts only for an openable address with launching
 * switched on.
 */
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/File.h"
#include "platform/system/UrlOpener.h"
#include "support/PlayerFixture.h"

using platform::UrlOpener;

namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    // Program and launching switch are set through static calls, so they are reset here and not
    // left to the next test.
    void TearDown() override { UrlOpener::Reset(); }
};

TEST_F(UrlOpenerTest, OnlyWholeWebAndMailAddressesAreOpenable) {
    // The scheme is matched without case. A web address needs "//" and something after it, a mail
    // address needs a recipient, and a space, a line break or a leading dash refuses the whole
    // address.
    const std::pair<const char*, bool> cases[] = {
        {"https://play.google.com/store/apps/details?id=a.b&pkg=a.b", true},
        {"HTTP://example.com", true},
        {"mailto:help@example.com?subject=Feedback%20By%20Quillmarsh", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"sms:123", false},
        {"https:", false},
        {"https://", false},
        {"https:example.com", false},
        {"mailto:", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"-https://example.com", false},
        {"", false},
    };
    for (const auto& [url, openable] : cases) EXPECT_EQ(UrlOpener::IsOpenable(url), openable) << url;
}

TEST_F(UrlOpenerTest, InAWindowTheOpenerGetsTheAddressAsItsOneArgumentAndNoShell) {
    qmtest::TempDir dir;
    const auto opener = dir.Path() / "opener";
    // Each run writes how many arguments it got and each on a line, into a file of its own: the
    // openers run side by side, so one shared file would get them in either order.
    engine::File::WriteAtomic(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + dir.Path().string() +
                                          "/args.'$$\n");
    ::chmod(opener.c_str(), 0755);
    UrlOpener::SetProgram(opener.string());

    // Full of characters a shell would act on, but with no blank, so it still counts as openable
    // and reaches the program unchanged.
    const std::string tricky = "https://example.com/a;b$(touch%20x)`id`&c=%22|d";
    UrlOpener::OpenURL("https://recorded.only/");  // headless: recorded, nothing started
    UrlOpener::SetLaunching(true);
    UrlOpener::OpenURL(tricky);
    UrlOpener::OpenURL("file:///etc/passwd");
    UrlOpener::OpenURL("mailto:help@example.com");
    EXPECT_EQ(UrlOpener::OpenedUrls(),
              (std::vector<std::string>{"https://recorded.only/", tricky, "file:///etc/passwd", "mailto:help@example.com"}));
    UrlOpener::Reset();  // waits for the openers
    // The script's $$ is its process id, so each run leaves one args. file.
    std::vector<std::string> runs;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename().string().starts_with("args.")) runs.push_back(engine::File::ReadAllText(entry.path()));
    // Directory order is unspecified, so the runs are sorted before they are compared.
    std::sort(runs.begin(), runs.end());
    // The leading 1 is the argument count. Four addresses were recorded but two ran: the first
    // came before launching was on, and the file address is refused.
    EXPECT_EQ(runs, (std::vector<std::string>{"1\n" + tricky + "\n", "1\nmailto:help@example.com\n"}));
    EXPECT_FALSE(std::filesystem::exists("x"));
}

TEST_F(UrlOpenerTest, AMissingOpenerIsLoggedNotThrown) {
    qmtest::LogCapture log;
    UrlOpener::SetProgram("/nonexistent/xdg-open");
    UrlOpener::SetLaunching(true);
    // The address itself is openable, so the failure logged comes from the missing program.
    UrlOpener::OpenURL("https://example.com");
    EXPECT_TRUE(log.Contains("UrlOpener: cannot start /nonexistent/xdg-open"));
}

}  // namespace
