#pragma once
#include <string>

#include "debugbox/IUIDebugPanel.h"

namespace Pryglass::Box {

// The console: the lines of LogCache. Its view comes with the box's UI; for
// now opening it switches the cache on, so the lines are kept from then on.
class ConsolePanel : public IUIDebugPanel {
public:
    std::string Title() const override { return "系统日志"; }
    int Priority() const override { return 20; }
    int Height() const override { return 1000; }
    void OnInitialized() override;
    void OnEnable() override {}
    void OnCreateView(engine::RectTransform*) override {}
    void OnDisable() override {}
    void OnDestroy() override {}
};

}  // namespace Pryglass::Box
