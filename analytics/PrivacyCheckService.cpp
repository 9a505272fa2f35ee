/*
 * Fetches a companion page of the privacy policy, reads a version number from its description tag
 * and records it. The constructor builds the address, and Enable decides from that address, the
 * stored record and the time of the last check whether a fetch is due. OnInitializing relies on
 * Enable having held, because it uses the record directly; it stamps the check and starts
 * StartCheck as a coroutine. The page text then runs through FindDescription and ParseVersion and
 * ends in OnFetchSuccess or OnFetchError, unless the service was destroyed during the wait.
 */
#include "analytics/PrivacyCheckService.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "core/corvelle/Cv.h"
#include "core/runtime/GameContext.h"
#include "core/threading/FrameContext.h"
#include "engine/core/AppInfo.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Format.h"
#include "engine/net/WebRequest.h"
#include "engine/tasks/Waits.h"

namespace Corvelle::Analysis {

using Plinthar::GameServices::LogLevel;
using Plinthar::GameServices::Status;

namespace {

std::int64_t Now() { return Core::TimeUtil::TimeMilliseconds(); }

// "scheme://authority" of http or https, without a trailing slash.
std::optional<std::string> ReadHost() {
    auto path = std::filesystem::path(engine::AppInfo::PersistentDataPath()) / "ServiceEndpoints.json";
    std::error_code ec;
    // The error_code overload does not throw; a failed lookup reads as a missing file, which means
    // no host and no fetch.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    try {
        auto json = engine::ReadJsonFile(path);
        auto it = json.find("PrivacyVersionHost");
        if (it == json.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    } catch (const std::exception& e) {
        Core::Cv::Log(std::string(e.what()) + "; read as no endpoints", LogLevel::Error);
        return std::nullopt;
    }
}

void Send(const std::string& name, const std::vector<EventParameter>& parameters = {}) {
    auto* analysis = Plinthar::GameServices::GameContext::Resolve<IAnalysis>();
    AnalysisExtension::SendEvent(analysis, name, parameters);
}

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Only the part of the policy address after its authority is kept: "/terms/a" there gives the host
// followed by "/terms/a-version".
std::string PrivacyCheckService::MakeVersionUrl(const std::string& host, const std::string& policyUrl) {
    std::string base = host;
    while (!base.empty() && base.back() == '/') base.pop_back();
    const bool web = base.rfind("http://", 0) == 0 || base.rfind("https://", 0) == 0;
    // Without "://" the unsigned sum wraps around to 2. That does no harm, because the web test in
    // the next condition rejects such a host before the offset is used.
    const auto authority = base.find("://") + 3;
    if (!web || base.size() <= authority || base.find_first_of("/?#", authority) != std::string::npos) return {};
    std::string path = "/";
    auto scheme = policyUrl.find("://");
    if (scheme != std::string::npos) {
        // The search starts behind "://" so that its own slashes are not taken for the path. An
        // address with no path counts as "/" and ends in "/-version".
        auto slash = policyUrl.find('/', scheme + 3);
        path = slash == std::string::npos ? "/" : policyUrl.substr(slash);
    } else if (!policyUrl.empty()) {
        path = policyUrl.front() == '/' ? policyUrl : "/" + policyUrl;
    }
    return base + path + "-version";
}

PrivacyCheckService::PrivacyCheckService(PrivacyModule* module,
                                         std::shared_ptr<Plinthar::Archive::IJsonArchive<PrivacyProcessInfo>> storage)
    : PackageService(module), storage_(std::move(storage)) {
    if (auto host = ReadHost()) versionUrl_ = MakeVersionUrl(*host, module->Setting().PrivacyPolicyUrl);
    const auto* record = storage_ ? storage_->MemoryValue() : nullptr;
    // Enable reads versionUrl_, so this has to come after the address is built.
    Log(engine::Format("上次拉取时间戳:{0},当前时间戳:{1},Enable:{2}", record ? record->lastCheckedTimestamp : 0, Now(),
                       Enable()),
        LogLevel::Info);
}

// The coroutine holds its own reference to the flag, so it can still read false once the service
// is gone.
PrivacyCheckService::~PrivacyCheckService() { *alive_ = false; }

bool PrivacyCheckService::Enable() const {
    // No page to read: the shipped game asks nobody.
    if (versionUrl_.empty() || !storage_ || !storage_->MemoryValue()) return false;
    // A check is due at exactly the interval, and at once for a record still at timestamp 0. If
    // the clock is set back the difference turns negative, and no check runs until it catches up.
    return Now() - storage_->MemoryValue()->lastCheckedTimestamp >= CheckInterval;
}

void PrivacyCheckService::OnInitializing(PrivacyModule* module) {
    Log("开始拉取隐私协议版本:" + versionUrl_, LogLevel::Debug);
    // Stamped before the request, so a failed fetch also holds off the next try while this record
    // is in use.
    storage_->MemoryValue()->CheckStart();
    const float settingsVersion = module->Setting().PrivacyVersion;
    Plinthar::GameServices::FrameContext::Instance().StartCoroutine(
        [this, settingsVersion](engine::CancellationToken) { return StartCheck(settingsVersion); });
    // Initialized does not mean the version is known: the status is set without waiting for the
    // coroutine to finish.
    SetStatus(Status::Initialized);
}

engine::Task<> PrivacyCheckService::StartCheck(float settingsVersion) {
    // Copied into the coroutine frame before the first wait, because alive_ itself dies with the
    // service.
    auto alive = alive_;
    auto request = engine::WebRequest::GetAsync(versionUrl_);
    while (!request.IsCompleted()) co_await engine::NextFrame();
    // Must come before any use of a member after the wait, as this may be dangling by then.
    if (!*alive) co_return;
    const auto response = request.Result();
    if (response.Result != engine::WebResult::Success) {
        OnFetchError(engine::Format("网络请求失败:{0},{1}", std::string(engine::ToString(response.Result)),
                                    response.Error));
        co_return;
    }
    auto description = FindDescription(response.Text);
    if (!description) {
        OnFetchError("未能成功匹配description属性");
        co_return;
    }
    const std::string text = *description;
    // Content "version1.2#x" arrives here as "1.2#x" and is cut to "1.2". Without '#', find gives
    // npos and substr keeps the whole text.
    auto version = ParseVersion(text.substr(0, text.find('#')));
    if (!version) {
        OnFetchError("转化版本号出错：" + text);
        co_return;
    }
    OnFetchSuccess(*version, settingsVersion);
}

// The match is case-sensitive and expects property before content, both in double quotes; only the
// first matching tag is used.
std::optional<std::string> PrivacyCheckService::FindDescription(const std::string& page) {
    UErrorCode status = U_ZERO_ERROR;
    static const icu::UnicodeString pattern =
        icu::UnicodeString::fromUTF8(R"re(<meta\s+property="og:description"\s+content="([^"]*)")re");
    icu::RegexMatcher matcher(pattern, 0, status);
    if (U_FAILURE(status)) return std::nullopt;
    const auto input = icu::UnicodeString::fromUTF8(page);
    // The matcher refers to input instead of copying it, so input must live until the group has
    // been read.
    matcher.reset(input);
    if (!matcher.find(status) || U_FAILURE(status)) return std::nullopt;
    auto group = matcher.group(1, status);
    if (U_FAILURE(status)) return std::nullopt;
    std::string text;
    group.toUTF8String(text);
    // Each search starts again from the front, so a "version" formed by an erasure goes too:
    // "verversionsion" becomes "version", then empty.
    for (auto at = text.find("version"); at != std::string::npos; at = text.find("version")) text.erase(at, 7);
    return text;
}

std::optional<float> PrivacyCheckService::ParseVersion(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsWhite(text[b])) ++b;
    while (e > b && IsWhite(text[e - 1])) --e;
    std::string number = text.substr(b, e - b);
    bool negative = false;
    std::size_t i = 0;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
    const std::size_t start = i;
    // Counts digits on both sides of the point, so "5." and ".5" pass while "." alone is refused.
    std::size_t digits = 0;
    while (i < number.size() && IsDigit(number[i])) ++i, ++digits;
    if (i < number.size() && number[i] == '.') {
        ++i;
        while (i < number.size() && IsDigit(number[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < number.size() && (number[j] == '+' || number[j] == '-')) ++j;
        const std::size_t expStart = j;
        while (j < number.size() && IsDigit(number[j])) ++j;
        // An exponent mark needs at least one digit: "1e" and "1e+" give nothing.
        if (j == expStart) return std::nullopt;
        i = j;
    }
    if (i != number.size()) return std::nullopt;
    // from_chars reads the same grammar in every locale, but takes no '+'.
    std::string body = number.substr(start);
    // body cannot be empty, since at least one digit was counted. ".5" becomes "0.5".
    if (body.front() == '.') body.insert(body.begin(), '0');
    float value = 0.0f;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    // A number beyond the float range, such as "1e99", sets ec and gives nothing.
    if (ec != std::errc() || end != body.data() + body.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

void PrivacyCheckService::OnFetchSuccess(float latestVersion, float settingVersion) {
    // The record is updated before Save, so that the new version is part of what gets written.
    storage_->MemoryValue()->CheckCompleted(latestVersion, settingVersion);
    storage_->Save().Forget();
    Log(engine::Format("获取最新隐私协议版本成功!：{0}", latestVersion), LogLevel::Debug);
    // Widening keeps the float's exact value, so 1.1 is sent as about 1.10000002.
    Send("lib_ppeula_requessuccess", {EventParameter("version", static_cast<double>(latestVersion))});
}

// Leaves the recorded versions untouched, so the last version read successfully still counts.
void PrivacyCheckService::OnFetchError(const std::string& error) {
    Log("更新隐私协议版本出错:" + error, LogLevel::Warn);
    Send("lib_ppeula_requestfail");
}

}  // namespace Corvelle::Analysis
