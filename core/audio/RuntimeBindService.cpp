/*
 * Resolves an event id to a reference in a loaded group and starts it on that group's pipeline.
 * Init reads the snapshot table first, since it says which events a group holds and whether the
 * common descriptor is wanted, and then preloads groups. Play tries the loaded groups through Find
 * and otherwise uses the snapshots to load the owning group before playing. Load completions check
 * alive_ before touching members, so one that ends after this object is destroyed does nothing.
 */
#include "core/audio/RuntimeBindService.h"

#include <stdexcept>

#include "core/audio/AudioModule.h"
#include "core/audio/AudioState.h"
#include "core/threading/SyncContextAwaiter.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Guid.h"
#include "engine/core/Time.h"

namespace Plinthar::Audio {

using engine::AssetCatalog;
using engine::LoadStatus;
using engine::TextAsset;

// A failed snapshot load ends the start with its exception, while a failed group only turns the
// result to false and leaves the other groups loading.
void RuntimeBindService::Init(std::function<void(bool, std::exception_ptr)> done) {
    snapshots_.clear();
    snapshotOrder_.clear();
    lookups_.clear();
    loadedGroups_.clear();
    LoadSnapshots([this, done = std::move(done)](bool ok, std::exception_ptr error) {
        if (error) return done(false, error);
        if (!ok) return done(false, nullptr);
        LoadGroups(done);
    });
}

void RuntimeBindService::LoadSnapshots(std::function<void(bool, std::exception_ptr)> done) {
    auto handle = AssetCatalog::Instance().Load<TextAsset>(SnapshotsAddress);
    std::weak_ptr<bool> alive = alive_;
    handle.OnCompleted([this, alive, done = std::move(done)](const auto& h) {
        if (alive.expired()) return;
        std::exception_ptr error;
        try {
            // Rethrown inside the try, so that load, parse and empty-result errors all reach done
            // as one exception_ptr.
            if (h.Status() != LoadStatus::Succeeded) std::rethrow_exception(h.OperationException());
            if (!h.Result()) throw std::runtime_error("Parse snapshot failed.");
            for (auto& snapshot : ParseSnapshots(h.Result()->Text(), SnapshotsAddress)) {
                // A group named twice keeps its first place in the order but takes its last list
                // of actions. The order decides which group wins an event listed in several.
                if (!snapshots_.count(snapshot.groupId)) snapshotOrder_.push_back(snapshot.groupId);
                snapshots_[snapshot.groupId] = std::move(snapshot.actions);
            }
        } catch (...) {
            error = std::current_exception();
        }
        h.Release();
        // Called outside the try, so an exception thrown by done is not taken for a snapshot
        // error.
        done(error == nullptr, error);
    });
}

void RuntimeBindService::LoadGroups(std::function<void(bool, std::exception_ptr)> done) {
    const auto& settings = module_.PackageSettings();
    // The common descriptor is asked for only when the snapshot table names
    // its group and the settings keep it alive; it then stays loaded.
    const bool common = settings.CommonKeepAlive && snapshots_.count(CommonGroup) != 0;
    const int count = static_cast<int>(settings.Groups.size()) + (common ? 1 : 0);
    // Failed loads report too, so they cannot hold up the count. The common group and three
    // configured ones make 4. Listen comes before the reports, since lazy groups report within
    // this very call.
    auto counter = std::make_shared<GameServices::CountOperation>(count, false);
    auto failed = std::make_shared<bool>(false);
    counter->Listen([failed, done] { done(!*failed, nullptr); });

    auto report = [counter, failed](bool ok) {
        if (!ok) *failed = true;
        counter->Sync();
    };
    if (common) {
        loadedGroups_.insert(CommonGroup);
        LoadDescriptor(CommonGroup, CommonAddress, true, report);
    }
    for (const auto& group : settings.Groups) {
        if (group.LoadType == LoadType::PreLoad) {
            loadedGroups_.insert(group.Id);
            LoadDescriptor(group.Id, DescriptorAddress(group.Id), group.KeepAlive, report);
        } else {
            report(true);
        }
    }
}

void RuntimeBindService::LoadDescriptor(const std::string& group, const std::string& address, bool keepAlive,
                                        std::function<void(bool)> done) {
    auto handle = AssetCatalog::Instance().Load<TextAsset>(address);
    std::weak_ptr<bool> alive = alive_;
    handle.OnCompleted([this, alive, group, address, keepAlive, done = std::move(done)](const auto& h) {
        if (alive.expired()) return;
        bool ok = false;
        if (h.Status() == LoadStatus::Succeeded && h.Result()) {
            try {
                // If parsing throws, the group's earlier references and cached look-ups stay as
                // they were.
                module_.ReferencesMap()[group] = ParseReferences(h.Result()->Text(), address);
                // Cached look-ups of this group point into what was just replaced.
                std::erase_if(lookups_, [&](const auto& entry) { return entry.second.group == group; });
                ok = true;
            } catch (const std::exception& e) {
                engine::Debug::LogError(e.what());
            }
        }
        // Not releasing the handle is what keeps the asset loaded. After a failure it is released
        // even with keepAlive set.
        if (!keepAlive || !ok) h.Release();
        done(ok);
    });
}

// Caches a group and an index, which LoadDescriptor drops when it replaces that group. Misses are
// not cached, as the same id may be found once its lazy group has loaded. Of several matches, the
// first in the map's order wins.
std::optional<RuntimeBindService::Lookup> RuntimeBindService::Find(const std::string& id) {
    if (auto it = lookups_.find(id); it != lookups_.end()) return it->second;
    for (const auto& [group, references] : module_.ReferencesMap()) {
        if (!loadedGroups_.count(group)) continue;
        for (std::size_t i = 0; i < references.size(); ++i) {
            if (references[i].Id == id) {
                Lookup lookup{group, i};
                lookups_[id] = lookup;
                return lookup;
            }
        }
    }
    return std::nullopt;
}

// The action's state must already exist. When nothing starts, because the group is full or an
// exception came up, the state is released, so a handle given out earlier for this action reports
// completed.
DefaultAudioHandle RuntimeBindService::PlayFound(const Lookup& lookup, const std::string& id,
                                                 const std::string& actionId, double triggerTime,
                                                 const ReferenceSetter& setter) {
    auto& states = AudioStatesManager::Current();
    try {
        const auto& references = module_.ReferencesMap()[lookup.group];
        // An index out of range becomes a null reference, for which the pipeline throws and the
        // catch below logs.
        const AudioReference* reference = lookup.index < references.size() ? &references[lookup.index] : nullptr;
        auto controller = module_.Pipeline(lookup.group).Play(reference, id, actionId, triggerTime, setter);
        if (!controller) {
            states.Release(actionId);
            return {};
        }
        return DefaultAudioHandle(std::move(controller), actionId);
    } catch (const std::exception& e) {
        if (auto logger = module_.Logger()) logger->Log(std::string(e.what()), GameServices::LogLevel::Error);
        states.Release(actionId);
        return {};
    }
}

void RuntimeBindService::Missing(const std::string& message) {
    if (module_.IsThrowMissingException()) throw std::runtime_error(message);
    if (auto logger = module_.Logger()) logger->Log(message, GameServices::LogLevel::Error);
}

DefaultAudioHandle RuntimeBindService::Play(const std::string& id, const ReferenceSetter& setter) {
    // Taken before any load, so a reference's delay counts from this call and not from the
    // descriptor's arrival.
    const double triggerTime = engine::Time::UnscaledTime();
    auto& states = AudioStatesManager::Current();
    if (auto lookup = Find(id)) {
        const std::string actionId = engine::Guid::NewGuid().ToString();
        // The state comes first because the pipeline's Play looks it up to attach the controller.
        // Preparing keeps IsCompleted false meanwhile.
        states.Create(actionId)->State = OperationState::Preparing;
        return PlayFound(*lookup, id, actionId, triggerTime, setter);
    }

    std::string group;
    for (const auto& candidate : snapshotOrder_) {
        const auto& actions = snapshots_[candidate];
        if (std::find(actions.begin(), actions.end(), id) != actions.end()) {
            group = candidate;
            break;
        }
    }
    const auto* groupSettings = group.empty() ? nullptr : module_.PackageSettings().FindGroup(group);
    if (groupSettings && !IsLoaded(group)) {
        // The group's descriptor comes first; the sound follows with this
        // handle's action and state, so what the caller does meanwhile holds.
        const std::string actionId = engine::Guid::NewGuid().ToString();
        states.Create(actionId)->State = OperationState::Preparing;
        const bool keepAlive = groupSettings->KeepAlive;
        std::weak_ptr<bool> alive = alive_;
        LoadDescriptor(group, DescriptorAddress(group), keepAlive,
                       [this, alive, group, id, actionId, triggerTime, setter](bool ok) {
                           if (alive.expired()) return;
                           auto& states = AudioStatesManager::Current();
                           if (ok) loadedGroups_.insert(group);
                           auto lookup = ok ? Find(id) : std::nullopt;
                           if (!lookup) {
                               // Released before Missing, which may throw. The handle already
                               // returned then reports completed.
                               states.Release(actionId);
                               Missing(ok ? "未在组[" + group + "]找到事件Id[" + id + "]的相关配置."
                                          : "加载 [" + group + "] 出错！");
                               return;
                           }
                           auto state = states.Find(actionId);
                           if (!state || state->State == OperationState::Stopped) {
                               states.Release(actionId);  // cancelled while the group loaded
                               return;
                           }
                           PlayFound(*lookup, id, actionId, triggerTime, setter);
                       });
        // The handle works by action id even without a controller: a Cancel or Pause made
        // meanwhile changes the state, which the callback above and OnClipLoaded read later.
        return DefaultAudioHandle(nullptr, actionId);
    }

    // The first message is for a group that the snapshots name but the settings lack, the second
    // for an id in no snapshot or missing from its loaded group.
    if (!group.empty() && !groupSettings) {
        Missing("未找到事件Id[" + id + "]的所在的音频组.");
    } else {
        Missing("未找到事件Id[" + id + "]的相关配置");
    }
    return {};
}

}  // namespace Plinthar::Audio
