#pragma once
#include <atomic>
#include <string>

#include "analytics/events/MediationAdEvents.h"
#include "mediation/api/LocalExtraParams.h"

namespace Tarnwick::Aider {

using Tarnwick::Api::AdFormat;

// What every loader holds: its format, its placement, and the extra
// parameters that go with its next show request.
class AbsAdLoader {
public:
    AbsAdLoader(AdFormat format, std::string placementId) : _adFormat(format), _placementId(std::move(placementId)) {}
    virtual ~AbsAdLoader() = default;

    AdFormat GetAdFormat() const { return _adFormat; }
    const std::string& PlacementId() const { return _placementId; }

    Tarnwick::Api::LocalExtraParams LocalExtraParams;

private:
    AdFormat _adFormat;
    std::string _placementId;
};

// Keeps interstitial or rewarded ads loaded for one placement.
class FullScreenLoader : public AbsAdLoader {
public:
    FullScreenLoader(AdFormat format, std::string placementId, bool autoLoad)
        : AbsAdLoader(format, std::move(placementId)), _autoLoad(autoLoad) {}

    // Starts loading an ad; main thread only; no result.
    void Load(const std::string& scene);
    bool AutoLoad() const { return _autoLoad; }

    // A full-screen ad is on the screen. Read from the plug-in's thread too.
    static bool IsFullscreenAdDisplaying() { return _isFullscreenAdDisplaying.load(); }
    // Main thread.
    static void UpdateFullscreenAdDisplayState(bool displaying) { _isFullscreenAdDisplaying.store(displaying); }

private:
    static inline std::atomic<bool> _isFullscreenAdDisplaying{false};
    bool _autoLoad;
};

}  // namespace Tarnwick::Aider
