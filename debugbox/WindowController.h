#pragma once
#include <memory>
#include <string>

#include "debugbox/IUIDebugPanel.h"

namespace Pryglass {

// A window of its own for one debug panel. The engine has no UI for the box
// yet, so the window holds the panel and drives its hooks; the panel's view
// is built into a null container until that UI exists.
class WindowController {
public:
    WindowController() = default;
    ~WindowController();
    WindowController(const WindowController&) = delete;
    WindowController& operator=(const WindowController&) = delete;

    // Shows `panel`: its title becomes the window's, then OnInitialized,
    // OnEnable and OnCreateView, in that order. A null panel does nothing.
    void AttachPanel(std::unique_ptr<Box::IUIDebugPanel> panel);

    const std::string& Title() const { return title_; }
    Box::IUIDebugPanel* SubPanel() const { return subPanel_.get(); }

private:
    std::string title_;
    std::unique_ptr<Box::IUIDebugPanel> subPanel_;
};

}  // namespace Pryglass
