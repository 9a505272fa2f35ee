#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/AppInfo.h"
#include "engine/core/File.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "support/PlayerFixture.h"

using platform::sdk::AnalyticsSdk;
namespace fs = std::filesystem;

namespace {

class AnalyticsSdkTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::AppInfo::SetPersistentDataPath(data_.Str());
        AnalyticsSdk::Reset();
    }
    void TearDown() override {
        AnalyticsSdk::Reset();
        engine::AppInfo::Reset();
        PlayerTest::TearDown();
    }
    std::string InstanceId() {
        auto task = AnalyticsSdk::GetAnalyticsInstanceIdAsync();
        for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Step();
        return task.Result();
    }
    static bool IsHex32(const std::string& id) { return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos; }
    std::filesystem::path File() const { return data_.Path() / "analytics" / "instance_id"; }
    static std::vector<std::string> Lines(const fs::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // A file of `bytes` filler lines, as a long session leaves one.
    static void Fill(const fs::path& path, std::uintmax_t bytes, char mark) {
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const std::string line = std::string(1023, mark) + "\n";
        for (std::uintmax_t n = 0; n < bytes; n += line.size()) out << line;
    }

    qmtest::TempDir data_;
};

// The stored id is outside input: only the form the SDK writes is taken back.
TEST_F(AnalyticsSdkTest, TheStoredInstanceIdIsKeptOnlyInItsOwnForm) {
    const std::string first = InstanceId();
    EXPECT_TRUE(IsHex32(first)) << first;
    EXPECT_EQ(InstanceId(), first) << "kept between calls";

    const struct {
        const char* name;
        std::string stored;
    } bad[] = {
        {"10 MB with control characters", std::string(10 << 20, '\x01')},
        {"upper case", "0123456789ABCDEF0123456789ABCDEF"},
        {"one digit short", std::string(31, 'a')},
        {"a line break after it", first + "\n"},
        {"empty", ""},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        engine::File::WriteAtomic(File(), c.stored);
        qmtest::LogCapture log;
        const std::string id = InstanceId();
        EXPECT_TRUE(IsHex32(id)) << id.substr(0, 40);
        EXPECT_EQ(engine::File::ReadAllText(File()), id) << "the new one is stored";
        EXPECT_TRUE(log.Contains("holds no instance id of 32 hexadecimal digits"));
    }
}

// Each record moves aside once it has reached the limit, one older file
// kept; the next line starts the current file again, which readers from
// outside find where they always did.
TEST_F(AnalyticsSdkTest, ARecordPastItsLimitMovesToItsOlderNameAndStartsAgain) {
    struct Case {
        const char* name;
        fs::path path;
        void (*write)(int n);
        const char* field;   // what names the line
        const char* prefix;  // of the names write(n) gives
    };
    const Case cases[] = {
        {"events", AnalyticsSdk::EventsPath(), [](int n) { AnalyticsSdk::LogEvent("e" + std::to_string(n), {{"n", std::int64_t{n}}}); },
         "name", "e"},
        {"user properties", AnalyticsSdk::UserPropertiesPath(),
         [](int n) { AnalyticsSdk::SetUserProperty("p" + std::to_string(n), "v"); }, "key", "p"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto named = [&](int n) { return c.prefix + std::to_string(n); };
        fs::path older = c.path;
        older += ".1";

        // Below the limit the file only grows.
        Fill(c.path, AnalyticsSdk::FileLimit - 4096, 'a');
        c.write(1);
        EXPECT_FALSE(fs::exists(older));
        EXPECT_EQ(nlohmann::json::parse(Lines(c.path).back())[c.field], named(1));

        // At the limit it becomes the older file, whole, and a new one begins.
        Fill(c.path, AnalyticsSdk::FileLimit, 'b');
        const auto full = fs::file_size(c.path);
        c.write(2);
        ASSERT_TRUE(fs::exists(older));
        EXPECT_EQ(fs::file_size(older), full);
        auto lines = Lines(c.path);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(nlohmann::json::parse(lines[0])[c.field], named(2));

        // The next time only one older file is kept: the newest full one.
        Fill(c.path, AnalyticsSdk::FileLimit, 'c');
        c.write(3);
        EXPECT_EQ(Lines(older).front()[0], 'c');
        EXPECT_FALSE(fs::exists(fs::path(older.string() + ".1")));
        EXPECT_EQ(Lines(c.path).size(), 1u);
    }
}

}  // namespace
