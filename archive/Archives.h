#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "archive/ArchiveCache.h"
#include "archive/ArchiveCreators.h"
#include "archive/ArchiveExceptions.h"
#include "archive/ArchiveLoaders.h"
#include "archive/IObjectArchiveDelegate.h"
#include "archive/object/CustomObjectArchive.h"
#include "core/runtime/TypeName.h"
#include "engine/tasks/Task.h"

namespace Plinthar::Archive {

// The registry: the only way archives are opened. An archive is named by its
// interface (its kind) and a name; it is made by the kind's creator, loaded,
// and cached for the process, so every later request for the same kind and
// name gets the same object until it is disposed or deleted.
//
// The archive name is the given text reduced to a plain file name (see
// ArchiveCache::ArchiveNameOf): "dir/a.b" opens "a", "../../x" opens "x".
// Every entry point but RegisterObjectArchiveCreator runs on the main thread
// only (AssertionException "Method Called required on main thread.").
class Archives {
public:
    // Opens the archive at once; a read already running for it on a worker
    // is waited for.
    template <typename I>
    static std::shared_ptr<I> GetArchive(std::string_view archive) {
        return Open<I>(archive, &CreateArchive<I>);
    }
    // The same, with the archive made for element type TGen through the
    // kind's object-archive creator.
    template <typename I, typename TGen>
    static std::shared_ptr<I> GetArchive(std::string_view archive) {
        return Open<I>(archive, &CreateObjectArchive<I, TGen>);
    }

    // Opens the archive with its file read on a worker; completes on the
    // main thread. Never throws at the call: every failure fails the task.
    template <typename I>
    static engine::Task<std::shared_ptr<I>> GetArchiveAsync(std::string archive) {
        return OpenAsync<I>(std::move(archive), &CreateArchive<I>);
    }
    template <typename I, typename TGen>
    static engine::Task<std::shared_ptr<I>> GetArchiveAsync(std::string archive) {
        return OpenAsync<I>(std::move(archive), &CreateObjectArchive<I, TGen>);
    }

    template <typename T>
    static std::shared_ptr<IJsonArchive<T>> GetJsonArchive(std::string_view archive) {
        return GetArchive<IJsonArchive<T>>(archive);
    }
    template <typename T>
    static engine::Task<std::shared_ptr<IJsonArchive<T>>> GetJsonArchiveAsync(std::string archive) {
        return GetArchiveAsync<IJsonArchive<T>>(std::move(archive));
    }

    // Drops the archive from the cache and deletes its main file (a backup
    // beside it stays). An object already handed out keeps its value; saving
    // it again writes the file anew.
    template <typename I>
    static void DeleteArchive(std::string_view archive) {
        auto resolved = ArchiveCache::Resolve(I::KindName, archive);
        if (auto removed = ArchiveCache::Remove(resolved.Key)) {
            RemoveFile<I>(removed->FilePath());
            return;
        }
        RemoveFile<I>(CreateArchive<I>(resolved.Name)->FilePath());
    }

    // Registers (or replaces) the custom kind IObjectArchive<T>: its file is
    // N followed directly by `extension` (which carries its own dot), written
    // and read by `delegate`. Archives made earlier keep what they were made
    // with. No thread check: register before the first request.
    template <typename T>
    static void RegisterObjectArchiveCreator(std::string extension,
                                             std::shared_ptr<IObjectArchiveDelegate<T>> delegate) {
        ArchiveCache::SetCreator(
            CreatorOf<IObjectArchive<T>>::Key(),
            std::make_shared<CustomArchiveCreator>(
                [extension = std::move(extension), delegate = std::move(delegate)](const std::string& archive) {
                    return std::make_shared<CustomObjectArchive<T>>(
                        archive + extension, delegate, ArchiveCache::KeyOf(IObjectArchive<T>::KindName, archive));
                }));
    }

    // Package-internal: what a kind's dispose calls.
    template <typename I>
    static void ReleaseArchive(std::string_view archive) {
        ArchiveCache::Release(I::KindName, archive);
    }

private:
    using Create = std::shared_ptr<IArchive> (*)(const std::string& name);

