/*
 * Checks the errors and results that requests, groups and sessions hand on. Errors are made from a
 * code, from the plugin's JSON text or from a native object, and are then compared by code,
 * message and printed form. Failed session and group results are checked to carry their error and
 * a null ad.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "mediation/api/internal/RequestParameter.h"
#include "mediation/engine/results/AdErrorClient.h"
#include "mediation/engine/results/GroupResult.h"
#include "mediation/engine/results/SessionResult.h"
#include "mediation/engine/results/SimpleErrorClient.h"

using namespace Tarnwick::Core;

namespace {

TEST(ResultsTest, ErrorsMadeFromACodeCarryItsName) {
    EXPECT_EQ(SimpleErrorClient(MediationError::ByTimeout).ToString(), "40001:<ByTimeout>");
    EXPECT_EQ(ShowNotRewardedErrorClient(MediationError::ByCancelWithUser).ToString(), "40003:<ByCancelWithUser>");
    // A number outside the named codes has its digits as the message.
    EXPECT_EQ(SimpleErrorClient(static_cast<MediationError>(123)).GetMessage(), "123");
    EXPECT_EQ(SimpleErrorClient::DestroyedErrorClient()->ToString(), "-1:<destroyed>");
    EXPECT_EQ(SimpleErrorClient::AdClientCreateFailureErrorClient()->GetMessage(), "ad client create failure");
}

TEST(ResultsTest, AFailedSessionHoldsItsCodeAndRequestAndNoAd) {
    auto request = std::make_shared<Api::RequestParameter>(Tarnwick::Api::AdFormat::Reward, "scene", "27749");
    auto result = SessionResult::WithFailed(MediationError::ByEmptyAdConfig, request);
    EXPECT_FALSE(result.Success());
    ASSERT_TRUE(result.GetError());
    EXPECT_EQ(result.GetError()->GetCode(), 30003);
    EXPECT_EQ(result.GetError()->GetMessage(), "ByEmptyAdConfig");
    EXPECT_EQ(result.GetResult(), nullptr);
    // The result hands back the very request it was given, compared by pointer.
    EXPECT_EQ(result.ReqParam(), request);

    auto group = GroupResult::WithFailed(MediationError::ByEmptyGroup);
    EXPECT_FALSE(group.Ok());
    EXPECT_EQ(group.GetError()->GetCode(), 30002);
    EXPECT_EQ(group.GetResult(), nullptr);
}

TEST(ResultsTest, ThePluginsErrorIsReadFieldByField) {
    // The network code comes as the text 2 and is read as a number, and the key extra is passed
    // over. ToString leaves load_latency out.
    auto full = AdErrorClient::FromJson(
        R"({"code":3,"message":"no fill","mediated_network_code":"2","mediated_network_message":"timeout",)"
        R"("load_latency":"[]","extra":true})");
    EXPECT_EQ(full.GetCode(), 3);
    EXPECT_EQ(full.GetMessage(), "no fill");
    EXPECT_EQ(full.GetMediatedNetworkCode(), 2);
    EXPECT_EQ(full.GetMediatedNetworkMessage(), "timeout");
    EXPECT_EQ(full.GetLoadLatency(), "[]");
    EXPECT_EQ(full.ToString(), "code: 3, message: no fill, mediated_network_code: 2, mediated_network_message: timeout");

    // A missing code reads as 0, but a network code that is no number stays absent instead of
    // becoming 0, and prints as nothing.
    auto sparse = AdErrorClient::FromJson(R"({"message":"no fill","mediated_network_code":"n/a"})");
    EXPECT_EQ(sparse.GetCode(), 0);
    EXPECT_EQ(sparse.GetMediatedNetworkCode(), std::nullopt);
    EXPECT_EQ(sparse.ToString(), "code: 0, message: no fill, mediated_network_code: , mediated_network_message: ");
    EXPECT_ANY_THROW(AdErrorClient::FromJson("no fill"));
}

TEST(ResultsTest, AnErrorFromTheNativeSideIsARecordOrItsText) {
    using Tarnwick::Plugins2::Protocol::NativeObject;
    // An error that already is the full type keeps its network fields, while the simple one below
    // brings its code and message.
    auto copied = AdErrorClient::FromNative(NativeObject(AdErrorPtr(std::make_shared<AdErrorClient>(
        AdErrorClient::FromJson(R"({"code":5,"message":"m","mediated_network_message":"x","load_latency":"[]"})")))));
    EXPECT_EQ(copied.GetMediatedNetworkMessage(), "x");
    EXPECT_EQ(copied.GetLoadLatency(), "[]");
    auto simple = AdErrorClient::FromNative(NativeObject(AdErrorPtr(SimpleErrorClient::DestroyedErrorClient())));
    EXPECT_EQ(simple.GetCode(), -1);
    EXPECT_EQ(simple.GetMessage(), "destroyed");
    // A native string is parsed as JSON, so the 7 comes from its code key.
    EXPECT_EQ(AdErrorClient::FromNative(NativeObject(std::string(R"({"code":7})"))).GetCode(), 7);
    // An empty native object holds neither an error nor text to read, so it is refused.
    EXPECT_THROW(AdErrorClient::FromNative(NativeObject()), std::invalid_argument);
}

}  // namespace
