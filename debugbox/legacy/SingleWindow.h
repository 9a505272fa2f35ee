#pragma once
#include <memory>
#include <string>

#include "debugbox/IDebugPanel.h"
#include "debugbox/legacy/WindowDelegate.h"

namespace Pryglass::Box {

// A window of its own for one immediate-mode page, with a "关闭" button
// below it. Each takes the next id: the first window 1015.
class SingleWindow : public WindowDelegate {
public:
    static constexpr int kFirstId = 1015;

    explicit SingleWindow(std::unique_ptr<IDebugPanel> panel);
    ~SingleWindow() override;

    IDebugPanel* Panel() const { return panel_.get(); }

    int WindowId() const override { return windowId_; }
    std::string WindowTitle() const override { return windowTitle_; }
    bool CustomBackground() const override { return true; }
    bool InterceptTouchEvent() const override { return panel_ && panel_->InterceptTouchEvent(); }
    void OnInitialized() override;
    void OnWindow(int windowId) override;
    void OnPostLayoutWindow() override;
    void Dispose() override;

    // The next window gets the first id again (tests).
    static void ResetIds();

private:
    std::unique_ptr<IDebugPanel> panel_;
    int windowId_;
    std::string windowTitle_;
    engine::Rect tempRect_{0, 0, 100, 30};
    bool disposed_ = false;
};

}  // namespace Pryglass::Box
