#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/audio/AudioReference.h"
#include "core/audio/DefaultAudioHandle.h"
#include "core/audio/IAudioHandle.h"

namespace Plinthar::Audio {

class AudioModule;

// Finds events in the loaded groups and plays them, loading a lazy group's
// descriptor the first time one of its events is asked for.
class IAudioBindService {
public:
    virtual ~IAudioBindService() = default;
    virtual DefaultAudioHandle Play(const std::string& id, const ReferenceSetter& setter) = 0;
};

class RuntimeBindService final : public IAudioBindService {
public:
    static constexpr const char* SnapshotsAddress = "AudioSnapshots.descriptor";
    static constexpr const char* CommonAddress = "AudioMasterCommon.descriptor";
    static constexpr const char* CommonGroup = "AudioMasterCommon";

    explicit RuntimeBindService(AudioModule& module) : module_(module) {}

    // Loads the snapshot table and the preloaded groups; `done` gets whether
    // every load succeeded, or the exception that stopped the start.
    void Init(std::function<void(bool ok, std::exception_ptr error)> done);

    DefaultAudioHandle Play(const std::string& id, const ReferenceSetter& setter) override;

    const std::map<std::string, std::vector<std::string>>& Snapshots() const { return snapshots_; }
    bool IsLoaded(const std::string& group) const { return loadedGroups_.count(group) != 0; }

    // A group's descriptor address.
    static std::string DescriptorAddress(const std::string& group) { return group + ".descriptor"; }

private:
    struct Lookup {
        std::string group;
        std::size_t index = 0;  // into the group's references
    };

    void LoadSnapshots(std::function<void(bool, std::exception_ptr)> done);
    void LoadGroups(std::function<void(bool, std::exception_ptr)> done);
    // Loads the group's descriptor into the module's references; `done`
    // says whether it worked. The asset is released unless kept alive.
    void LoadDescriptor(const std::string& group, const std::string& address, bool keepAlive,
                        std::function<void(bool ok)> done);
    std::optional<Lookup> Find(const std::string& id);
    DefaultAudioHandle PlayFound(const Lookup& lookup, const std::string& id, const std::string& actionId,
                                 double triggerTime, const ReferenceSetter& setter);
    void Missing(const std::string& message);

    AudioModule& module_;
    std::map<std::string, std::vector<std::string>> snapshots_;
    std::vector<std::string> snapshotOrder_;
    std::map<std::string, Lookup> lookups_;
    std::set<std::string> loadedGroups_;
    // Loads outlive nothing: their completions check this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Plinthar::Audio
