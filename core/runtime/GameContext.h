#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/runtime/IAppContext.h"
#include "core/runtime/PackageApi.h"

namespace Plinthar::GameServices {

class PackageModule;

// The registry of every in-house package: kept in registration order,
// started once on the main thread, and looked up by interface. Main thread
// only. Packages live until the process ends.
class GameContext {
public:
    // Always false: this player has no editor.
    static bool IsEditor() { return false; }
    static bool IsInitialized();

    // A module, or an extension with no host, goes into Packages under its Id
    // (a later package with the same Id takes the earlier one's place); an
    // extension with a host joins that host's extension list. Each logs one
    // line. Throws std::invalid_argument for null.
    static void RegisterPackage(std::shared_ptr<IPackageAPI> api);

    // Starts every registered package once, in registration order.
    static void Initialize();
    // Logs "AutoInitialized", then Initialize().
    static void InitializeAutomatically();

    // The package that answers T: the cached one, else the first registered
    // package, else the first extension. Before Initialize has run a found
    // package is started on the spot. Null when none answers.
    template <typename T>
    static T* Resolve() {
        auto* api = ResolveAndStart(typeid(T), &Matches<T>);
        return api ? dynamic_cast<T*>(api) : nullptr;
    }
    // The same lookup, starting nothing.
    template <typename T>
    static T* JustResolveAPI() {
        auto* api = Lookup(typeid(T), &Matches<T>);
        return api ? dynamic_cast<T*>(api) : nullptr;
    }

    // The extensions registered for the module's Id, in registration order.
    static std::vector<IPackageExtension*> GetPackageExtensions(const PackageModule& module);

    // One guarded automatic start: skipped with a Warn line when AutoInit or
    // Enable is off, refused with an Error line off the main thread; an
    // exception out of the start is logged at Error.
    static void InitAuto(IPackageAPI* api);

    // Clears the editor hooks.
    static void Boost();
    // The back end's host name, from GameServiceSettings.
    static std::string Domain();
    // Binds a host's application object to the app's events: OnCreate with
    // the start-up arguments now, then pause, resume, focus and quit. The
    // object must outlive the app.
    static void RunApplication(IAppContext* appContext);
    static IAppContext* Context();

    // The packages in registration order (Packages).
    static std::vector<IPackageAPI*> Packages();

    // Editor hooks: never set outside the editor, so never called here.
    static std::function<void(IPackageAPI*)> OnPackageInjectionDelegate;
    static std::function<void(IAppContext*)> OnApplicationDelegate;

    // An empty registry, not initialised (tests). Packages already handed
    // out stay alive until the process ends.
    static void Reset();

private:
    template <typename T>
    static bool Matches(IPackageAPI* api) {
        return dynamic_cast<T*>(api) != nullptr;
    }
    using Matcher = bool (*)(IPackageAPI*);
    static IPackageAPI* Lookup(std::type_index type, Matcher matches);
    static IPackageAPI* ResolveAndStart(std::type_index type, Matcher matches);
};

}  // namespace Plinthar::GameServices
