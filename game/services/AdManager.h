#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/common/Singleton.h"

// The game's ad placements. Until the mediation is linked in, every ad is
// answered at once as not available.
class AdManager : public Singleton<AdManager> {
public:
    void Init() {}
    void ShowInterstitialAd(const std::string& scene, std::function<void()> onSuccess, std::function<void()> onFailed);
    void ShowBannerAd() { _bannerShown = true; }
    void HideBannerAd() { _bannerShown = false; }
    bool IsBannerShown() const { return _bannerShown; }
    // A rewarded or an interstitial ad is on the screen.
    bool IsRewardShow() const { return _isRewardShow; }
    bool IsInterstitialAdShow() const { return _isInterstitialAdShow; }
    void SetIsRewardShow(bool showing) { _isRewardShow = showing; }
    void SetIsInterstitialAdShow(bool showing) { _isInterstitialAdShow = showing; }
    // The interstitial scenes asked for so far, oldest first.
    const std::vector<std::string>& InterstitialScenes() const { return _interstitialScenes; }

private:
    bool _bannerShown = false;
    bool _isRewardShow = false;
    bool _isInterstitialAdShow = false;
    std::vector<std::string> _interstitialScenes;
};
