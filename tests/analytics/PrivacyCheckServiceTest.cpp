/*
 * Checks how the newest version of the privacy terms is read from a web page, stored, and weighed
 * against the configured version and the one the user agreed to. A page test serves a reply from a
 * loopback server, points the endpoints file at it, stores an earlier answer, starts a privacy
 * module and steps frames until an lib_ppeula_ event reports the outcome. Endpoints and stored
 * answer must both be in place before the module starts. NextCase then clears what one row would
 * leave to the next.
 */
#include <chrono>
#include <clocale>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "analytics/AnalyticsFixture.h"
#include "analytics/PrivacyCheckService.h"
#include "analytics/PrivacyModule.h"
#include "core/corvelle/Cv.h"
#include "engine/core/AppInfo.h"
#include "engine/core/File.h"
#include "support/LoopbackServer.h"

namespace {

using namespace Corvelle::Analysis;
using Plinthar::GameServices::Status;
using qmtest::LoopbackServer;
namespace fs = std::filesystem;

std::string Page(const std::string& meta) { return "<html><head>" + meta + "</head><body>terms</body></html>"; }
// Two spaces and a line break stand between the attributes, so the pages built here also prove
// that the search accepts any run of white space there.
std::string Description(const std::string& content) {
    return Page("<meta  property=\"og:description\"\n content=\"" + content + "\" />");
}

class PrivacyCheckServiceTest : public qmtest::AnalyticsTest {
protected:
    // settings_ exists only after the base SetUp, and the changes must come before StartModule.
    // The configured version 1.1 is the baseline that the tables below are worked out from.
    void SetUp() override {
        AnalyticsTest::SetUp();
        settings_->PrivacySetting->PrivacyVersion = 1.1f;
        settings_->PrivacySetting->PrivacyPolicyUrl = "https://www.quillmarsh.com/privacy.html";
        analysis_ = StartModule();
    }
    void WriteEndpoints(const std::string& host) {
        // Only the host comes from this file. The path still comes from the policy address in the
        // settings, with -version added, so the server is asked for /privacy.html-version.
        engine::File::WriteAllText(fs::path(engine::AppInfo::PersistentDataPath()) / "ServiceEndpoints.json",
                                   "{\"PrivacyVersionHost\": \"" + host + "\"}");
    }
    // A stored answer, then a privacy start that checks the page.
    std::unique_ptr<PrivacyModule> Start(float agreed, std::int64_t lastChecked = 0) {
        // The record goes into the archive before InitAPI, which reads from it whether a check is
        // due. A lastChecked of 0 means there was no earlier check, so one is due if a host is
        // known.
        auto archive = PrivacyModule::Archive();
        PrivacyProcessInfo record(agreed, true);
        record.lastCheckedTimestamp = lastChecked;
        archive->SetValue(record);
        auto privacy = std::make_unique<PrivacyModule>();
        privacy->InitAPI();
        return privacy;
    }
    // Frames, with real time for the transfer, until `done`.
    template <typename F>
    void RunUntil(F done) {
        // Gives up after 3000 rounds, six seconds or more, without a failure of its own. The
        // checks after the call have to notice that the outcome never came.
        for (int i = 0; i < 3000 && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::vector<platform::sdk::AnalyticsCall> Sent(const std::string& prefix) const {
        std::vector<platform::sdk::AnalyticsCall> out;
        for (const auto& e : FirebaseEvents()) {
            // True only when the name starts with the prefix, as rfind is told to look at position
            // 0 alone.
            if (e.name.rfind(prefix, 0) == 0) out.push_back(e);
        }
        return out;
    }
    // A later process; `keep` keeps the stored answer.
    void NextCase(bool keep = false) {
        // Saves must end first, or a late one could write the file again after it is removed. Then
        // the cached archive and the recorded calls are dropped, so the next read comes from disk
        // and Sent counts only new events.
        Settle();
        Plinthar::Archive::ArchiveCache::Reset();
        PrivacyModule::ResetArchive();
        platform::sdk::AnalyticsSdk::Reset();
        if (!keep) fs::remove(fs::path(engine::AppInfo::PersistentDataPath()) / "ObjectFiles" / "lib_privacy_manifest.json");
    }

    std::shared_ptr<AnalysisModule> analysis_;
};

TEST_F(PrivacyCheckServiceTest, ThePagesDescriptionGivesTheNewestVersion) {
    // latest is the version on the page, agreedAfter is the user's agreement once the check is
    // done, and privacyVersion is the version in force, the higher of the page's and the
    // configured one.
    struct Case {
        const char* name;
        std::string page;
        float agreedBefore;
        float latest;
        float agreedAfter;
        float privacyVersion;
    };
    // From version1.2#2024-05-01 the leading word and everything from the # on are cut, which
    // leaves 1.2. An agreement to 2.0 lies above both 1.1 and 1.2 and comes down to 1.2. The last
    // page gives 1.0, below the configured 1.1, so 1.1 stays in force.
    const Case cases[] = {
        {"a newer page asks again", Description("version1.2#2024-05-01"), 1.1f, 1.2f, 1.1f, 1.2f},
        {"an agreement above both comes down", Description("version1.2#2024-05-01"), 2.0f, 1.2f, 1.2f, 1.2f},
        {"a bare number", Description("1.3"), 1.1f, 1.3f, 1.1f, 1.3f},
        {"an older page keeps the setting", Description(" +1.0e0 "), 1.1f, 1.0f, 1.1f, 1.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qmtest::LogCapture log;
        LoopbackServer server([&](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, c.page}; });
        WriteEndpoints(server.BaseUrl());
        // Taken before the start, so the stored time of the check cannot be earlier than this.
        const auto before = Corvelle::Core::TimeUtil::TimeMilliseconds();
        auto privacy = Start(c.agreedBefore);
        EXPECT_EQ(privacy->CheckService().CurrentStatus(), Status::Initialized);  // before the page has come
        // The event is the sign that the check has ended; the record and the versions are read
        // only after it.
        RunUntil([&] { return !Sent("lib_ppeula_").empty(); });

        auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "GET");
        EXPECT_EQ(requests[0].path, "/privacy.html-version");
        auto sent = Sent("lib_ppeula_");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name, "lib_ppeula_requessuccess");
        ASSERT_FALSE(sent[0].parameters.empty());
        EXPECT_EQ(sent[0].parameters[0].key, "version");
        // The parameter is a float widened to double, so it is compared with the same widening.
        // The literal 1.2 as a double would not be equal.
        EXPECT_EQ(std::get<double>(sent[0].parameters[0].value), static_cast<double>(c.latest));
        const auto& record = *PrivacyModule::Archive()->MemoryValue();
        EXPECT_EQ(record.latestPrivacyVersion, c.latest);
        EXPECT_EQ(privacy->PrivacyAgreedVersion(), c.agreedAfter);
        EXPECT_EQ(privacy->PrivacyVersion(), c.privacyVersion);
        EXPECT_GE(record.lastCheckedTimestamp, before);
        // The line is written at Debug level, so it is demanded only when the logger has that
        // level on.
        EXPECT_TRUE(log.Contains("开始拉取隐私协议版本:" + server.BaseUrl() + "/privacy.html-version") ||
                    !Plinthar::GameServices::HasAny(privacy->Logger()->LogLevel(),
                                                    Plinthar::GameServices::LogLevel::Debug));
        // Memory is dropped and the file kept, so the next read shows what was really saved. The
        // second NextCase then removes the file for the next row.
        NextCase(true);
        // Saved: the next process reads the same.
        EXPECT_EQ(PrivacyModule::Archive()->MemoryValue()->latestPrivacyVersion, c.latest);
        NextCase();
    }
}

TEST_F(PrivacyCheckServiceTest, AnUnreadablePageIsReportedAndNothingIsStored) {
    struct Case {
        const char* name;
        LoopbackServer::Reply reply;
        std::string log;
    };
    // The first three rows are not matched at all: quotes, attribute order and letter case must be
    // exactly as expected. The next four are matched but hold no finite float; 1e39 is above the
    // float limit of about 3.4e38. The last fails on its HTTP status.
    const Case cases[] = {
        {"single quotes", {200, Page("<meta property='og:description' content='version1.2'>")},
         "更新隐私协议版本出错:未能成功匹配description属性"},
        {"another order", {200, Page("<meta content=\"version1.2\" property=\"og:description\">")},
         "更新隐私协议版本出错:未能成功匹配description属性"},
        {"another case", {200, Page("<META property=\"og:description\" content=\"version1.2\">")},
         "更新隐私协议版本出错:未能成功匹配description属性"},
        {"a letter left", {200, Description("v1.2")}, "更新隐私协议版本出错:转化版本号出错：v1.2"},
        {"not a number", {200, Description("NaN")}, "更新隐私协议版本出错:转化版本号出错：NaN"},
        {"infinite", {200, Description("versionInfinity#2024")}, "更新隐私协议版本出错:转化版本号出错：Infinity#2024"},
        {"too large", {200, Description("1e39")}, "更新隐私协议版本出错:转化版本号出错：1e39"},
        {"a server error", {500, "down"}, "更新隐私协议版本出错:网络请求失败:ProtocolError,HTTP 500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qmtest::LogCapture log;
        LoopbackServer server([&](const LoopbackServer::Request&) { return c.reply; });
        WriteEndpoints(server.BaseUrl());
        auto privacy = Start(1.1f);
        RunUntil([&] { return !Sent("lib_ppeula_").empty(); });
        auto sent = Sent("lib_ppeula_");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name, "lib_ppeula_requestfail");
        EXPECT_TRUE(log.Contains(c.log));
        // Zero is the value of a record that never got a version from a page, so a failed check
        // must leave it there.
        EXPECT_EQ(PrivacyModule::Archive()->MemoryValue()->latestPrivacyVersion, 0.0f);
        EXPECT_EQ(privacy->PrivacyAgreedVersion(), 1.1f);
        EXPECT_EQ(privacy->PrivacyVersion(), 1.1f);
        // Nothing saved: the check's start stays in memory only.
        EXPECT_GT(PrivacyModule::Archive()->MemoryValue()->lastCheckedTimestamp, 0);
        // Value() gives the saved record and MemoryValue() the working one. The saved time must
        // still be 0, so the next process finds a check due again. ASSERT guards the dereference
        // that follows.
        ASSERT_TRUE(PrivacyModule::Archive()->Value().has_value());
        EXPECT_EQ(PrivacyModule::Archive()->Value()->lastCheckedTimestamp, 0);
        NextCase();
    }
}

TEST_F(PrivacyCheckServiceTest, AClosedPortIsAConnectionError) {
    std::string url;
    {
        // The server lives only to the end of this block. Its address is kept, and by the time of
        // the request nothing listens there.
        LoopbackServer gone([](const LoopbackServer::Request&) { return LoopbackServer::Reply{}; });
        url = gone.BaseUrl();
    }
    qmtest::LogCapture log;
    WriteEndpoints(url);
    auto privacy = Start(1.1f);
    RunUntil([&] { return !Sent("lib_ppeula_").empty(); });
    ASSERT_EQ(Sent("lib_ppeula_requestfail").size(), 1u);
    // The text after the comma is left open, since the wording of a connection error depends on
    // the system.
    EXPECT_TRUE(log.Contains("更新隐私协议版本出错:网络请求失败:ConnectionError,"));
}

TEST_F(PrivacyCheckServiceTest, NoCheckIsDueWithinADayOrWithoutAHost) {
    struct Case {
        const char* name;
        bool endpoints;
        std::int64_t agoMs;
    };
    // 23 hours are 82,800,000 ms, still short of the 86,400,000 of a day. An agoMs of 0 stands for
    // no earlier check, so in the second row only the missing host can stop it.
    const Case cases[] = {
        {"checked 23 hours ago", true, 23LL * 3'600'000},
        {"no endpoints file", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qmtest::LogCapture log;
        LoopbackServer server([](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, ""}; });
        const auto endpoints = fs::path(engine::AppInfo::PersistentDataPath()) / "ServiceEndpoints.json";
        // NextCase does not remove this file, so the one written for the first row would otherwise
        // give the second row a host.
        fs::remove(endpoints);
        if (c.endpoints) WriteEndpoints(server.BaseUrl());
        const auto last = c.agoMs ? Corvelle::Core::TimeUtil::TimeMilliseconds() - c.agoMs : 0;
        auto privacy = Start(1.1f, last);
        EXPECT_FALSE(privacy->CheckService().Enable());
        EXPECT_TRUE(log.Contains("上次拉取时间戳:" + std::to_string(last)));
        EXPECT_TRUE(log.Contains(",Enable:False"));
        Frames(20);
        // An empty request list proves something only if a stray request had time to arrive, hence
        // the real pause with frames on both sides of it.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Frames(5);
        EXPECT_TRUE(server.Requests().empty());
        // The check stays idle while the privacy module itself is ready: a check that is not due
        // does not hold the module back.
        EXPECT_EQ(privacy->CheckService().CurrentStatus(), Status::Idle);
        EXPECT_EQ(privacy->CurrentStatus(), Status::Initialized);
        EXPECT_TRUE(Sent("lib_ppeula_").empty());
        NextCase();
    }
}

TEST_F(PrivacyCheckServiceTest, TheVersionIsReadTheSameInEveryLocale) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // An empty value means the text must be refused. White space around the number, a sign, an
    // exponent and a missing digit group on one side of the point are accepted. Refused are a
    // decimal comma, hexadecimal, an exponent without digits, and values that are not finite as a
    // float.
    const Case cases[] = {
        {"1.2", 1.2f},       {" \t1.2\n", 1.2f}, {"+1.5e0", 1.5f}, {"-0.5", -0.5f}, {".5", 0.5f},
        {"2.", 2.0f},        {"1E1", 10.0f},     {"1,2", {}},      {"", {}},        {"1.2.3", {}},
        {"NaN", {}},         {"Infinity", {}},   {"-Infinity", {}}, {"1e39", {}},    {"0x1p3", {}},
        {"1e", {}},          {"v1.2", {}},
    };
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the text that the pointer
    // refers to.
    std::string saved = previous ? previous : "C";
    // A null result means the locale is not installed and nothing changed; the table then runs in
    // the current locale, and the note at the end says so.
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Under the German locale a parser that follows it would take 1,2 as a number and stop at
        // the point in 1.2, so both rows would fail.
        EXPECT_EQ(PrivacyCheckService::ParseVersion(c.text), c.value);
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!german) GTEST_LOG_(INFO) << "no German locale here: read in the C locale only";
}

}  // namespace
