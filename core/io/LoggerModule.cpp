#include "core/io/LoggerModule.h"

#include "core/environment/AppRuntime.h"
#include "core/io/LoggerObjects.h"
#include "core/io/LoggerSettings.h"
#include "core/io/PrinterProviders.h"
#include "core/logging/LogUtils.h"
#include "debugbox/ConsolePanel.h"
#include "debugbox/DebugBox.h"
#include "debugbox/LogCache.h"

namespace Plinthar::IO {

LoggerModule::LoggerModule() {
    GameServices::AppRuntime::InjectCommandLineReceiver(std::make_shared<CommandReceiver>());
}

bool LoggerModule::IsEnvironmentEnabled() {
    auto settings = LoggerSettings::LoadSettings();
    bool debugPackage = GameServices::AppRuntime::IsDebugPackage();
    return (HasFlag(settings->Environment, LogEnvironment::Debug) && debugPackage) ||
           (HasFlag(settings->Environment, LogEnvironment::Release) && !debugPackage);
}

void LoggerModule::Init() {
    auto settings = LoggerSettings::LoadSettings();
    if (IsEnvironmentEnabled()) {
        if (settings->AndroidBuilder) {
            settings->AndroidBuilder->SetAsyncLogMode(settings->IsAsyncMode).SetLogPriority(settings->LogLevel);
            settings->AndroidBuilder->InstallAsDefault();
        }
        GameServices::LogUtils::InstallDefaultPrinter(std::make_shared<InternalPrinterProvider>());
        Pryglass::Box::LogCache::SetMaxCacheSize(settings->MaxCacheSize);
        LoggerObjects::SetDisabled(false);
    } else {
        GameServices::LogUtils::InstallDefaultPrinter(std::make_shared<NonePrinterProvider>());
        LoggerObjects::SetDisabled(true);
    }
    SetStatus(GameServices::Status::Initialized);
}

bool CommandReceiver::OnReceiveCmd(const std::vector<std::string>& args) {
    if (args.size() != 2 || args[0] != "-virtualLog") return false;
    // Taken either way: a store build refuses to open the console, with its
    // own line, and the command is still known.
    if (args[1] == "1") Pryglass::DebugBox::OpenUIPanel<Pryglass::Box::ConsolePanel>();
    return true;
}

}  // namespace Plinthar::IO
