/*
 * Runs the configuration download against an HTTP server on the loopback address and checks the
 * returned data, the cache file, the retry state and the query that is sent. UseHost names the
 * server in an endpoint file, Download steps the engine until the task ends and turns its outcome
 * into text, and CacheText and Cached read the cache back, raw and parsed. The server has to exist
 * before UseHost is called, since its port is part of the address.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/PrivacyModule.h"
#include "engine/core/AppInfo.h"
#include "engine/core/File.h"
#include "engine/core/Utf8.h"
#include "engine/net/WebRequest.h"
#include "mediation/api/VesmerMediation.h"
#include "mediation/engine/config/MediationConfigManager.h"
#include "mediation/engine/config/MediationParameter.h"
#include "mediation/engine/core/Mediation.h"
#include "mediation/engine/prefs/AdPrefs.h"
#include "mediation/MediationFixture.h"
#include "support/LoopbackServer.h"

using qmtest::LoopbackServer;
using Tarnwick::Core::MediationConfigManager;
using Tarnwick::Core::Mediation;

namespace {

// The privacy package as far as the mediation asks it.
class PrivacyFake : public Plinthar::GameServices::AbstractPackage, public Corvelle::Analysis::IPrivacy {
public:
    std::string Id() const override { return "PrivacyModule"; }
    std::shared_ptr<Plinthar::GameServices::ILogger> Logger() override { return nullptr; }
    bool PrivacyIsRefused() const override { return refused; }
    void SetPrivacyIsRefused(bool value) override { refused = value; }
    float PrivacyAgreedVersion() const override { return 1; }
    float PrivacyVersion() const override { return 1; }
    Corvelle::Analysis::IPrivacyWeb* LoadPrivacyWeb() override { return nullptr; }
    Corvelle::Analysis::IPrivacyWeb* OpenPrivacyWeb(Corvelle::Analysis::PrivacyAgreementType) override { return nullptr; }
    void ReleasePrivacyWeb() override {}
    bool refused = false;

protected:
    void Init() override { SetStatus(Plinthar::GameServices::Status::Initialized); }
};

constexpr const char* kAppId = "4711802356";

// A complete answer with one placement. appId and adStyle go in unescaped and can be set to values
// that the download refuses. The JSON quotes around them belong to the text of the raw literals.
std::string Answer(const std::string& appId = kAppId, const std::string& adStyle = "3") {
    return R"({"status":"ok","errno":0,"data":{"app_id":")" + appId + R"(","controller":[{"app_placement_id":"27749","ad_style":")" +
           adStyle + R"(","ad":[{"platform_id":50002,"placement_id":"ca-x/1","extra_data":{"ecpm":1.5}}],"concurrent":1024,"timeout":30000}],"ip_country":"FR","extra_field":1}})";
}

class MediationConfigTest : public qmtest::MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        Mediation::Instance().SetAppId(kAppId);
    }

    void UseHost(const std::string& host) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a download reads it.
        std::ofstream(dataDir_.Path() / "ServiceEndpoints.json") << nlohmann::json{{"MediationConfigHost", host}}.dump();
    }
    // Runs one download to its end: its data, or the failure's message.
    std::string Download(std::optional<Tarnwick::Core::ResponseData>* data = nullptr) {
        auto task = MediationConfigManager::RefreshControllerFromServer();
        // At most 5000 rounds of a millisecond or more: Step moves the task on, and the sleep
        // leaves real time for the server to answer.
        for (int i = 0; i < 5000 && !task.IsCompleted(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_FALSE(MediationConfigManager::Refreshing());
        try {
            // A failed task throws from Result; the message becomes the return value, which the
            // tests match by its beginning.
            auto result = task.Result();
            if (data) *data = result;
            return "ok";
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    std::optional<Tarnwick::Core::ResponseData> Cached() {
        auto task = MediationConfigManager::GetCachedConfig();
        for (int i = 0; i < 5000 && !task.IsCompleted(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.Result();
    }
    std::string CacheText() const { return engine::File::ReadAllText(dataDir_.Path() / "_cache_m"); }
};

TEST_F(MediationConfigTest, AValidAnswerBecomesTheCacheAsItCameAndTheNextStartReadsIt) {
    const auto body = Answer();
    LoopbackServer server([&](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, body}; });
    UseHost(server.BaseUrl() + "/");
    std::optional<Tarnwick::Core::ResponseData> data;
    EXPECT_EQ(Download(&data), "ok");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->ip_country, "FR");
    // Equal byte for byte, extra_field included: the body is stored as received, not written anew
    // from the parsed data.
    EXPECT_EQ(CacheText(), body);
    EXPECT_FALSE(MediationConfigManager::ShouldRefresh()) << "a good download waits its interval";
    ASSERT_EQ(server.Requests().size(), 1u);
    // rfind with position 0 looks at the beginning alone, so this is a starts-with test and
    // further fields may follow. The single slash in front shows that the host's trailing one is
    // not doubled.
    EXPECT_EQ(server.Requests()[0].path.rfind("/Api/getConfigList?app_id=4711802356&with_ecpm=1&", 0), 0u);
    const auto cached = Cached();
    ASSERT_TRUE(cached);
    ASSERT_EQ(cached->controller.size(), 1u);
    EXPECT_EQ(cached->controller[0].app_placement_id, "27749");
}

TEST_F(MediationConfigTest, ABadAnswerFailsTheDownloadAndKeepsTheLastGoodCache) {
    struct Case {
        std::string body;
        int status;
        std::string failure;
    };
    const std::string good = Answer();
    // These two are the good answer less one field: first the whole data object, then the unit's
    // placement_id.
    auto noData = nlohmann::json::parse(good);
    noData.erase("data");
    auto noUnit = nlohmann::json::parse(good);
    noUnit["data"]["controller"][0]["ad"][0].erase("placement_id");
    // "1234" is not the app id set in SetUp. The good body with status 500 shows that valid
    // content does not outweigh the HTTP status. The last body is 10 bytes over the limit and
    // fails as a download, whereas the short HTML page gets as far as the parser.
    const std::vector<Case> cases{
        {R"({"status":"fail","errno":7})", 200, "Error happened!errno:7"},
        {"<html>busy</html>", 200, "Response parse failed!"},
        {"", 200, "Response content is null"},
        {Answer("1234"), 200, "Response data invalid!"},
        {Answer(kAppId, "4"), 200, "Response data invalid!"},
        {noData.dump(), 200, "Response data invalid!"},
        {noUnit.dump(), 200, "Response data invalid!"},
        {good, 500, "Download failed: HTTP 500"},
        {std::string(engine::WebRequest::MaxBodyBytes + 10, ' '), 200, "Download failed"},
    };
    std::string body;
    int status = 200;
    LoopbackServer server([&](const LoopbackServer::Request&) { return LoopbackServer::Reply{status, body}; });
    UseHost(server.BaseUrl());
    // Put there in advance, so that the comparison in the loop shows whether a failed download
    // touched it.
    std::ofstream(dataDir_.Path() / "_cache_m") << good;
    for (const auto& c : cases) {
        body = c.body;
        status = c.status;
        EXPECT_EQ(Download().rfind(c.failure, 0), 0u) << c.failure;
        EXPECT_EQ(CacheText(), good) << c.failure;
        EXPECT_TRUE(MediationConfigManager::ShouldRefresh()) << "a failure is retried";
    }
}

TEST_F(MediationConfigTest, ASlowServerTimesOut) {
    LoopbackServer server([&](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, Answer(), 1500}; });
    UseHost(server.BaseUrl());
    MediationConfigManager::SetTimeoutMs(200);
    EXPECT_EQ(Download().rfind("Download failed", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(dataDir_.Path() / "_cache_m"));
}

TEST_F(MediationConfigTest, TheQueryEncodesEveryValueAndLeavesTheIdsOutWhilePrivacyIsRefused) {
    // Both characters separate fields in a query. Sent unencoded, A&B=C would split into
    // ad_app_model=A and a further field B=C, and the list of names would no longer match.
    engine::AppInfo::SetDeviceModel("A&B=C");
    Tarnwick::Core::AdPrefs::SetUserPseudoId("pseudo-0001");  // known: nothing is looked up
    platform::android::AdPluginClasses::Reset();  // the plug-in reads the device anew
    auto privacy = Register<PrivacyFake>();
    // One package object serves both rounds, so the second shows that refusal is read anew for
    // each query.
    for (const bool refused : {false, true}) {
        privacy->refused = refused;
        const auto query = Tarnwick::Core::MediationParameter(kAppId, "en").ToGetParameters();
        std::vector<std::string> names;
        std::map<std::string, std::string> values;
        for (const auto& field : engine::Utf8::Split(query, '&')) {
            const auto eq = field.find('=');
            ASSERT_NE(eq, std::string::npos) << field;
            names.push_back(field.substr(0, eq));
            values[field.substr(0, eq)] = field.substr(eq + 1);
        }
        // The same names in the same order in both rounds: refusal empties values, it removes no
        // field.
        EXPECT_EQ(names, (std::vector<std::string>{"app_id", "with_ecpm", "ad_app_pkg", "ad_app_code", "sdk_version_name",
                                                   "sdk_version_code", "first_open_time", "ad_app_uid", "ad_app_brand",
                                                   "ad_app_model", "ad_app_os", "ad_app_os_i", "phone_width",
                                                   "phone_height", "ad_app_ver", "ad_app_cc", "ad_app_lang",
                                                   "ad_app_net_status", "lib_ad_id", "test_mode"}));
        EXPECT_EQ(values["ad_app_model"], "A%26B%3DC");
        EXPECT_EQ(values["test_mode"], "0");
        EXPECT_EQ(values["sdk_version_name"], "7.9.2");
        EXPECT_EQ(values["ad_app_uid"].empty(), refused) << refused;
        EXPECT_EQ(values["lib_ad_id"].empty(), refused) << refused;
    }
}

TEST_F(MediationConfigTest, NoHostOrAnUnsafeOneMeansNoConnection) {
    LoopbackServer server([&](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, Answer()}; });
    const auto port = server.BaseUrl().substr(server.BaseUrl().rfind(':'));
    // An empty entry means no file at all. The others are text that is not JSON, the name
    // localhost, an ftp address, and an address with a query. The three addresses carry the port
    // of the running server, so a connection made in spite of the refusal would show up in its
    // requests.
    for (const std::string& endpoints : {std::string(), std::string("not json"),
                                        nlohmann::json{{"MediationConfigHost", "http://localhost" + port}}.dump(),
                                        nlohmann::json{{"MediationConfigHost", "ftp://127.0.0.1" + port}}.dump(),
                                        nlohmann::json{{"MediationConfigHost", server.BaseUrl() + "/x?y"}}.dump()}) {
        std::filesystem::remove(dataDir_.Path() / "ServiceEndpoints.json");
        if (!endpoints.empty()) std::ofstream(dataDir_.Path() / "ServiceEndpoints.json") << endpoints;
        EXPECT_EQ(Download().rfind("No configuration host", 0), 0u) << endpoints;
        EXPECT_EQ(Mediation::Instance().GetRuntimeAdsConfigUrl(), "") << endpoints;
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(MediationConfigTest, TheStartUpAsksNothingBeforeConsentAndTheLogMasksTheIds) {
    LoopbackServer server([&](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, Answer()}; });
    UseHost(server.BaseUrl());
    UseResources();
    platform::sdk::ConsentScript script;
    // With this script the consent update gives no answer, so the start-up stays waiting at that
    // point.
    script.UpdateSilent = true;
    platform::sdk::ConsentInformation::SetScript(script);
    Tarnwick::Api::VesmerMediation::InitializeAsync({});
    Mediation::Instance().SetDebugMode(true);
    Settle(30);
    EXPECT_TRUE(server.Requests().empty()) << "consent has not answered";
    // Consent comes: the download goes, its ids masked in the log.
    platform::sdk::ConsentInformation::SetScript({});
    Restart();
    UseResources();
    Tarnwick::Api::VesmerMediation::InitializeAsync({});
    Mediation::Instance().SetDebugMode(true);
    // The request travels in real time, so the loop sleeps between steps and stops once one has
    // arrived.
    for (int i = 0; i < 3000 && server.Requests().empty(); ++i) {
        Settle(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server.Requests().size(), 1u);
    const auto path = server.Requests()[0].path;
    // The text ad_app_uid= is 11 characters long. If it begins at position 40 and the next & is at
    // 59, the value starts at 51 and has 59 - 40 - 11 = 8 characters.
    const auto uid = path.substr(path.find("ad_app_uid=") + 11, path.find('&', path.find("ad_app_uid=")) - path.find("ad_app_uid=") - 11);
    // An empty id would be found in any text, and a very short one by chance, so the log check
    // below needs some length.
    ASSERT_GE(uid.size(), 4u);
    EXPECT_FALSE(LogHas(uid)) << "the device id never in the clear";
    // Shows that the line for the address was logged, so the id's absence is not down to an empty
    // log.
    EXPECT_TRUE(LogHas("开始刷新Mediation本地配置-MediationURL"));
}

}  // namespace
