/*
 * Checks that settings print without their credentials, that event parameters keep the kind of
 * their value, and that an analysis setting is valid only with both a Facebook app id and an
 * AppsFlyer key. The first two tests work on plain values; the later ones use the analytics
 * fixture because they depend on the log, the platform and the assets path.
 */
#include <gtest/gtest.h>

#include "analytics/AnalysisSetting.h"
#include "analytics/AnalyticsFixture.h"
#include "core/analysis/EventParameter.h"
#include "engine/core/AppInfo.h"

using namespace Corvelle::Analysis;

namespace {

TEST(AppsFlyerSettingTest, KeyIsMaskedInText) {
    // The first and last two characters stay readable and the middle turns into stars. A text of
    // four characters has no middle, so it is starred whole rather than shown whole.
    EXPECT_EQ(AppsFlyerSetting::Mask("Qm3TzpLx8RcvYd5NhfKw2E"), "Qm******************2E");
    EXPECT_EQ(AppsFlyerSetting::Mask("abcd"), "****");
    EXPECT_EQ(AppsFlyerSetting::Mask(""), "");
    AppsFlyerSetting s;
    s.DevKey = "Qm3TzpLx8RcvYd5NhfKw2E";
    EXPECT_EQ(s.ToString().find(s.DevKey), std::string::npos);
}

TEST(EventParameterTest, ValuesKeepTheirKind) {
    // Whole numbers are held as 64-bit integers, reals as double and a bool as text. An empty
    // string is still a value, while a null pointer gives none.
    EXPECT_EQ(std::get<std::int64_t>(*EventParameter("n", -5).GetValue()), -5);
    EXPECT_EQ(std::get<double>(*EventParameter("r", 0.5f).GetValue()), 0.5);
    EXPECT_EQ(std::get<std::string>(*EventParameter("b", true).GetValue()), "True");
    EXPECT_EQ(std::get<std::string>(*EventParameter("s", "").GetValue()), "");
    EXPECT_FALSE(EventParameter("none", static_cast<const char*>(nullptr)).GetValue().has_value());
    EXPECT_FALSE(EventParameter().GetValue().has_value());
}

}  // namespace

namespace {

class AnalysisSettingValidityTest : public qmtest::AnalyticsTest {};

TEST_F(AnalysisSettingValidityTest, TextsMaskCredentialsAndEntriesReadAsConfigured) {
    AnalysisSetting s;
    s.AppsFlyerSetting->DevKey = "Qm3TzpLx8RcvYd5NhfKw2E";
    s.PeriodicReportConfiguration = {{"level_up", TickType::FirstOpenTime, 24}};
    const auto text = s.ToString();
    EXPECT_EQ(text.find("Qm3TzpLx8RcvYd5NhfKw2E"), std::string::npos);
    EXPECT_EQ(text.find(platform::sdk::FacebookSdk::ClientToken()), std::string::npos);
    // Only the head of the token, c4, may show; the check above makes sure that the full token
    // does not.
    EXPECT_NE(text.find("Facebook AppId: 731904268155204,FacebookClientToken:c4"), std::string::npos) << text;
    EXPECT_NE(text.find("Key：level_up Util FirstOpenTime 24 hours."), std::string::npos) << text;
    EXPECT_EQ(AppsFlyerSetting{}.ToString(), "LogLevel: All, DevKey: 未配置, AppId: 未配置");
    s.FirebaseSetting->SetEnable(false);
    s.FacebookSetting->SetEnable(false);
    EXPECT_TRUE(s.FirebaseSetting->Enable() && s.FacebookSetting->Enable());
}

TEST_F(AnalysisSettingValidityTest, ValidityNeedsTheFacebookAppIdThenTheAttributionKey) {
    qmtest::LogCapture log;
    AnalysisSetting s;
    EXPECT_FALSE(s.IsValid());  // the shipped Facebook id, no attribution key
    EXPECT_TRUE(log.Contains("AppsFlyer SDK has invalidate settings."));
    s.AppsFlyerSetting->DevKey = "key";
    EXPECT_TRUE(s.IsValid());
    // The dev key that was enough a moment ago is not enough on iOS. The platform is global state,
    // so it is set back before the checks that follow.
    engine::AppInfo::SetPlatform(engine::RuntimePlatform::IOS);
    EXPECT_FALSE(s.AppsFlyerSetting->IsValid());
    engine::AppInfo::SetPlatform(engine::RuntimePlatform::Linux);

    log.Clear();
    qmtest::TempDir assets;
    // The dev key is still set, so the single complaint expected below can only be about the
    // Facebook id.
    engine::AppInfo::SetAssetsPath(assets.Str());  // no service keys: no Facebook id
    EXPECT_FALSE(s.IsValid());
    EXPECT_EQ(qmtest::LinesWith(log, "invalidate").size(), 1u);
    EXPECT_TRUE(log.Contains("Facebook SDK has invalidate appId."));
}

}  // namespace
