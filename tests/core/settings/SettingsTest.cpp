/*
 * Checks the settings store, the text forms of settings, and the parsing of startup arguments into
 * key and value pairs. The store holds one object per settings type: loading a type creates a
 * default object if none is registered, and registering one replaces it.
 */
#include "support/runtime/RuntimeFixture.h"
#include "core/settings/AppConfig.h"
#include "core/settings/GameServiceSettings.h"
#include "core/settings/PackageModuleSettings.h"
#include "core/settings/SettingStore.h"

using namespace Plinthar::GameServices;

namespace {

class SettingsTest : public qmtest::RuntimeTest {};

// Each class passes itself to its base, which lets the store tell the types apart.
class SampleSettings : public PackageModuleSettings<SampleSettings> {};
class PlainSettings : public PackageModuleSettings2<PlainSettings> {};

TEST_F(SettingsTest, UnregisteredTypeResolvesToOneDefaultObject) {
    auto first = SampleSettings::LoadSettings();
    EXPECT_TRUE(first->AutoInit());
    EXPECT_TRUE(first->Enable());
    EXPECT_EQ(first->LogLevel(), LogLevel::All);
    EXPECT_FALSE(first->Debug());
    // The same pointer, so a change made through one caller is seen by the others.
    EXPECT_EQ(SampleSettings::LoadSettings(), first);
    auto plain = PlainSettings::LoadSettings();
    EXPECT_EQ(PlainSettings::LoadSettings(), plain);
    // Loading alone stored both defaults; nothing was registered here.
    EXPECT_EQ(SettingStore::GetAllSettings().size(), 2u);
}

TEST_F(SettingsTest, RegisteringReplacesAndLogsNullIsIgnored) {
    qmtest::LogCapture log;
    auto mine = std::make_shared<SampleSettings>();
    mine->SetEnable(false);
    SettingStore::RegisterSettings(mine);
    // A null pointer neither replaces the registered object nor logs, so one line remains.
    SettingStore::RegisterSettings(std::shared_ptr<SampleSettings>());
    EXPECT_EQ(SampleSettings::LoadSettings(), mine);
    EXPECT_EQ(qmtest::LinesWith(log, "注册Settings配置"),
              std::vector<std::string>{"[Game-Services] 注册Settings配置：SampleSettings"});
}

TEST_F(SettingsTest, TextForms) {
    SampleSettings s;
    EXPECT_EQ(s.ToString(), "AutoInit: True\n Enable: True\nLogLevel: All\n Debug: False");
    GameServiceSettings g;
    // 30 is 2 + 4 + 8 + 16, the four flags named in the text.
    g.LogLevel = static_cast<LogLevel>(30);
    EXPECT_EQ(g.ToString(), "LogLevel: Info, Warn, Error, Fatal");
}

TEST(AppConfigTest, ArgumentLines) {
    struct Case {
        const char* line;
        std::map<std::string, std::string> expected;
    };
    // A word with a dash is a key and the next word its value. Words without a key are dropped,
    // the last of repeated keys wins, and a key at the end gets an empty value. In "-a -b c", "-b"
    // is used up as a value, so "c" is left without a key.
    const Case cases[] = {
        {"", {}},
        {"-mode d -x 1", {{"mode", "d"}, {"x", "1"}}},
        {"stray -mode d -mode s", {{"mode", "s"}}},
        {"-mode", {{"mode", ""}}},
        {"-a -b c", {{"a", "-b"}}},  // the word after a key is its value, even with a dash
    };
    for (const auto& c : cases) EXPECT_EQ(AppConfig(c.line).ConfigData(), c.expected) << c.line;
}

TEST(AppConfigTest, BooleanPatterns) {
    // Upper and lower case are both accepted in these forms.
    for (auto v : {"1", "true", "T", "Yes", "y", "ON"}) EXPECT_TRUE(AppConfig::IsTrue(v)) << v;
    for (auto v : {"0", "False", "f", "no", "N", "off", ""}) EXPECT_TRUE(AppConfig::IsFalse(v)) << v;
    EXPECT_FALSE(AppConfig::IsTrue("2"));
    // The whole text has to match: "nope" begins with "no" but is not false.
    EXPECT_FALSE(AppConfig::IsFalse("nope"));
}

}  // namespace
