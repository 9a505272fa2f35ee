#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/AppInfo.h"
#include "engine/core/File.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "support/PlayerFixture.h"

using platform::sdk::AnalyticsSdk;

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

}  // namespace
