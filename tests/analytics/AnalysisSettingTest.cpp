#include <gtest/gtest.h>

#include "analytics/AnalysisSetting.h"
#include "core/analysis/EventParameter.h"

using namespace Corvelle::Analysis;

namespace {

TEST(AppsFlyerSettingTest, KeyIsMaskedInText) {
    EXPECT_EQ(AppsFlyerSetting::Mask("Qm3TzpLx8RcvYd5NhfKw2E"), "Qm******************2E");
    EXPECT_EQ(AppsFlyerSetting::Mask("abcd"), "****");
    EXPECT_EQ(AppsFlyerSetting::Mask(""), "");
    AppsFlyerSetting s;
    s.DevKey = "Qm3TzpLx8RcvYd5NhfKw2E";
    EXPECT_EQ(s.ToString().find(s.DevKey), std::string::npos);
}

TEST(EventParameterTest, ValuesKeepTheirKind) {
    EXPECT_EQ(std::get<std::int64_t>(*EventParameter("n", -5).GetValue()), -5);
    EXPECT_EQ(std::get<double>(*EventParameter("r", 0.5f).GetValue()), 0.5);
    EXPECT_EQ(std::get<std::string>(*EventParameter("b", true).GetValue()), "True");
    EXPECT_EQ(std::get<std::string>(*EventParameter("s", "").GetValue()), "");
    EXPECT_FALSE(EventParameter("none", static_cast<const char*>(nullptr)).GetValue().has_value());
    EXPECT_FALSE(EventParameter().GetValue().has_value());
}

}  // namespace
