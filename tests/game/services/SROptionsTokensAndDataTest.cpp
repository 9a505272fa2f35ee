/*
 * Presses the debug options by display name and checks what follows: two token fetches that must
 * log only a masked token, and a data wipe that must leave the save folder empty. Each token test
 * scripts the service's outcome before the press, then steps frames or waits for the service to go
 * idle before it reads the captured lines. The fixture fetches the option rows once per test, and
 * both the captured lines and the debug box's log cache are checked, since a token could show up
 * in either.
 */
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debugbox/LogCache.h"
#include "engine/core/Debug.h"
#include "game/LevelFixture.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/records/SettingData.h"
#include "game/data/records/UserData.h"
#include "game/data/saves/SaveManager.h"
#include "game/services/SROptions.h"
#include "platform/sdk/InstallationsService.h"
#include "platform/sdk/MessagingService.h"

namespace {

namespace fs = std::filesystem;
using platform::sdk::InstallationsService;
using platform::sdk::MessagingService;
using platform::sdk::TokenOutcome;

// Every console line, from any thread.
class SafeCapture {
public:
    // The listener holds a raw this, so the object must stay in place while registered, and the
    // destructor removes the listener before the members go.
    SafeCapture() {
        handle_ = engine::Debug::AddListener([this](engine::LogType type, const std::string& text) {
            std::lock_guard lock(mutex_);
            lines_.push_back({type, text});
        });
    }
    ~SafeCapture() { engine::Debug::RemoveListener(handle_); }
    // Hands out a copy made under the lock, so a test can walk the lines while another thread is
    // still adding some.
    std::vector<qmtest::LogCapture::Line> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<qmtest::LogCapture::Line> lines_;
    engine::EventHandle handle_ = 0;
};

class SROptionsTokensAndDataTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Pryglass::Box::LogCache::Reset();
        Pryglass::Box::LogCache::Initialized();  // the debug box's console listens
        rows_ = options_.GetOptions();
    }
    // The services are reset first and two frames run while the log cache and the level still
    // exist, so late work from a test is not carried into the next one.
    void TearDown() override {
        InstallationsService::Reset();
        MessagingService::Reset();
        Frames(2);
        Pryglass::Box::LogCache::Reset();
        LevelFixture::TearDown();
    }
    // Invokes the first row with this name. A failed check here returns from this helper only, so
    // the calling test carries on and its later checks fail too.
    void Press(const std::string& name) {
        for (const auto& row : rows_) {
            if (row.displayName == name) {
                ASSERT_EQ(row.kind, Pryglass::OptionKind::Button);
                row.invoke();
                return;
            }
        }
        FAIL() << "no row " << name;
    }
    // The token appears nowhere: not in a console line, not in the debug
    // box's console.
    static void ExpectNowhere(const std::string& token, const std::vector<qmtest::LogCapture::Line>& lines) {
        // Searches for the whole token as a substring, so the masked form passes while a token
        // inside a longer message is caught.
        for (const auto& line : lines) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
        for (const auto& entry : Pryglass::Box::LogCache::LOGEntries()) {
            EXPECT_EQ(entry.message.find(token), std::string::npos) << entry.message;
        }
    }
    // The text must match exactly and be at Error level; the same text logged at another level
    // does not count.
    static bool InConsole(const std::string& text) {
        for (const auto& entry : Pryglass::Box::LogCache::LOGEntries()) {
            if (entry.message == text && entry.level == Pryglass::Box::LogLevel::Error) return true;
        }
        return false;
    }

    SROptions options_;
    std::vector<Pryglass::OptionDefinition> rows_;
};

constexpr const char* Token = "cQx9-messaging-0123456789-zK";
// Only the first two and last two characters of the token remain.
constexpr const char* MaskedToken = "cQ************************zK";

