/*
 * Maps addresses and labels to files and turns those files into shared, reference-counted objects.
 * Initialize fills the location tables; a load makes an operation that Schedule completes in a
 * later frame, and only then are locations looked up and assets acquired. Acquire runs the loader
 * registered for the type on a first use and counts a reference for the operation, which
 * Unreference takes back. Reset starts a new generation, so references from an older one are
 * ignored.
 */
#include "engine/assets/AssetCatalog.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/assets/CatalogRules.h"
#include "engine/assets/PictureSlices.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/File.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/ui/ViewTemplate.h"

namespace engine {
namespace {

// Falls back to the raw type name when demangling fails. The demangler allocates its result with
// malloc, so it is copied into a string and then freed; freeing null is harmless.
std::string TypeName(std::type_index type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

}  // namespace

AssetCatalog& AssetCatalog::Instance() {
    static AssetCatalog catalog;
    return catalog;
}

AssetCatalog::AssetCatalog() {
    RegisterLoader<TextAsset>([](const AssetLocation& location, std::vector<std::uint8_t> bytes) {
        return std::make_shared<TextAsset>(location.name, std::string(bytes.begin(), bytes.end()));
    });
    // Pictures load as a texture, or as a sprite over the whole of one.
    RegisterLoader<Texture>([](const AssetLocation& location, std::vector<std::uint8_t> bytes) {
        auto texture = ImageCodec::Decode(bytes);
        texture->SetName(location.name);
        return texture;
    });
    RegisterLoader<Sprite>([](const AssetLocation& location, std::vector<std::uint8_t> bytes) {
        auto texture = ImageCodec::Decode(bytes);
        texture->SetName(location.name);
        auto sprite = Sprite::Create(std::move(texture), location.name);
        // Reads the border from the same encoded file bytes, so they must outlive the decoding
        // above. Without one the sprite keeps its default border.
        if (auto border = PictureSlices::Read(bytes)) sprite->border = *border;
        return sprite;
    });
    // View templates ("UI/UIHome") are parsed once, when loaded.
    RegisterLoader<ViewTemplate>([](const AssetLocation& location, std::vector<std::uint8_t> bytes) {
        return std::make_shared<ViewTemplate>(ViewTemplate::Parse(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), location.primaryKey));
    });
}

void AssetCatalog::Initialize(const std::filesystem::path& root) {
    // Everything that reads the disk works on locals; the members are replaced only once it has
    // all succeeded.
    auto rules = CatalogRules::Read(root / CatalogRules::FileName);
    auto locations = rules.Scan(root);
    std::unordered_map<std::string, std::size_t> byAddress;
    // emplace keeps the first of a duplicate: if locations 2 and 5 share an address, a lookup
    // gives 2. Both stay in locations_, so labels still find both.
    for (std::size_t i = 0; i < locations.size(); ++i) byAddress.emplace(locations[i].address, i);
    root_ = root;
    locations_ = std::move(locations);
    byAddress_ = std::move(byAddress);
    initialized_ = true;
}

// The work is done inside this call, so the returned task is already finished or failed.
Task<> AssetCatalog::InitializeAsync(const std::filesystem::path& root) {
    try {
        Initialize(root);
    } catch (...) {
        return Task<>::FromException(std::current_exception());
    }
    return Task<>::CompletedTask();
}

// Returns a copy, which stays valid when Initialize replaces the tables. An empty catalogue gives
// nullopt here, where Resolve throws.
std::optional<AssetLocation> AssetCatalog::Find(const std::string& address) const {
    auto it = byAddress_.find(address);
    if (it == byAddress_.end()) return std::nullopt;
    return locations_[it->second];
}

void AssetCatalog::AddLoader(std::type_index type, ErasedLoader loader) { loaders_[type] = std::move(loader); }

AssetHandle<std::vector<AssetLocation>> AssetCatalog::LoadLocations(const std::string& label) {
    // With one label, all and any mean the same, so the mode does not affect the match.
    return LoadLocations(std::vector<std::string>{label}, MergeMode::Intersection);
}

AssetHandle<std::vector<AssetLocation>> AssetCatalog::LoadLocations(std::vector<std::string> labels, MergeMode mode) {
    // Built before the labels are moved into the lambda.
    auto key = LabelKey(labels);
    return Start<std::vector<AssetLocation>>(std::move(key), [this, labels = std::move(labels), mode](detail::AssetOperationBase&) {
        // Runs when the operation does its work, so it sees the catalogue as it is then, not as it
        // was at the call.
        return Select(labels, mode);
    });
}

void AssetCatalog::Schedule(std::shared_ptr<detail::AssetOperationBase> op) {
    // Polls added inside a frame's update can still run in that frame, so the
    // frame number keeps the completion for the next one.
    int target = Time::FrameCount() + 1;
    // Takes its own copy of op before the poll below moves the original away.
    auto cancel = [op] { op->Cancel(); };
    TaskScheduler::Instance().Add(
        [op = std::move(op), target] {
            // A load started in frame 7 has target 8: a poll still in frame 7 asks for another
            // frame and stays queued, and the poll in frame 8 completes it.
            if (Time::FrameCount() < target) {
                Player::Instance().RequestFrame();
                return false;
            }
            op->Complete();
            return true;
        },
        std::move(cancel));
}

AssetLocation AssetCatalog::Resolve(const std::string& address) const {
    if (!initialized_) throw std::runtime_error("The asset catalogue is not initialised; cannot load \"" + address + "\".");
    auto it = byAddress_.find(address);
    if (it == byAddress_.end()) throw InvalidKeyException(address, "No asset has the address \"" + address + "\".");
    return locations_[it->second];
}

std::vector<AssetLocation> AssetCatalog::Select(const std::vector<std::string>& labels, MergeMode mode) const {
    if (!initialized_) {
        throw std::runtime_error("The asset catalogue is not initialised; cannot look up " + DescribeLabels(labels, mode) + ".");
    }
    std::vector<AssetLocation> found;
    // all_of is true for an empty list, so without this an intersection of no labels would match
    // every location.
    if (labels.empty()) return found;
    for (auto& location : locations_) {
        auto has = [&](const std::string& label) { return location.HasLabel(label); };
        bool match = mode == MergeMode::Intersection ? std::all_of(labels.begin(), labels.end(), has)
                                                     : std::any_of(labels.begin(), labels.end(), has);
        if (match) found.push_back(location);
    }
    return found;
}

std::shared_ptr<void> AssetCatalog::Acquire(const AssetLocation& location, std::type_index type,
                                            detail::AssetOperationBase& op) {
    // Keyed by path and type: a picture loaded as a texture and as a sprite makes two entries,
    // while two addresses of one file share an entry.
    auto key = std::make_pair(location.path.string(), type);
    auto it = loaded_.find(key);
    if (it == loaded_.end()) {
        auto loader = loaders_.find(type);
        if (loader == loaders_.end()) {
            throw std::runtime_error("No loader is registered for the asset type " + TypeName(type) + " (asset \"" +
                                     location.address + "\").");
        }
        // The entry is made only after the loader has returned an object, so a throw or a null
        // result leaves no entry and no count behind.
        auto asset = loader->second(location, File::ReadAllBytes(location.path));
        if (!asset) {
            throw std::runtime_error("The loader for " + TypeName(type) + " made nothing of \"" + location.address + "\".");
        }
        // Starts at 0 because the increment below serves new and existing entries alike.
        it = loaded_.emplace(key, Entry{location, std::move(asset), 0}).first;
    }
    ++it->second.references;
    // Records what the operation must give back, stamped with the generation it was taken in.
    op.AddReference({key.first, type, generation_});
    return it->second.asset;
}

void AssetCatalog::Unreference(const detail::AssetReference& reference) {
    // After a Reset the same path and type may have been loaded again; an old reference must not
    // lower the new entry's count.
    if (reference.generation != generation_) return;
    auto it = loaded_.find(std::make_pair(reference.path, reference.type));
    if (it == loaded_.end()) return;
    // With two loads of one asset, the first release takes the count from 2 to 1 and stops here;
    // the second reaches 0 and drops the entry.
    if (--it->second.references > 0) return;
    // The asset dies after the entry is gone, so its destructor may use the catalogue.
    auto asset = std::move(it->second.asset);
    loaded_.erase(it);
}

std::vector<AssetCatalog::LoadedAsset> AssetCatalog::LoadedAssets() const {
    std::vector<LoadedAsset> out;
    for (auto& [key, entry] : loaded_) out.push_back({entry.location, key.second, TypeName(key.second), entry.references});
    return out;
}

// Keeps loaders_, since the built-in ones are registered only in the constructor, which runs once
// for the shared instance.
void AssetCatalog::Reset() {
    initialized_ = false;
    root_.clear();
    locations_.clear();
    byAddress_.clear();
    loaded_.clear();
    ++generation_;
}

// Joins labels for a handle's key or an exception's key, as in "a, b"; no lookup uses it.
std::string AssetCatalog::LabelKey(const std::vector<std::string>& labels) {
    std::string key;
    for (auto& label : labels) key += (key.empty() ? "" : ", ") + label;
    return key;
}

// Words the labels for error messages: a and b in union mode give any of the labels "a", "b". A
// single label reads the same in both modes.
std::string AssetCatalog::DescribeLabels(const std::vector<std::string>& labels, MergeMode mode) {
    if (labels.size() == 1) return "the label \"" + labels.front() + "\"";
    if (labels.empty()) return "no label";
    std::string list;
    for (auto& label : labels) list += (list.empty() ? "\"" : ", \"") + label + "\"";
    return (mode == MergeMode::Intersection ? "all of the labels " : "any of the labels ") + list;
}

}  // namespace engine
