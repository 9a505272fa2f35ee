#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "mediation/api/AbsAdLoader.h"
#include "mediation/api/AdPosition.h"
#include "mediation/engine/models/AdSize.h"

namespace Tarnwick::Core {
class MediationAd;
class TriggerData;
}  // namespace Tarnwick::Core

namespace Tarnwick::Api {

// Keeps one banner of a placement loaded and shows it while the game wants
// it and no full-screen ad is up. Main thread.
class BannerLoader : public Tarnwick::Aider::AbsAdLoader {
public:
    BannerLoader(std::string placementId, AdPosition adPosition);
    ~BannerLoader() override;

    // The banner went on (true) or off the screen.
    engine::Event<bool> OnBannerVisibilityChanged;

    void Load(const std::string& scene);
    void Load(const std::string& scene, const Core::AdSize& adSize);
    void ShowBanner(const std::string& scene);
    void HideBanner();
    // The plug-in keeps these margins around banners of this loader's size.
    void SetVerticalMargins(int top, int bottom);

    AdPosition Position() const { return _adPosition; }
    // The game wants the banner on the screen and no full-screen ad is up.
    bool MeanBannerShown() const;
    bool BannerShown() const { return _bannerShown; }
    bool HasBannerAd() const { return _bannerAd != nullptr; }
    bool IsAutoRetrying() const { return _autoRetrying; }

protected:
    virtual Core::AdSize RetrieveAdSize() const;

private:
    engine::Task<> TryLoadBanner(std::string scene, Core::AdSize adSize);
    engine::Task<> LoadBannerSingle(std::string scene, Core::AdSize adSize);
    void SyncBannerState();

    std::shared_ptr<Core::MediationAd> _bannerAd;
    bool _bannerShown = false;
    bool _meanBannerShown = false;
    AdPosition _adPosition;
    bool _autoRetrying = false;
    std::shared_ptr<Core::TriggerData> _triggerData;
    engine::EventHandle _visibilityHandle = 0;
    engine::EventHandle _displayHandle = 0;
};

// A banner loader of medium rectangles.
class MRecLoader : public BannerLoader {
public:
    using BannerLoader::BannerLoader;

protected:
    Core::AdSize RetrieveAdSize() const override;
};

}  // namespace Tarnwick::Api
