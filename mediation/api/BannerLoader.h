#pragma once
#include <string>

#include "mediation/api/AbsAdLoader.h"
#include "mediation/api/AdPosition.h"

namespace Tarnwick::Api {

// Keeps one banner of a placement loaded and shows it while the game wants it.
class BannerLoader : public Tarnwick::Aider::AbsAdLoader {
public:
    BannerLoader(std::string placementId, AdPosition adPosition)
        : AbsAdLoader(Tarnwick::Aider::AdFormat::Banner, std::move(placementId)), _adPosition(adPosition) {}

    void Load(const std::string& scene);
    void ShowBanner(const std::string& scene);
    void HideBanner();

    AdPosition Position() const { return _adPosition; }
    // The game wants the banner on the screen.
    bool MeanBannerShown() const { return _meanBannerShown; }

private:
    AdPosition _adPosition;
    bool _meanBannerShown = false;
};

}  // namespace Tarnwick::Api
