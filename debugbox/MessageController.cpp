/*
 * Turns a message slice into a dialog window. SetMessage subscribes to the slice's close event,
 * builds a MessagePanel for it and colours the title; PlaceFrame centres the window, and OnDestroy
 * ends the subscription. The slice is shared and may outlive the dialog, so closing goes through a
 * reference to the game object and not through this.
 */
#include "debugbox/MessageController.h"

#include <algorithm>
#include <stdexcept>

#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/MessagePanel.h"
#include "debugbox/UIFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace Pryglass {

std::string MessageController::TitleOf(MessageType type) {
    switch (type) {
        case MessageType::Info: return "提示";
        case MessageType::Warning: return "警告！！！";
        case MessageType::Error: return "错误！！！";
        case MessageType::None: return "";
    }
    throw std::out_of_range("Type");
}

void MessageController::SetMessage(const std::string& message, MessageType type) {
    engine::Ref<engine::GameObject> self = GetGameObject();
    // The button's action looks the dialog up again when pressed and does nothing if the object or
    // its controller is gone.
    auto slice = std::make_shared<MessageSlice>(type, message, std::string(), [self] {
        if (auto* object = self.Get()) {
            if (auto* dialog = object->GetComponent<MessageController>()) DebugBoxToolKit::CloseWindow(dialog);
        }
    });
    SetMessage(std::move(slice));
}

void MessageController::SetMessage(std::shared_ptr<MessageSlice> slice) {
    slice_ = slice;
    if (slice) {
        engine::Ref<engine::GameObject> self = GetGameObject();
        // Subscribed before TitleOf can throw, so Close() on a slice of unknown type still closes
        // the window and OnDestroy has a handler to remove.
        closeHandler_ = slice->CloseEvent().Add([self] {
            if (auto* object = self.Get()) {
                if (auto* dialog = object->GetComponent<MessageController>()) DebugBoxToolKit::CloseWindow(dialog);
            }
        });
    }
    // A null slice is shown as Info; it has no close event to follow.
    const MessageType type = slice ? slice->Type() : MessageType::Info;
    const std::string title = TitleOf(type);  // throws for an unknown type: the window stays, empty
    auto panel = std::make_unique<MessagePanel>(title, slice);
    AttachPanel(std::move(panel));
    GetGameObject()->SetName("AlertDialog");
    if (auto* text = TitleElement()) {
        if (type == MessageType::Warning) text->SetColor({1, 0.92156863f, 0.015686275f, 1});
        if (type == MessageType::Error) text->SetColor({1, 0, 0, 1});
    }
}

void MessageController::PlaceFrame() {
    WindowController::PlaceFrame();
    // 80 % of the width, in the middle of the screen.
    auto* main = MainContent();
    if (!main) return;
    // Height is measured from the frame the base class placed, before the anchors change. Offsets
    // of -500 and -100 give 400, which becomes -200 to 200 around the middle; on a screen 1000
    // wide the window runs from 100 to 900.
    const float height = main->OffsetMax().y - main->OffsetMin().y;
    main->SetAnchorMin({0.1f, 0.5f});
    main->SetAnchorMax({0.9f, 0.5f});
    main->SetOffsetMin({0, -height / 2});
    main->SetOffsetMax({0, height / 2});
}

void MessageController::OnDestroy() {
    // closeHandler_ belongs to slice_, so it is removed before the slice is let go.
    if (slice_) slice_->CloseEvent().Remove(closeHandler_);
    slice_.reset();
    WindowController::OnDestroy();
}

}  // namespace Pryglass
