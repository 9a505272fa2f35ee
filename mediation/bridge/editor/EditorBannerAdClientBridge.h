#pragma once
#include <memory>
#include <string>

#include "mediation/bridge/editor/BannerComponent.h"
#include "mediation/bridge/editor/BaseEditorAdClientBridge.h"
#include "mediation/bridge/editor/EditorAdPageHost.h"
#include "mediation/bridge/editor/EditorBannerAdView.h"

namespace Tarnwick::Plugins2::Editor {

// The in-game stand-in of a banner unit: a load builds the hidden view at
// its placement; shown, it reports an impression (and, but for Facebook,
// its revenue) every 10 real seconds; a tap opens its detail page.
class EditorBannerAdClientBridge : public BaseEditorAdClientBridge {
public:
    using BaseEditorAdClientBridge::BaseEditorAdClientBridge;
    ~EditorBannerAdClientBridge() override;

    // Keeps the size and position for the view.
    void LoadAd(const std::string& unitId, const Tarnwick::Core::AdSize& adSize,
                Tarnwick::Api::AdPosition adPosition) override;
    // Not supported: a banner needs its size.
    void LoadAd(const std::string& unitId) override;
    bool IsReady(const std::string& unitId) override;
    // With the monitor on and ShowSuccess false: "Banner ShowSuccess must be
    // true".
    void Show(const std::string& unitId) override;
    void Hide(const std::string& unitId) override;
    void Destroy(const std::string& unitId) override;

    std::shared_ptr<EditorBannerAdView> BannerView() const { return _bannerObject; }
    const BannerComponent& Placement() const { return _bannerComponent; }

    // How long the detail page takes to open, in real seconds.
    static constexpr double DetailOpenSeconds = 0.5833333;
    static constexpr int ImpressionIntervalMs = 10000;

protected:
    std::string ClassName() const override { return "EditorBannerAdClientBridge"; }
    void OnCreativeLoaded(const std::string& unitId) override;

private:
    static engine::Task<> OpenDetail(std::weak_ptr<BaseEditorAdClientBridge> weak, std::string unitId);
    static engine::Task<> Impressions(std::weak_ptr<BaseEditorAdClientBridge> weak, std::string unitId);

    std::shared_ptr<EditorBannerAdView> _bannerObject;
    EditorAdPageHost::Handle _hostPage = 0;
    BannerComponent _bannerComponent;
    Tarnwick::Core::AdSize _adSize{0, 0};
    Tarnwick::Api::AdPosition _adPosition = Tarnwick::Api::AdPosition::Bottom;
    bool _showCalled = false;
};

}  // namespace Tarnwick::Plugins2::Editor
