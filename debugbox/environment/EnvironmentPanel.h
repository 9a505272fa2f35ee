#pragma once
#include <memory>
#include <string>
#include <vector>

#include "debugbox/IDebugPanel.h"
#include "debugbox/ISubPanel.h"
#include "debugbox/IUIDebugPanel.h"
#include "debugbox/TabbedView.h"

namespace Pryglass::Box {

// "开发环境" of the panel-based box: a tab per page (device, screen,
// memory, project, quality) on the left, the chosen page on the right.
class EnvironmentPanel : public IUIDebugPanel {
public:
    EnvironmentPanel();
    std::string Title() const override { return "开发环境"; }
    int Priority() const override { return 10; }
    int Height() const override { return 500; }
    void OnInitialized() override;
    void OnEnable() override {}
    void OnCreateView(engine::RectTransform* parent) override;
    void OnDisable() override {}
    void OnDestroy() override {}

    int Selected() const { return view_.Selected(); }
    TabbedView& View() { return view_; }

private:
    std::vector<std::unique_ptr<ISubPanel>> _subPanels;
    TabbedView view_;
};

// "开发环境" of the immediate-mode box: the pages in a grid of five a row,
// a switch for whether the page keeps touches from the game, and the page.
// Obsolete: it serves only the older box. (No [[deprecated]]: the page
// list names it, and warnings fail the build.)
class LegacyEnvironmentPanel : public IDebugPanel {
public:
    LegacyEnvironmentPanel();
    std::string Title() const override { return "开发环境"; }
    int Priority() const override { return 10; }
    int Height() const override { return 320; }
    bool InterceptTouchEvent() const override { return interceptTouchEvent_; }
    void SetInterceptTouchEvent(bool intercept) { interceptTouchEvent_ = intercept; }
    void OnInitialized() override;
    void OnEnable() override {}
    void OnDraw() override;
    void OnDisable() override {}
    void OnDestroy() override {}

    int Selected() const { return _selected; }

private:
    std::vector<std::unique_ptr<ISubPanel>> _subPanels;
    std::vector<std::string> _titles;
    int _selected = 0;
    bool interceptTouchEvent_ = true;
};

}  // namespace Pryglass::Box
