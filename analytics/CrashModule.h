#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/runtime/PackageExtension.h"
#include "core/runtime/PackageModule.h"
#include "core/runtime/PackageService.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"

namespace Corvelle::Analysis {

// A named value attached to later crash reports.
class CrashKey {
public:
    CrashKey(std::string key, std::string value) : key_(std::move(key)), value_(std::move(value)) {}
    const std::string& Key() const { return key_; }
    const std::string& Value() const { return value_; }

private:
    std::string key_;
    std::string value_;
};

// The crash-report service's face; it has no operations.
class ICrashService : public virtual Plinthar::GameServices::IAPI {};

class CrashModule;

// Hands crash keys to Crashlytics once the shared Firebase start is done.
class FirebaseCrashService : public Plinthar::GameServices::PackageService<CrashModule> {
public:
    using PackageService::PackageService;
    bool Enable() const override { return true; }
    std::string ServiceTag() const override { return "FirebaseCrashService"; }

    // Returns at once; the key is set (or reported not set) after the start.
    void OnSetCrashKey(const void* sender, const CrashKey& crashKey);

protected:
    void OnInitializing(CrashModule* module) override;

private:
    engine::Task<> SetKey(CrashKey crashKey);
    void LogLine(const std::string& tag, const std::string& key, const std::string& detail,
                 Plinthar::GameServices::LogLevel level);
};

// Crash keys for later crash reports: a host raises OnSetCrashKey. An
// extension with no host, so the registry starts it like a module.
class CrashModule : public Plinthar::GameServices::PackageExtension, public ICrashService {
public:
    using CrashKeyEvent = engine::Event<const void*, const CrashKey&>;

    CrashModule();
    std::string Id() const override { return "CrashModule"; }
    std::shared_ptr<Plinthar::GameServices::ILogger> Logger() override { return logger_; }
    std::optional<std::string> PackageId() const override { return std::nullopt; }

    CrashKeyEvent& OnSetCrashKey() { return onSetCrashKey_; }
    FirebaseCrashService* CrashService() const { return crashService_.get(); }

protected:
    void Init() override;

private:
    std::shared_ptr<Plinthar::GameServices::ILogger> logger_;
    std::unique_ptr<FirebaseCrashService> crashService_;
    CrashKeyEvent onSetCrashKey_;
};

}  // namespace Corvelle::Analysis
