#include "debugbox/legacy/DebugWindow.h"

#include <algorithm>
#include <exception>

#include "debugbox/DebugGui.h"
#include "debugbox/DebugInjectorAttribute.h"
#include "debugbox/legacy/LayoutOptions.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/ThreadPool.h"

namespace Pryglass::Box {

using Panels = std::vector<std::unique_ptr<IDebugPanel>>;

namespace {

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kBlack{0, 0, 0, 1};
// The bare window of the back button sits apart from the window's own id.
constexpr int kBelowId = 100000;

}  // namespace

// The scan's way back to the main thread; a result for a window gone is
// dropped.
struct LegacyPanelScan {
    static engine::Task<> Run(std::weak_ptr<DebugWindow*> target) {
        auto job = engine::ThreadPool::Instance().Run(
            [] { return std::make_shared<Panels>(Annotation::DebugInjectorAttribute::CreateLegacyPanels()); });
        std::shared_ptr<Panels> found;
        try {
            found = co_await job;
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
            if (auto window = target.lock()) (*window)->Failed();
            co_return;
        }
        auto window = target.lock();
        if (!window) co_return;
        std::stable_sort(found->begin(), found->end(),
                         [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
        (*window)->Completed(std::move(*found));
    }
};

DebugWindow::DebugWindow() : self_(std::make_shared<DebugWindow*>(this)) {}

DebugWindow::~DebugWindow() { Dispose(); }

std::string DebugWindow::WindowTitle() const {
    return isExpand_ ? engine::Format("Pryglass[FPS:{0}]", fpsCalculator_.FPS()) : std::string();
}

bool DebugWindow::InterceptTouchEvent() const { return isExpand_ && selected_ && selected_->InterceptTouchEvent(); }

void DebugWindow::OnInitialized() {
    state_ = InitializeState::Initializing;
    isExpand_ = false;
    lastCollapsedLocation_ = {0, 76};
    WindowRect = {0, 76, 76, 76};
    LegacyPanelScan::Run(self_).Forget();
}

void DebugWindow::Completed(Panels panels) {
    try {
        for (auto& panel : panels) panel->OnInitialized();
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
        Failed();
        return;
    }
    debugPanels_ = std::move(panels);
    state_ = InitializeState::Completed;
    // Expanded while it scanned: show the first page, placed as a tap would.
    if (isExpand_ && !debugPanels_.empty()) {
        isExpand_ = false;
        const auto where = lastCollapsedLocation_;
        OpenDebugPanel(0);
        lastCollapsedLocation_ = where;
    }
}

void DebugWindow::Failed() { state_ = InitializeState::Error; }

void DebugWindow::OpenDebugPanel(int index) {
    if (!isExpand_) lastCollapsedLocation_ = WindowRect.min();
    isExpand_ = true;
    if (state_ == InitializeState::Completed && !debugPanels_.empty()) {
        index = std::clamp(index, 0, static_cast<int>(debugPanels_.size()) - 1);
        OnSelectedPanel(debugPanels_[static_cast<std::size_t>(index)].get());
        UpdateWindowPosition(0, (DesignHeight - WindowRect.height) / 2);
    } else {
        ResizeWindow(expansionSize_);
        UpdateWindowPosition(0, 460);
    }
}

void DebugWindow::OnSelectedPanel(IDebugPanel* panel) {
    if (!panel || panel == selected_) return;
    if (selected_) selected_->OnDisable();
    selected_ = panel;
    selected_->OnEnable();
    expansionSize_ = {DesignWidth, static_cast<float>(panel->Height()) + 65};
    ResizeWindow(expansionSize_);
}

void DebugWindow::OpenFps() {
    isExpand_ = false;
    UpdateWindowPosition(lastCollapsedLocation_.x, lastCollapsedLocation_.y);
    ResizeWindow(shrinkSize_);
    if (selected_) selected_->OnDisable();
    selected_ = nullptr;
}

void DebugWindow::OnWindow(int) {
    if (isExpand_) {
        DebugRender();
    } else {
        FPSRender();
    }
}

void DebugWindow::FPSRender() {
    DebugGui::Space(Offset);
    DebugGui::BeginHorizontal();
    DebugGui::Space(Offset);
    GuiOptions button;
    button.width = ButtonSize;
    button.height = ButtonSize;
    button.fontSize = 12;
    button.color = kWhite;
    if (DebugGui::Button(std::to_string(fpsCalculator_.FPS()) + "##FPS", button)) OpenDebugPanel(0);
    DebugGui::Space(Offset);
    DebugGui::EndHorizontal();
    DebugGui::Space(Offset);
    // A small mark over the number, inside the button's top edge.
    GuiOptions mark;
    mark.fontSize = 6;
    mark.color = kGreen;
    mark.alignment = engine::TextAnchor::UpperCenter;
    DebugGui::Label({Offset, Offset + 2, ButtonSize, 10}, "FPS", mark);
}

void DebugWindow::DebugRender() {
    if (state_ != InitializeState::Completed) {
        DebugGui::Label(state_ == InitializeState::Error ? "扫描面板出错了，请检查." : "请等待...");
    }
    DebugGui::Space(5);
    auto menuButton = [this](IDebugPanel* panel, float minWidth) {
        GuiOptions look;
        look.fontSize = 14;
        look.minWidth = minWidth;
        const bool chosen = panel == selected_;
        look.background = chosen ? kGreen : kBlack;
        look.color = chosen ? kBlack : kWhite;
        if (DebugGui::Button(panel->Title(), look)) OnSelectedPanel(panel);
    };
    // A copy: a page's button may change the list in its own press.
    std::vector<IDebugPanel*> panels;
    for (auto& panel : debugPanels_) panels.push_back(panel.get());
    if (panels.size() < kScrolledMenu) {
        GuiOptions row;
        row.width = UsefulWidth;
        DebugGui::BeginHorizontal(row);
        for (auto* panel : panels) menuButton(panel, -1);
        DebugGui::EndHorizontal();
    } else {
        GuiOptions area = LayoutOptions::MenuBarHeight();
        area.expandWidth = true;
        area.style = "horizontal";
        area.hideScrollbars = true;
        menuScrolled_ = DebugGui::BeginScrollView(menuScrolled_, area);
        DebugGui::BeginHorizontal();
        for (auto* panel : panels) menuButton(panel, 90);
        DebugGui::EndHorizontal();
        DebugGui::EndScrollView();
    }
    DebugGui::Space(3);
    if (!selected_) {
        GuiOptions empty;
        empty.expandWidth = true;
        empty.expandHeight = true;
        DebugGui::Box({}, empty);
        return;
    }
    DrawPanelPage(*selected_);
}

void DebugWindow::OnPostLayoutWindow() {
    if (!isExpand_) return;
    if (ButtonBelow(Id + kBelowId, {WindowRect.x + 210, WindowRect.yMax() + 5, tempRect_.width, tempRect_.height},
                    "返回")) {
        OpenFps();
    }
}

void DebugWindow::DoFrame() { fpsCalculator_.UpdateEvent(); }

void DebugWindow::Dispose() {
    self_.reset();
    if (selected_) selected_->OnDisable();
    selected_ = nullptr;
    auto panels = std::move(debugPanels_);
    debugPanels_.clear();
    for (auto& panel : panels) panel->OnDestroy();
    state_ = InitializeState::Idle;
}

}  // namespace Pryglass::Box
