#include "debugbox/ConsolePanel.h"
#include "debugbox/DebugBox.h"
#include "debugbox/LogCache.h"
#include "support/PlayerFixture.h"

using namespace Pryglass;

namespace {

class LogCacheTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Box::LogCache::Reset();
        DebugBoxToolKit::Reset();
    }
    void TearDown() override {
        Box::LogCache::Reset();
        DebugBoxToolKit::Reset();
        PlayerTest::TearDown();
    }
};

TEST_F(LogCacheTest, KeepsAtMostTheCacheSizeDroppingTenAtATime) {
    Box::LogCache::PushLog(4, "T", "ignored while off", std::nullopt);
    EXPECT_TRUE(Box::LogCache::LOGEntries().empty());
    Box::LogCache::SetIsEnable(true);
    Box::LogCache::SetMaxCacheSize(20);
    for (int i = 0; i < 21; ++i) Box::LogCache::PushLog(6, "T", std::to_string(i), std::nullopt);
    ASSERT_EQ(Box::LogCache::LOGEntries().size(), 11u);
    EXPECT_EQ(Box::LogCache::LOGEntries().front().message, "10");
    EXPECT_EQ(Box::LogCache::LOGEntries().front().level, Box::LogLevel::Error);
    EXPECT_THROW(Box::LogCache::PushLog(9, "T", "x", std::nullopt), std::out_of_range);
}

TEST_F(LogCacheTest, OpeningTheConsoleKeepsEngineLinesFromThenOn) {
    EXPECT_TRUE(DebugBox::OpenUIPanel<Box::ConsolePanel>());
    ASSERT_EQ(DebugBoxToolKit::Windows().size(), 1u);
    EXPECT_EQ(DebugBoxToolKit::Windows()[0]->Title(), "系统日志");
    EXPECT_TRUE(Box::LogCache::IsEnable());
    engine::Debug::LogWarning("seen");
    ASSERT_EQ(Box::LogCache::LOGEntries().size(), 1u);
    EXPECT_TRUE(Box::LogCache::LOGEntries()[0].debugLog);
    EXPECT_EQ(Box::LogCache::LOGEntries()[0].level, Box::LogLevel::Warning);
    EXPECT_FALSE(DebugBox::OpenUIPanel<Box::IUIDebugPanel>()) << "an abstract panel cannot open";
}

TEST_F(LogCacheTest, AlertsAreKept) {
    DebugBox::Alert("hello", MessageType::Warning);
    ASSERT_EQ(DebugBoxToolKit::Alerts().size(), 1u);
    EXPECT_EQ(DebugBoxToolKit::Alerts()[0].message, "hello");
    EXPECT_EQ(DebugBoxToolKit::Alerts()[0].type, MessageType::Warning);
}

}  // namespace
