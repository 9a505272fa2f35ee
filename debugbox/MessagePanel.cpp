/*
 * Builds the page of a dialog: a centred message, then one button per menu of the slice. The
 * buttons hold the slice weakly and find their menu by index at the moment of the click.
 */
#include "debugbox/MessagePanel.h"

#include "debugbox/UIFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Layout.h"

namespace Pryglass {

using Box::DebugWidget;
using Box::UIFactory;

namespace {

DebugWidget* MenuButton(std::size_t index, const std::shared_ptr<MessageSlice>& slice) {
    const MenuAction& menu = slice->Menus()[index];
    auto* button = UIFactory::CreateButton();
    button->GetGameObject()->SetName(menu.Title);
    button->text = menu.Title;
    button->fontSize = 30;
    button->maxHeight = -1;
    // The dialog may close while its own button runs; the slice stays.
    std::weak_ptr<MessageSlice> weak = slice;
    // The index is captured because a reference into Menus() could dangle once AddMenu makes the
    // vector grow. The weak pointer keeps a button from prolonging the slice's life; if the slice
    // is gone the click does nothing.
    button->clicked.Add([weak, index] {
        auto keep = weak.lock();
        if (!keep || index >= keep->Menus().size()) return;
        // Copied, so the function being run stays whole even if the vector it came from is
        // reallocated meanwhile.
        auto action = keep->Menus()[index].Action;  // it may add menus or close the dialog
        if (action) action();
    });
    return button;
}

}  // namespace

void MessagePanel::OnCreateView(engine::RectTransform* parent) {
    if (auto* group = parent->GetGameObject()->GetComponent<engine::VerticalLayoutGroup>()) {
        group->SetChildAlignment(engine::TextAnchor::MiddleCenter);
        group->SetSpacing(16);
    }
    auto* label = UIFactory::Add(parent, UIFactory::CreateLabel());
    label->GetGameObject()->SetName("Message");
    label->wrap = true;
    label->alignment = engine::TextAnchor::MiddleCenter;
    // A null slice and an empty message show the same fallback text, but a null slice gets no
    // buttons.
    const bool empty = !slice_ || slice_->Message().empty();
    label->text = empty ? "无提示消息" : slice_->Message();
    if (!slice_) return;
    const auto& menus = slice_->Menus();
    // A lone button goes straight under the parent, with no row around it.
    if (menus.size() == 1) {
        UIFactory::Add(parent, MenuButton(0, slice_));
        return;
    }
    auto* row = UIFactory::Add(parent, UIFactory::CreateElement(DebugWidget::Kind::Element, "Menus"));
    row->row = true;
    row->marginTop = 10;
    // Buttons are made for the menus present now; one added later appears only when the page is
    // built again.
    for (std::size_t i = 0; i < menus.size(); ++i) {
        auto* button = UIFactory::Add(row, MenuButton(i, slice_));
        button->minWidth = 100;
        // Equal grow factors share the row's spare width evenly, above the minimum of 100 each.
        button->flexGrow = 1;
    }
}

}  // namespace Pryglass
