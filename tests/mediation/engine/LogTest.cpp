/*
 * These tests check when the mediation's log shows, how identifiers are masked in it, and what a
 * launch link may switch on. Lines appear in debug mode or when the debugger forces them. Launch
 * sets the package name and the start-up arguments first and then creates the mediation, which
 * reads the link; the log lines of that start are kept for the test to search.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AppInfo.h"
#include "mediation/api/debugger/MediationDebugger.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/log/DeepLinkProcessor.h"
#include "mediation/engine/log/FunctionLogUtil.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/MediationFixture.h"

using namespace Tarnwick::Core;
using Tarnwick::Core::Debugger::MediationDebugger;

namespace {

class LogTest : public qmtest::MediationTest {
protected:
    // Starts the mediation core as the game does, with these start-up arguments.
    void Launch(const std::string& identifier, const std::string& url) {
        // Package name and arguments must be in place before the mediation instance is created
        // below, because the link is handled during that creation.
        engine::AppInfo::SetIdentifier(identifier);
        engine::AppInfo::SetStartupArguments({"-mode", "d", "-launchUrl", url});
        qmtest::LogCapture log;
        engine::Debug::SetEcho(false);
        (void)Mediation::Instance();
        engine::Debug::SetEcho(true);
        // Copied into the fixture because the capture ends with this method; lines of an earlier
        // Launch are dropped.
        engineLines.clear();
        for (const auto& line : log.Lines()) engineLines.push_back(line.text);
    }
    bool EngineHas(const std::string& fragment) const {
        for (const auto& line : engineLines) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> engineLines;
};

TEST_F(LogTest, TheLogShowsOnlyInDebugModeOrWhenForced) {
    L::D("hidden");
    Mediation::Instance().SetDebugMode(false);
    L::I("hidden");
    EXPECT_TRUE(MediationLines().empty());
    MediationDebugger::SetForceShowLog(true);
    L::W("forced");
    // Debug mode goes on before the forcing goes off, so the two lines that follow show through
    // debug mode alone.
    Mediation::Instance().SetDebugMode(true);
    MediationDebugger::SetForceShowLog(false);
    L::E("debug");
    FunctionLogUtil::LogLoader("Reward", "retry");
    // The forced warning appears with the mark d, as do plain lines, while an error has its own
    // mark e.
    EXPECT_EQ(MediationLines(), (std::vector<std::string>{"Mediation::d forced", "Mediation::e debug",
                                                          "Mediation::d AdLoader-Reward =>  retry"}));
}

TEST_F(LogTest, IdentifiersNeverShowInTheClear) {
    Mediation::Instance().SetDebugMode(true);
    AdPrefs::SetUserPseudoId("pseudo-7f3a9c");
    L::MaskIdentifier("device-0042-9911");
    L::MaskIdentifier("ab");  // too short to tell from ordinary words
    L::D("user pseudo-7f3a9c on device-0042-9911, ab");
    ASSERT_EQ(MediationLines().size(), 1u);
    // A masked word keeps its first and last two characters. The 13 characters of the pseudo id
    // thus become 2 + 9 stars + 2, and the 16 of the device id 2 + 12 stars + 2.
    EXPECT_EQ(MediationLines()[0], "Mediation::d user ps" + std::string(9, '*') + "9c on de" + std::string(12, '*') +
                                       "11, ab");

    Restart();
    // Written directly to the store and not through the setter, so the masking can learn of it
    // only when the getter reads it.
    engine::PlayerPrefs::SetString("lib_zt_user_pseudo_id", "stored-pseudo-id");
    Mediation::Instance().SetDebugMode(true);
    (void)AdPrefs::UserPseudoId();  // read back from the store, masked from then on
    platform::native::AndroidLog::Clear();
    L::I("stored-pseudo-id");
    EXPECT_EQ(MediationLines(), (std::vector<std::string>{"Mediation::d st" + std::string(12, '*') + "id"}));
}

TEST_F(LogTest, TheDebugLinkForcesTheLogOnlyInADebugPackage) {
    const std::string link = "debug-bridge://open?log=1&uid=abc123";
    Launch("com.quillmarsh.wordsearch", link);
    EXPECT_FALSE(MediationDebugger::ForceShowLog());
    EXPECT_TRUE(EngineHas("Mediation::d absoluteURL = debug-bridge://open?log=*&uid=ab**23"));
    EXPECT_TRUE(EngineHas("deep link ignored"));
    // Searches each line of the start, since the uid must not slip through in another message than
    // the one about the link.
    for (const auto& line : engineLines) EXPECT_EQ(line.find("abc123"), std::string::npos) << line;

    Restart();
    // The same link with the package name ending in .inner: this counts as a debug package, and
    // the forcing takes effect.
    Launch("com.quillmarsh.wordsearch.inner", link);
    EXPECT_TRUE(MediationDebugger::ForceShowLog());
    EXPECT_FALSE(EngineHas("deep link ignored"));
}

TEST_F(LogTest, OtherLinksChangeNothing) {
    for (const std::string url : {"", "debug-bridge://open?log=0", "https://open?log=1", "debug bridge?log=1",
                                  "debug-bridge:?log=%31"}) {
        Restart();
        Launch("com.quillmarsh.wordsearch.inner", url);
        // Only the last link works: %31 is the encoded form of 1, so the value is decoded before
        // it is compared. The others fail by an empty text, a 0, another scheme or a space in the
        // scheme.
        EXPECT_EQ(MediationDebugger::ForceShowLog(), url == "debug-bridge:?log=%31") << url;
        EXPECT_TRUE(EngineHas("Mediation::d absoluteURL = ")) << url;
    }
    // Only query values are masked, here 12345 to 12*45. A key without a value, an empty value,
    // the path and the fragment stay as they are.
    EXPECT_EQ(DeepLinkProcessor::MaskQueryValues("x://h/p?a=12345&b&c=#frag"), "x://h/p?a=12*45&b&c=#frag");
}

}  // namespace
