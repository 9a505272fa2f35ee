#include "debugbox/WindowController.h"

namespace Pryglass {

WindowController::~WindowController() {
    if (!subPanel_) return;
    subPanel_->OnDisable();
    subPanel_->OnDestroy();
}

void WindowController::AttachPanel(std::unique_ptr<Box::IUIDebugPanel> panel) {
    if (!panel) return;
    subPanel_ = std::move(panel);
    title_ = subPanel_->Title();
    subPanel_->OnInitialized();
    subPanel_->OnEnable();
    subPanel_->OnCreateView(nullptr);
}

}  // namespace Pryglass
