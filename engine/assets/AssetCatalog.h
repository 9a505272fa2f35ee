#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetLocation.h"
#include "engine/tasks/Task.h"

namespace engine {

// How a label load combines several labels.
enum class MergeMode {
    Union,        // assets that carry any of the labels
    Intersection  // assets that carry every one of them
};

// A load asked for an address, or labels, that the catalogue does not hold.
class InvalidKeyException : public std::runtime_error {
public:
    InvalidKeyException(std::string key, const std::string& message) : std::runtime_error(message), key_(std::move(key)) {}
    const std::string& Key() const { return key_; }

private:
    std::string key_;
};

// The game's assets, found by address or by label and made into objects by
// the loader registered for the asked type.
//
// Main thread only: every call, every completion and every callback runs on
// the main thread. A load completes in the update phase of the next frame,
// never inside the call that starts it, unless WaitForCompletion finishes it
// first; failures complete the same way, with the handle's status Failed.
//
// Loaded assets are shared by location and type: loads of one address as one
// type share one object, and each load holds one reference on each asset it
// took. Releasing a handle gives them back; an asset that nobody references
// any more leaves the catalogue (objects still held through their
// shared_ptr stay usable, which is how a picture keeps showing after its
// handle was released).
class AssetCatalog {
public:
    static AssetCatalog& Instance();

    // Reads the rules file "catalog.json" in `root` and scans the folders it
    // names (see CatalogRules). Throws when the rules or a folder are bad, and
    // then keeps the catalogue it had. Assets loaded before stay loaded.
    void Initialize(const std::filesystem::path& root);
    // The same, reporting a failure through the task instead of throwing.
    Task<> InitializeAsync(const std::filesystem::path& root);
    bool IsInitialized() const { return initialized_; }
    const std::filesystem::path& Root() const { return root_; }
    // Every catalogued file, in the rules' group order and sorted within a group.
    const std::vector<AssetLocation>& Locations() const { return locations_; }
    std::optional<AssetLocation> Find(const std::string& address) const;

    // Makes assets of type T from a file's bytes. A later registration for
    // the same type replaces the earlier one. A loader may throw; its message
    // fails the load.
    template <typename T>
    using Loader = std::function<std::shared_ptr<T>(const AssetLocation&, std::vector<std::uint8_t>)>;
    template <typename T>
    void RegisterLoader(Loader<T> loader);

    template <typename T>
    AssetHandle<std::shared_ptr<T>> Load(const std::string& address);
    template <typename T>
    AssetHandle<std::shared_ptr<T>> Load(const AssetLocation& location);
    // Every asset that carries the labels, in catalogue order. Fails when no
    // asset matches.
    template <typename T>
    AssetHandle<std::vector<std::shared_ptr<T>>> LoadByLabels(std::vector<std::string> labels,
                                                              MergeMode mode = MergeMode::Intersection);
    // The locations that carry the label(s), in catalogue order; none is an
    // empty list, not a failure. Holds no asset.
    AssetHandle<std::vector<AssetLocation>> LoadLocations(const std::string& label);
    AssetHandle<std::vector<AssetLocation>> LoadLocations(std::vector<std::string> labels,
                                                          MergeMode mode = MergeMode::Intersection);

    // What the catalogue holds now, for tests and the debug tools.
    struct LoadedAsset {
        AssetLocation location;
        std::type_index type;
        std::string typeName;
        int references = 0;
    };
    std::vector<LoadedAsset> LoadedAssets() const;

    // Forgets the catalogue and every loaded asset (tests). Handles from
    // before stay harmless: their release no longer touches the catalogue.
    // Registered loaders stay.
    void Reset();

private:
    friend class detail::AssetOperationBase;
    using ErasedLoader = std::function<std::shared_ptr<void>(const AssetLocation&, std::vector<std::uint8_t>)>;
    struct Entry {
        AssetLocation location;
        std::shared_ptr<void> asset;
        int references = 0;
    };

    AssetCatalog();
    void AddLoader(std::type_index type, ErasedLoader loader);
    template <typename R>
    AssetHandle<R> Start(std::string key, typename detail::AssetOperation<R>::Work work);
    void Schedule(std::shared_ptr<detail::AssetOperationBase> op);

    AssetLocation Resolve(const std::string& address) const;
    std::vector<AssetLocation> Select(const std::vector<std::string>& labels, MergeMode mode) const;
    // Takes one reference on the asset at `location` as `type` for `op`,
    // loading it when nobody holds it yet.
    std::shared_ptr<void> Acquire(const AssetLocation& location, std::type_index type, detail::AssetOperationBase& op);
    void Unreference(const detail::AssetReference& reference);
    static std::string LabelKey(const std::vector<std::string>& labels);
    static std::string DescribeLabels(const std::vector<std::string>& labels, MergeMode mode);

    bool initialized_ = false;
    std::filesystem::path root_;
    std::vector<AssetLocation> locations_;
    std::unordered_map<std::string, std::size_t> byAddress_;
    std::unordered_map<std::type_index, ErasedLoader> loaders_;
    std::map<std::pair<std::string, std::type_index>, Entry> loaded_;
    std::uint64_t generation_ = 1;
};

template <typename T>
void AssetCatalog::RegisterLoader(Loader<T> loader) {
    if (!loader) throw std::invalid_argument("RegisterLoader needs a loader.");
    AddLoader(typeid(T), [loader = std::move(loader)](const AssetLocation& location, std::vector<std::uint8_t> bytes) {
        return std::shared_ptr<void>(loader(location, std::move(bytes)));
    });
}

template <typename R>
AssetHandle<R> AssetCatalog::Start(std::string key, typename detail::AssetOperation<R>::Work work) {
    auto op = std::make_shared<detail::AssetOperation<R>>(std::move(key), std::move(work));
    Schedule(op);
    return AssetHandle<R>(std::move(op));
}

template <typename T>
AssetHandle<std::shared_ptr<T>> AssetCatalog::Load(const std::string& address) {
    return Start<std::shared_ptr<T>>(address, [this, address](detail::AssetOperationBase& op) {
        return std::static_pointer_cast<T>(Acquire(Resolve(address), typeid(T), op));
    });
}

template <typename T>
AssetHandle<std::shared_ptr<T>> AssetCatalog::Load(const AssetLocation& location) {
    return Start<std::shared_ptr<T>>(location.primaryKey, [this, location](detail::AssetOperationBase& op) {
        return std::static_pointer_cast<T>(Acquire(location, typeid(T), op));
    });
}

template <typename T>
AssetHandle<std::vector<std::shared_ptr<T>>> AssetCatalog::LoadByLabels(std::vector<std::string> labels, MergeMode mode) {
    auto key = LabelKey(labels);
    return Start<std::vector<std::shared_ptr<T>>>(
        std::move(key), [this, labels = std::move(labels), mode](detail::AssetOperationBase& op) {
            std::vector<std::shared_ptr<T>> assets;
            auto found = Select(labels, mode);
            if (found.empty()) throw InvalidKeyException(LabelKey(labels), "No asset carries " + DescribeLabels(labels, mode) + ".");
            for (auto& location : found) assets.push_back(std::static_pointer_cast<T>(Acquire(location, typeid(T), op)));
            return assets;
        });
}

}  // namespace engine
