#pragma once
#include <functional>
#include <string>

#include "debugbox/IDebugPanel.h"
#include "engine/core/Math.h"

namespace Tarnwick::Plugins2::Editor {

// The simulated banner ("BannerView") at its placement, and its detail
// page ("BannerDetailPage") with the close "Button". Drawn through DebugGui
// while active.
class EditorBannerAdView : public Pryglass::Box::IDebugPanel {
public:
    static constexpr const char* BannerButton = "测试横幅广告##BannerView";
    static constexpr const char* DetailCloseButton = "关闭##BannerDetailPage/Button";
    static constexpr const char* DetailText = "横幅广告详情";

    std::function<void()> OnBannerClicked;
    std::function<void()> OnDetailCloseClicked;

    bool IsActive() const { return _active; }
    void SetActive(bool active) { _active = active; }
    bool IsDetailOpen() const { return _detailOpen; }
    void SetDetailOpen(bool open) { _detailOpen = open; }
    bool IsCloseEnabled() const { return _closeEnabled; }
    void SetCloseEnabled(bool enabled) { _closeEnabled = enabled; }
    // Where the banner is drawn, in the box's design space.
    const engine::Rect& Placement() const { return _placement; }
    void SetPlacement(const engine::Rect& rect) { _placement = rect; }
    const std::string& AdContent() const { return _adContent; }
    void SetAdContent(std::string text) { _adContent = std::move(text); }

    std::string Title() const override { return "BannerAd"; }
    int Priority() const override { return 0; }
    int Height() const override { return 0; }
    // Only the open detail page covers the game.
    bool InterceptTouchEvent() const override { return _active && _detailOpen; }
    void OnInitialized() override {}
    void OnEnable() override {}
    void OnDraw() override;
    void OnDisable() override {}
    void OnDestroy() override {}

private:
    bool _active = false;
    bool _detailOpen = false;
    bool _closeEnabled = true;
    engine::Rect _placement{};
    std::string _adContent;
};

}  // namespace Tarnwick::Plugins2::Editor
