#pragma once
#include "debugbox/legacy/AlertsManager.h"
#include "debugbox/legacy/WindowDelegate.h"

namespace Pryglass::Box {

// The window the immediate-mode box's alerts show in; it closes itself in
// the pass after the last one is answered.
class AlertWindow : public WindowDelegate {
public:
    AlertsManager& Alerts() { return alertsManager_; }

    int WindowId() const override { return AlertsManager::StartWindowId; }
    std::string WindowTitle() const override { return "提示"; }
    void LayoutWindow() override { alertsManager_.DrawAlertMessage(*this); }

private:
    AlertsManager alertsManager_;
};

}  // namespace Pryglass::Box
