#pragma once
#include <functional>
#include <string>

#include "debugbox/IDebugPanel.h"

namespace Tarnwick::Plugins2::Editor {

// The simulated full-screen ad: what it is, the counter's text, and the
// fail, click and close buttons. Drawn through DebugGui while shown; the
// box's immediate-mode host shows it in a window of its own when there is
// one.
class EditorFullScreenAdPage : public Pryglass::Box::IDebugPanel {
public:
    // The buttons' texts; what follows "##" names each after its element.
    static constexpr const char* FailButton = "展示失败##Panel/TriggerFailToShowButton";
    static constexpr const char* ClickButton = "点击广告##Panel/TriggerClickButton";
    static constexpr const char* CloseButton = "X##Panel/CloseButton";

    std::function<void()> OnFailClicked;
    std::function<void()> OnClickClicked;
    std::function<void()> OnCloseClicked;

    // "Panel/AdContent" and "Panel/AdDescription".
    const std::string& AdContent() const { return _adContent; }
    void SetAdContent(std::string text) { _adContent = std::move(text); }
    const std::string& AdDescription() const { return _adDescription; }
    void SetAdDescription(std::string text) { _adDescription = std::move(text); }
    bool IsShown() const { return _shown; }
    void SetShown(bool shown) { _shown = shown; }

    std::string Title() const override { return "FullScreenAd"; }
    int Priority() const override { return 0; }
    int Height() const override { return 0; }
    // A full-screen ad covers the game.
    bool InterceptTouchEvent() const override { return true; }
    void OnInitialized() override {}
    void OnEnable() override {}
    void OnDraw() override;
    void OnDisable() override {}
    void OnDestroy() override {}

private:
    std::string _adContent;
    std::string _adDescription;
    bool _shown = false;
};

}  // namespace Tarnwick::Plugins2::Editor
