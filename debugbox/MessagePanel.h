#pragma once
#include <memory>
#include <string>

#include "debugbox/IUIDebugPanel.h"
#include "debugbox/MessageSlice.h"

namespace Pryglass {

// A dialog's page: the slice's message over its buttons, one full-width
// button, or several side by side in the order added.
class MessagePanel : public Box::IUIDebugPanel {
public:
    MessagePanel(std::string title, std::shared_ptr<MessageSlice> slice)
        : title_(std::move(title)), slice_(std::move(slice)) {}

    std::string Title() const override { return title_; }
    int Priority() const override { return 0; }
    int Height() const override { return 60; }
    void OnInitialized() override {}
    void OnEnable() override {}
    void OnCreateView(engine::RectTransform* parent) override;
    void OnDisable() override {}
    void OnDestroy() override {}

    const std::shared_ptr<MessageSlice>& Slice() const { return slice_; }

private:
    std::string title_;
    std::shared_ptr<MessageSlice> slice_;
};

}  // namespace Pryglass
