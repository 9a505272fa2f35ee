#include "game/services/AdManager.h"

void AdManager::ShowInterstitialAd(const std::string& scene, std::function<void()> onSuccess, std::function<void()> onFailed) {
    (void)onSuccess;
    _interstitialScenes.push_back(scene);
    if (onFailed) onFailed();
}