    template <typename I>
    static std::shared_ptr<I> Open(std::string_view archive, Create create) {
        auto resolved = ArchiveCache::Resolve(I::KindName, archive);
        if (auto cached = ArchiveCache::Find(resolved.Key)) return As<I>(ArchiveCache::ValueOf(*cached), resolved.Key);
        auto created = create(resolved.Name);
        auto typed = As<I>(created, resolved.Key);
        // A load that throws leaves nothing cached.
        ArchiveCache::Store(resolved.Key, std::make_shared<SyncLoader>(std::move(created)));
        return typed;
    }

    template <typename I>
    static engine::Task<std::shared_ptr<I>> OpenAsync(std::string archive, Create create) {
        auto resolved = ArchiveCache::Resolve(I::KindName, archive);
        auto cached = ArchiveCache::Find(resolved.Key);
        if (!cached) {
            auto created = create(resolved.Name);
            As<I>(created, resolved.Key);
            auto loader = std::make_shared<AsyncLoader>(std::move(created));
            ArchiveCache::Store(resolved.Key, loader);
            // A failed read fails this request and stays cached, so every
            // request for the key fails the same way until it is released.
            co_await loader->LoadingTask();
            auto completed = loader->WhenCompleted();
            // Deleted or released while the read ran: it stays out.
            if (ArchiveCache::Find(resolved.Key) == loader) ArchiveCache::Store(resolved.Key, completed);
            co_return As<I>(completed->Value(), resolved.Key);
        }
        if (auto* running = dynamic_cast<IAsyncLoader*>(cached.get())) {
            co_await running->LoadingTask();
            co_return As<I>(running->Value(), resolved.Key);
        }
        co_return As<I>(ArchiveCache::ValueOf(*cached), resolved.Key);
    }

    // A kind that keeps its file open elsewhere lets go of it first.
    template <typename I>
    static void RemoveFile(const std::string& filePath) {
        if constexpr (requires { CreatorOf<I>::BeforeDelete(filePath); }) CreatorOf<I>::BeforeDelete(filePath);
        std::filesystem::remove(filePath);
    }

    template <typename I>
    static std::shared_ptr<I> As(const std::shared_ptr<IArchive>& archive, const std::string& key) {
        auto typed = std::dynamic_pointer_cast<I>(archive);
        if (!typed) {
            throw InvalidCastException("The archive " + key + " is not a " + GameServices::FullTypeName<I>() + ".");
        }
        return typed;
    }

    template <typename I>
    static typename CreatorOf<I>::Type& FindCreator(const std::string& key) {
        auto* found = ArchiveCache::FindCreator(key);
        if (!found) throw KeyNotFoundException(GameServices::FullTypeName<I>() + "'s creator not found.");
        auto* creator = dynamic_cast<typename CreatorOf<I>::Type*>(found);
        if (!creator) {
            throw InvalidCastException("The creator registered as " + key + " cannot make a " +
                                       GameServices::FullTypeName<I>() + ".");
        }
        return *creator;
    }

    static std::shared_ptr<IArchive> Checked(std::shared_ptr<IArchive> archive, const std::string& name) {
        if (!archive) throw ArchiveException("Create instance for " + name + " failed.");
        return archive;
    }

    // Made, not loaded, not cached.
    template <typename I>
    static std::shared_ptr<IArchive> CreateArchive(const std::string& name) {
        auto& creator = FindCreator<I>(CreatorOf<I>::Key());
        return Checked(creator.template CreateInstance<I>(name), name);
    }

    // Looked up by the kind's own name only, so a custom kind (registered
    // per element type) is not found this way.
    template <typename I, typename TGen>
    static std::shared_ptr<IArchive> CreateObjectArchive(const std::string& name) {
        auto& creator = FindCreator<I>(std::string(I::KindName));
        if constexpr (std::is_base_of_v<IObjectArchiveCreator, typename CreatorOf<I>::Type>) {
            return Checked(creator.template CreateObjectInstance<TGen>(name), name);
        } else {
            return Checked(creator.template CreateInstance<I>(name), name);
        }
    }
};

}  // namespace Plinthar::Archive
