#pragma once
#include <string>
#include <vector>

#include "core/audio/DefaultAudioHandle.h"
#include "core/audio/IAudioHandle.h"
#include "core/runtime/PackageApi.h"

namespace Plinthar::Audio {

// The audio package's face: play an event by id and reach its playbacks.
class IAudioMaster : public virtual GameServices::IAPI {
public:
    // An empty handle when the event cannot play (missing, group full).
    virtual DefaultAudioHandle Play(const std::string& id) = 0;
    // `setter` may change the reference's volume before this sound starts.
    virtual DefaultAudioHandle Play(const std::string& id, ReferenceSetter setter) = 0;
    // Every queued or playing playback of the event, across all groups.
    virtual std::vector<DefaultAudioHandle> FindHandles(const std::string& id) = 0;
};

}  // namespace Plinthar::Audio
