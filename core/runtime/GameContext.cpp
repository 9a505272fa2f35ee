#include "core/runtime/GameContext.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "core/logging/GameServiceLogger.h"
#include "core/runtime/PackageModule.h"
#include "core/runtime/TypeName.h"
#include "core/settings/GameServiceSettings.h"
#include "core/threading/AppEventHost.h"
#include "core/threading/MainThreadContext.h"
#include "engine/core/Format.h"

namespace Plinthar::GameServices {

std::function<void(IPackageAPI*)> GameContext::OnPackageInjectionDelegate;
std::function<void(IAppContext*)> GameContext::OnApplicationDelegate;

namespace {

struct State {
    bool isInitialized = false;
    // Packages: Id to package, in registration order.
    std::vector<std::pair<std::string, IPackageAPI*>> packages;
    // PackageExtensions: host Id to its extensions, hosts in first-use order.
    std::vector<std::pair<std::string, std::vector<IPackageExtension*>>> extensions;
    std::map<std::type_index, IPackageAPI*> lookup;
    IAppContext* context = nullptr;
};

State& S() {
    static State s;
    return s;
}

// Every package ever registered; a replaced package stays alive, since a
// cached lookup may still hand it out.
std::vector<std::shared_ptr<IPackageAPI>>& Owned() {
    static std::vector<std::shared_ptr<IPackageAPI>> owned;
    return owned;
}

void LogInfo(const std::string& text) { GameServiceLogger::Default()->Log(text, LogLevel::Info); }

void StorePackage(IPackageAPI* api) {
    auto id = api->Id();
    auto& packages = S().packages;
    auto it = std::find_if(packages.begin(), packages.end(), [&](const auto& p) { return p.first == id; });
    if (it != packages.end()) {
        it->second = api;
    } else {
        packages.emplace_back(id, api);
    }
}

}  // namespace

bool GameContext::IsInitialized() { return S().isInitialized; }

void GameContext::RegisterPackage(std::shared_ptr<IPackageAPI> api) {
    if (!api) throw std::invalid_argument("GameContext.RegisterPackage needs a package.");
    Owned().push_back(api);
    auto* raw = api.get();
    if (auto* extension = dynamic_cast<IPackageExtension*>(raw)) {
        auto host = extension->PackageId();
        if (!host) {
            StorePackage(raw);
        } else {
            auto& lists = S().extensions;
            auto it = std::find_if(lists.begin(), lists.end(), [&](const auto& l) { return l.first == *host; });
            if (it == lists.end()) {
                lists.emplace_back(*host, std::vector<IPackageExtension*>{});
                it = std::prev(lists.end());
            }
            it->second.push_back(extension);
        }
        LogInfo("注册扩展包 [" + TypeNameOf(*raw) + "].");
        return;
    }
    StorePackage(raw);
    LogInfo("注册模块包[" + TypeNameOf(*raw) + "].");
}

void GameContext::Initialize() {
    if (S().isInitialized) return;
    S().isInitialized = true;
    // A package that registers another while starting does not change this
    // pass.
    std::vector<IPackageAPI*> order;
    for (auto& [id, api] : S().packages) order.push_back(api);
    for (auto* api : order) InitAuto(api);
}

void GameContext::InitializeAutomatically() {
    LogInfo("AutoInitialized");
    Initialize();
}

void GameContext::InitAuto(IPackageAPI* api) {
    if (!api) return;
    auto logger = GameServiceLogger::Default();
    auto name = TypeNameOf(*api);
    if (!api->AutoInit()) {
        logger->Log("[" + name + "] 未开启自动初始化. ", LogLevel::Warn);
        return;
    }
    if (!api->Enable()) {
        logger->Log("[" + name + "] 模块未启用. ", LogLevel::Warn);
        return;
    }
    if (!MainThreadContext::IsMainThread()) {
        logger->Log(engine::Format("[{0}] 未在主线程初始化或当前调用时机早于BeforeSplashScreen.当前线程Id:{1}. ", name,
                                   MainThreadContext::CurrentThreadId()),
                    LogLevel::Error);
        return;
    }
    try {
        api->InitAPI();
    } catch (const std::exception& e) {
        logger->Log("[" + name + "] 模块初始化报错. " + e.what(), LogLevel::Error);
    } catch (...) {
        logger->Log("[" + name + "] 模块初始化报错. unknown exception", LogLevel::Error);
    }
}

IPackageAPI* GameContext::Lookup(std::type_index type, Matcher matches) {
    auto& s = S();
    if (auto it = s.lookup.find(type); it != s.lookup.end() && it->second) return it->second;
    for (auto& [id, api] : s.packages) {
        if (matches(api)) return s.lookup[type] = api;
    }
    for (auto& [host, list] : s.extensions) {
        for (auto* extension : list) {
            if (matches(extension)) return s.lookup[type] = extension;
        }
    }
    return nullptr;
}

IPackageAPI* GameContext::ResolveAndStart(std::type_index type, Matcher matches) {
    auto* api = Lookup(type, matches);
    if (api && !S().isInitialized) {
        auto* extension = dynamic_cast<IPackageExtension*>(api);
        if (!extension || !extension->PackageId()) InitAuto(api);
    }
    return api;
}

std::vector<IPackageExtension*> GameContext::GetPackageExtensions(const PackageModule& module) {
    auto id = module.Id();
    for (auto& [host, list] : S().extensions) {
        if (host == id) return list;
    }
    return {};
}

std::vector<IPackageAPI*> GameContext::Packages() {
    std::vector<IPackageAPI*> all;
    for (auto& [id, api] : S().packages) all.push_back(api);
    return all;
}

void GameContext::Boost() {
    OnPackageInjectionDelegate = nullptr;
    OnApplicationDelegate = nullptr;
}

std::string GameContext::Domain() { return GameServiceSettings::LoadSettings()->Domain; }

void GameContext::RunApplication(IAppContext* appContext) {
    S().context = appContext;
    // No editor here, so OnApplicationDelegate is never consulted.
    if (!appContext) return;
    appContext->OnCreate(AppConfig(GameServiceSettings::LoadSettings()->StartupArguments));
    auto* host = AppEventHost::Instance();
    host->OnApplicationPauseEvent.Add([appContext](bool paused) {
        if (paused) {
            appContext->OnPaused();
        } else {
            appContext->OnResumed();
        }
    });
    host->OnApplicationFocusEvent.Add([appContext](bool focused) { appContext->OnFocusChanged(focused); });
    host->OnApplicationQuitEvent.Add([appContext] { appContext->OnDestroy(); });
}

IAppContext* GameContext::Context() { return S().context; }

void GameContext::Reset() {
    auto& s = S();
    s.isInitialized = false;
    s.packages.clear();
    s.extensions.clear();
    s.lookup.clear();
    s.context = nullptr;
}

}  // namespace Plinthar::GameServices
