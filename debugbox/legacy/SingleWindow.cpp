/*
 * Gives one page a window of its own and ties the page's life to it: OnInitialized sizes the
 * window and enables the page, OnWindow draws it in each pass, and Dispose ends it.
 */
#include "debugbox/legacy/SingleWindow.h"

#include "debugbox/DebugGui.h"
#include "debugbox/legacy/ObsoleteDebugBox.h"

namespace Pryglass::Box {
namespace {

int gLastId = SingleWindow::kFirstId - 1;
constexpr int kBelowId = 100000;

}  // namespace

SingleWindow::SingleWindow(std::unique_ptr<IDebugPanel> panel)
    : panel_(std::move(panel)), windowId_(++gLastId), windowTitle_(panel_ ? panel_->Title() : std::string()) {}

SingleWindow::~SingleWindow() { Dispose(); }

void SingleWindow::ResetIds() { gLastId = kFirstId - 1; }

void SingleWindow::OnInitialized() {
    const float height = panel_ ? static_cast<float>(panel_->Height()) : 0;
    // Centres the window on y 480: a page 300 high gives y 297.5 and height 365, ending at 662.5.
    WindowRect = {0, (895 - height) / 2, DesignWidth, height + 65};
    if (!panel_) return;
    panel_->OnInitialized();
    panel_->OnEnable();
}

void SingleWindow::OnWindow(int) {
    if (!panel_) return;
    DrawPanelPage(*panel_);
}

void SingleWindow::OnPostLayoutWindow() {
    if (ButtonBelow(windowId_ + kBelowId,
                    {WindowRect.x + 210, WindowRect.yMax() + 5, tempRect_.width, tempRect_.height}, "关闭")) {
        if (auto* host = ObsoleteDebugBox::Instance()) host->DestroyWindow(this);
    }
}

void SingleWindow::Dispose() {
    // The destructor calls this again after the host has, so the page must end only once.
    if (disposed_ || !panel_) return;
    disposed_ = true;
    panel_->OnDisable();
    panel_->OnDestroy();
}

}  // namespace Pryglass::Box