TEST_F(SROptionsTokensAndDataTest, MessagingTokenOutcomesAreLoggedWithTheTokenMasked) {
    struct Case {
        TokenOutcome outcome;
        std::string line;
    };
    const std::vector<Case> cases = {
        {TokenOutcome::Token, std::string("获取firebase token: ") + MaskedToken},
        {TokenOutcome::Fault, "获取firebase token：失败"},
        {TokenOutcome::Cancel, "获取firebase token：未完成"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Pryglass::Box::LogCache::Clear();
        // A fresh capture in each round, so the count of one below covers this press alone.
        qmtest::LogCapture log;
        MessagingService::SetTokenOutcome(c.outcome, Token);
        Press("获取firebase token");
        // The press itself must log nothing; the answer is delivered by a later frame.
        EXPECT_TRUE(log.Lines().empty()) << "answered before a frame passed";
        Frames(3);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].type, engine::LogType::Error);
        EXPECT_EQ(log.Lines()[0].text, c.line);
        EXPECT_TRUE(InConsole(c.line));
        ExpectNowhere(Token, log.Lines());
    }
    // A client that never answers: nothing is logged, nothing breaks.
    qmtest::LogCapture log;
    MessagingService::SetTokenOutcome(TokenOutcome::NoCompletion, Token);
    Press("获取firebase token");
    Frames(5);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SROptionsTokensAndDataTest, InstallationTokenIsLoggedFromTheClientsThreadMasked) {
    struct Case {
        TokenOutcome outcome;
        std::string line;
    };
    const std::vector<Case> cases = {
        {TokenOutcome::Token, std::string("获取remoteconfig token: ") + MaskedToken},
        {TokenOutcome::Fault, "获取remoteconfig token 失败"},
        {TokenOutcome::Cancel, "获取remoteconfig token 失败"},
    };
    for (const auto& c : cases) {
        // Traced by outcome number because Fault and Cancel expect the same text.
        SCOPED_TRACE(static_cast<int>(c.outcome));
        // Without this, the entry left by Fault would satisfy the console check for Cancel, whose
        // line is identical.
        Pryglass::Box::LogCache::Clear();
        SafeCapture log;
        InstallationsService::SetTokenOutcome(c.outcome, Token);
        Press("获取RemoteConfig Token");
        // The answer is logged from another thread, so reading the lines before the service is
        // idle could find none.
        InstallationsService::WaitIdle();
        auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].type, engine::LogType::Error);
        EXPECT_EQ(lines[0].text, c.line);
        // The option must accept a cached token and not ask for a forced refresh.
        EXPECT_FALSE(InstallationsService::LastForceRefresh());
        Step();  // the console takes lines from other threads on the main thread
        EXPECT_TRUE(InConsole(c.line));
        ExpectNowhere(Token, lines);
    }

    // Answers racing the main thread's own logging and frames.
    Pryglass::Box::LogCache::Clear();
    SafeCapture log;
    InstallationsService::SetTokenOutcome(TokenOutcome::Token, Token);
    // Sixteen presses overlap with main-thread logging and frames, so a lost or doubled answer
    // shows as a total other than 16.
    for (int i = 0; i < 16; ++i) {
        Press("获取RemoteConfig Token");
        engine::Debug::Log("main thread line");
        Step();
    }
    InstallationsService::WaitIdle();
    Frames(2);
    int answers = 0;
    // Each match adds one; the main thread's own lines are captured too and add nothing.
    for (const auto& line : log.Lines()) answers += line.text == std::string("获取remoteconfig token: ") + MaskedToken;
    EXPECT_EQ(answers, 16);
    ExpectNowhere(Token, log.Lines());

    // Never answered: nothing logged.
    SafeCapture quiet;
    InstallationsService::SetTokenOutcome(TokenOutcome::NoCompletion, Token);
    Press("获取RemoteConfig Token");
    InstallationsService::WaitIdle();
    Frames(2);
    EXPECT_TRUE(quiet.Lines().empty());
}

TEST_F(SROptionsTokensAndDataTest, ClearLocalDataLeavesNoRecordAndSavesNothingMore) {
    auto& data = DataCenter::Instance();
    data.UserData().AddCoinCount(40);
    data.ActivitySaveData().SetDailyTaskRewardCache(5, 130);
    Frames(2);  // written by the frame's save
    // Waits out the pending writes, so the file check proves that there is something on disk to
    // clear.
    SaveManager::Instance().Flush();
    const fs::path saves = dataDir_.Path() / "Saves";
    ASSERT_TRUE(fs::exists(saves / "UserData.bin"));

    // Sets up two kinds of unsaved data: coins changed only in memory, and a setting already
    // queued. Neither may recreate a file after the wipe.
    data.UserData().AddCoinCount(3);  // dirty, not handed over yet
    data.SettingData().SetMusicEnabled(false);
    data.SettingData().Save();  // queued for the writer
    Press("清除本地数据");
    EXPECT_TRUE(P().QuitRequested());

    // What the app does next on its way out saves nothing.
    data.GuideSaveData().CompleteMegaGuide();
    // Frames, a pause and the quit are each a chance to save, and the flush brings any write they
    // queued to disk before the folder is read.
    Frames(2);
    P().SendPause(true);
    P().SendPause(false);
    P().SendQuit();
    SaveManager::Instance().Flush();
    std::vector<std::string> left;
    // The folder itself may be gone, and iterating a missing directory would throw.
    if (fs::exists(saves)) {
        for (const auto& entry : fs::directory_iterator(saves)) left.push_back(entry.path().filename().string());
    }
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(left.empty()) << left.front();
}

}  // namespace
