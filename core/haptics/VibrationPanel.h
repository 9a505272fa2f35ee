#pragma once
#include <memory>
#include <string>

#include "core/haptics/AndroidDebugPanel.h"
#include "debugbox/IUIDebugPanel.h"

namespace Plinthar::Kit::Vibrate {

// The haptics page of the debug box; the box opens it, this package never does.
class VibrationPanel : public Pryglass::Box::IUIDebugPanel {
public:
    std::string Title() const override { return "振动调试"; }
    int Priority() const override { return 0; }
    int Height() const override { return 600; }
    void OnInitialized() override {}
    void OnEnable() override {}
    void OnCreateView(engine::RectTransform* parent) override;
    void OnDisable() override {}
    void OnDestroy() override {}

    AndroidDebugPanel* Android() const { return android_.get(); }

private:
    std::unique_ptr<AndroidDebugPanel> android_;
};

}  // namespace Plinthar::Kit::Vibrate
