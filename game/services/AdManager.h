#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/common/Singleton.h"
#include "mediation/api/BannerLoader.h"
#include "mediation/api/InterstitialLoader.h"
#include "mediation/api/RewardLoader.h"
#include "mediation/api/ZTSyncContextAwaiter.h"

// The game's single door to advertising: the banner, interstitials with a
// cool-down, rewarded ads, the ad-loading window over every full-screen
// request, and the player's context on every request.
class AdManager : public Singleton<AdManager> {
public:
    using InterstitialResult = Tarnwick::Api::InterstitialLoader::TriggerResult;
    using RewardResult = Tarnwick::Api::RewardLoader::TriggerResult;
    using InterstitialCallback = std::function<void(InterstitialResult)>;
    using RewardCallback = std::function<void(RewardResult)>;

    engine::Event<bool> OnPlayAdEvent;

    static inline const std::string Android_BannerADId = "27747";
    static inline const std::string Android_InterstitialADId = "27748";
    static inline const std::string Android_RewardADId = "27749";
    static inline const std::string Ios_BannerADId = "27693";
    static inline const std::string Ios_InterstitialADId = "27694";
    static inline const std::string Ios_RewardADId = "27695";

    static constexpr float InterstitialAdCd = 60.0f;
    static constexpr float RewardAdTimeOut = 5.0f;

    AdManager();

    void Init() override;
    void ShowBannerAd();
    void HideBannerAd();
    void ShowOrHideBannerWhenGuide(bool guideShow);

    // The result comes through one callback, never at once unless refused.
    void ShowInterstitialAd(const std::string& scene, InterstitialCallback successCallback, InterstitialCallback failedCallback);
    void ShowInterstitialAd(const std::string& scene, InterstitialCallback callback) {
        ShowInterstitialAd(scene, std::move(callback), nullptr);
    }
    void ShowRewardAd(const std::string& scene, RewardCallback successCallback, RewardCallback failedCallback, float timeout);
    void ShowRewardAd(const std::string& scene, RewardCallback callback, float timeout) {
        ShowRewardAd(scene, std::move(callback), nullptr, timeout);
    }
    void StopRewardAdShow();
    void StopInterstitialAdShow();
    // Waits, closes the ad-loading window, then lets the ad show.
    static void ShowLoading(int milliseconds, std::shared_ptr<Tarnwick::Api::ZTSyncContextAwaiter> awaiter);
    void ResetInterstitialTiming();

    bool IsAdShow() const { return _isRewardShow || _isInterstitialAdShow; }
    bool IsBannerShow() const { return _isBannerShow; }
    void SetIsBannerShow(bool value) { _isBannerShow = value; }
    bool IsInterstitialAdShow() const { return _isInterstitialAdShow; }
    void SetIsInterstitialAdShow(bool value) { _isInterstitialAdShow = value; }
    bool IsRewardShow() const { return _isRewardShow; }
    void SetIsRewardShow(bool value) { _isRewardShow = value; }
    float InterstitialCD() const { return _interstitialCD; }
    void SetInterstitialCD(float value) { _interstitialCD = value; }

    const Tarnwick::Api::BannerLoader& BannerLoader() const { return _bannerLoader; }

private:
    // The game clock: seconds since start, at the start of this frame.
    static float GameClock();
    void FillExtraParams(Tarnwick::Aider::AbsAdLoader& loader) const;
    void OpenAdLoading() const;

    Tarnwick::Api::BannerLoader _bannerLoader;
    Tarnwick::Api::InterstitialLoader _interstitialLoader;
    Tarnwick::Api::RewardLoader _rewardLoader;
    bool _isBannerShow = false;
    float _interstitialCD = InterstitialAdCd;
    float _lastTimeWhenInterstitialShow = 0.0f;
    bool _isInterstitialAdShow = false;
    bool _isRewardShow = false;
    bool _isBannerHideForGuide = false;
    // Callbacks of the mediation and the tutorial outlive a forgotten manager.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
