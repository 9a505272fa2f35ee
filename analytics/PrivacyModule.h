#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalysisSetting.h"
#include "archive/ObjectArchiveKinds.h"
#include "core/analysis/IAnalysis.h"
#include "core/runtime/PackageModule.h"
#include "engine/core/Record.h"

namespace Corvelle::Analysis {

// The stored answer to the privacy terms ("lib_privacy_manifest").
struct PrivacyProcessInfo {
    float proceedPrivacyVersion = 0.0f;
    float latestPrivacyVersion = 0.0f;
    bool privacyIsAgreed = true;
    std::int64_t lastCheckedTimestamp = 0;
    QM_FIELDS(PrivacyProcessInfo, proceedPrivacyVersion, latestPrivacyVersion, privacyIsAgreed, lastCheckedTimestamp)

    PrivacyProcessInfo() = default;
    PrivacyProcessInfo(float agreedVersion, bool agreed) : proceedPrivacyVersion(agreedVersion), privacyIsAgreed(agreed) {}

    float ProceedPrivacyVersion() const { return proceedPrivacyVersion; }
    float LatestPrivacyVersion() const { return latestPrivacyVersion; }
    bool PrivacyIsAgreed() const { return privacyIsAgreed; }
    std::int64_t LastCheckedTimestamp() const { return lastCheckedTimestamp; }

    // A page check starts now.
    void CheckStart();
    // A page check read `latestVersion`: an agreed version above both it and
    // the setting's comes down to the greater of the two, never up.
    void CheckCompleted(float latestVersion, float settingVersion);
    void ProceedPrivacy(bool agree, float version);
};

enum class PrivacyAgreementType { TermsOfService = 0, PrivacyPolicy = 1 };

// The three answers of the terms panel.
class IPrivacyWeb {
public:
    using Handler = std::function<void(const void* sender)>;
    using Handle = std::uint64_t;
    virtual ~IPrivacyWeb() = default;
    virtual Handle AddOnCloseEvent(Handler handler) = 0;
    virtual void RemoveOnCloseEvent(Handle handle) = 0;
    virtual Handle AddOnAgreeEvent(Handler handler) = 0;
    virtual void RemoveOnAgreeEvent(Handle handle) = 0;
    virtual Handle AddOnRefuseEvent(Handler handler) = 0;
    virtual void RemoveOnRefuseEvent(Handle handle) = 0;
};

// A handler list changed by compare-and-swap, so that subscribing never
// blocks a raise in progress.
class AtomicHandlerList {
public:
    IPrivacyWeb::Handle Add(IPrivacyWeb::Handler handler);
    void Remove(IPrivacyWeb::Handle handle);
    void Raise(const void* sender) const;

private:
    struct Entry {
        IPrivacyWeb::Handle handle;
        std::shared_ptr<IPrivacyWeb::Handler> handler;
    };
    using List = std::vector<Entry>;
    std::atomic<std::shared_ptr<const List>> list_{std::make_shared<const List>()};
    std::atomic<IPrivacyWeb::Handle> next_{0};
};

class DefaultPrivacyWeb : public IPrivacyWeb {
public:
    Handle AddOnCloseEvent(Handler handler) override { return close_.Add(std::move(handler)); }
    void RemoveOnCloseEvent(Handle handle) override { close_.Remove(handle); }
    Handle AddOnAgreeEvent(Handler handler) override { return agree_.Add(std::move(handler)); }
    void RemoveOnAgreeEvent(Handle handle) override { agree_.Remove(handle); }
    Handle AddOnRefuseEvent(Handler handler) override { return refuse_.Add(std::move(handler)); }
    void RemoveOnRefuseEvent(Handle handle) override { refuse_.Remove(handle); }

    void OnWebClose() { close_.Raise(this); }
    void OnPerformActionAgree() { agree_.Raise(this); }
    void OnPerformActionReject() { refuse_.Raise(this); }

private:
    AtomicHandlerList close_;
    AtomicHandlerList agree_;
    AtomicHandlerList refuse_;
};

// The native panel's face.
class IPlatformWebApi {
public:
    virtual ~IPlatformWebApi() = default;
    virtual void Init(int style, int marginTop, int marginBottom) = 0;
    virtual void LoadUrl(const std::string& url) = 0;
    virtual void Destroy() = 0;
};

class WebUtility {
public:
    static std::shared_ptr<IPlatformWebApi> CreateWebInstance(DefaultPrivacyWeb* web);
    // Pixels above the safe area; truncated, an infinite value gives INT_MIN.
    static int GetSafeTopMargin();
};

// The player's answer to the privacy terms.
class IPrivacy : public virtual Plinthar::GameServices::IAPI {
public:
    virtual bool PrivacyIsRefused() const = 0;
    // Every write saves the answer and sends "privacy_agree" or "privacy_decline".
    virtual void SetPrivacyIsRefused(bool refused) = 0;
    virtual float PrivacyAgreedVersion() const = 0;
    virtual float PrivacyVersion() const = 0;
    virtual IPrivacyWeb* LoadPrivacyWeb() = 0;
    virtual IPrivacyWeb* OpenPrivacyWeb(PrivacyAgreementType privacyAgreementType) = 0;
    virtual void ReleasePrivacyWeb() = 0;
};

class PrivacyCheckService;

// The privacy package. Its settings are the analysis settings'
// PrivacySetting; the answer lives in one process-wide JSON archive, which
// on first use takes over the earlier release's stored preferences.
class PrivacyModule : public Plinthar::GameServices::PackageModule, public IPrivacy {
public:
    static constexpr const char* ArchiveName = "lib_privacy_manifest";

    PrivacyModule();
    ~PrivacyModule() override;
    std::string Id() const override { return "PrivacyModule"; }
    std::shared_ptr<Plinthar::GameServices::ILogger> Logger() override { return logger_; }
    const Analysis::PrivacySetting& Setting() const { return *setting_; }

    // The stored answer, usable without an instance.
    static bool IsPrivacyRefused();
    // The archive, opened (and migrated) on first use. Main thread.
    static std::shared_ptr<Plinthar::Archive::IJsonArchive<PrivacyProcessInfo>> Archive();
    // Forgets the archive handle (tests).
    static void ResetArchive();

    bool PrivacyIsRefused() const override;
    void SetPrivacyIsRefused(bool refused) override;
    float PrivacyAgreedVersion() const override;
    // The greater of the setting's version and the newest page version.
    float PrivacyVersion() const override;
    IPrivacyWeb* LoadPrivacyWeb() override;
    IPrivacyWeb* OpenPrivacyWeb(PrivacyAgreementType privacyAgreementType) override;
    void ReleasePrivacyWeb() override;

    PrivacyCheckService& CheckService() const { return *service_; }

protected:
    void Init() override;

private:
    DefaultPrivacyWeb& Web();
    static PrivacyProcessInfo& Record();

    std::shared_ptr<Analysis::PrivacySetting> setting_;
    std::shared_ptr<Plinthar::GameServices::ILogger> logger_;
    std::unique_ptr<DefaultPrivacyWeb> privacyWeb_;
    std::unique_ptr<PrivacyCheckService> service_;
    std::shared_ptr<IPlatformWebApi> platformWebInstance_;
};

}  // namespace Corvelle::Analysis
