/*
 * Runs a window that hosts one page: it builds the frame, fits it to the page and the screen, and
 * takes the page through its hooks. OnInitialize has to come before AttachPanel, which places the
 * frame and builds the page through the references stored there. Close and OnDestroy both end the
 * page through EndPanel, whichever comes first.
 */
#include "debugbox/WindowController.h"

#include <algorithm>

#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/UIFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace Pryglass {

using Box::DebugWidget;

void WindowController::OnInitialize(engine::RectTransform* document) {
    auto frame = BuildFrame(document, "SubContainer");
    mainContent_ = frame.mainContent;
    titleElement_ = frame.title;
    close_ = frame.close->GetGameObject();
    view_ = frame.scroll->GetGameObject();
    frame.close->clicked.Add([this] { DebugBoxToolKit::CloseWindow(this); });
}

// Null from the moment Close sets closed_, although the object itself lives on until its deferred
// destruction.
engine::GameObject* WindowController::WindowObject() const { return closed_ ? nullptr : GetGameObject(); }

engine::RectTransform* WindowController::SubContainer() const {
    auto* view = view_.Get();
    return view ? view->GetComponent<DebugWidget>()->ContentRect() : nullptr;
}

DebugWidget* WindowController::CloseButton() const {
    auto* close = close_.Get();
    return close ? close->GetComponent<DebugWidget>() : nullptr;
}

void WindowController::SetTitle(const std::string& title) {
    title_ = title;
    if (auto* text = titleElement_.Get()) text->SetText(title);
}

void WindowController::PlaceFrame() {
    auto* main = mainContent_.Get();
    auto* view = view_.Get();
    if (!main || !view) return;
    const float chrome = kTitleHeight + 8;
    const float room = RoomLeft(kWindowTop, chrome);
    float wanted = subPanel_ ? static_cast<float>(subPanel_->Height()) : 0;
    if (FitsContent()) {
        if (auto* container = SubContainer()) {
            wanted = std::max(wanted, engine::LayoutUtility::GetPreferredSize(container, 1));
        }
    }
    // The page scrolls when it wants more than fits: wanted 900 with room 600 gives a view of 600,
    // and a frame of 600 plus chrome.
    const float height = std::min(wanted, room);
    view->GetComponent<DebugWidget>()->height = height;
    main->SetAnchorMin({0, 1});
    main->SetAnchorMax({1, 1});
    // Both anchors lie on the parent's top edge, so the vertical offsets are negative and their
    // difference is the frame's height, chrome + height.
    main->SetOffsetMin({kSideMargin, -kWindowTop - chrome - height});
    main->SetOffsetMax({-kSideMargin, -kWindowTop});
}

void WindowController::AttachPanel(std::unique_ptr<Box::IUIDebugPanel> panel) {
    if (!panel) return;
    subPanel_ = std::move(panel);
    SetTitle(subPanel_->Title());
    GetGameObject()->SetName(title_);
    subPanel_->OnInitialized();
    subPanel_->OnEnable();
    // Placed before OnCreateView so that the page builds into a frame that already has its size,
    // taken from Height().
    PlaceFrame();
    Relayout();
    if (auto* container = SubContainer()) subPanel_->OnCreateView(container);
    Relayout();
    if (FitsContent()) {
        // The content's preferred size is known only once the page has built its view, hence this
        // second placement.
        PlaceFrame();
        Relayout();
    }
    EnterWithCloseHeld(mainContent_.Get(), CloseButton());
}

void WindowController::EndPanel() {
    // Moving the page out first leaves subPanel_ null, so a second call, such as OnDestroy after
    // Close, returns early and the page's end hooks run once.
    auto panel = std::move(subPanel_);
    if (!panel) return;
    panel->OnDisable();
    panel->OnDestroy();
}

void WindowController::Close() {
    if (closed_) return;
    closed_ = true;
    GetGameObject()->SetActive(false);
    EndPanel();
    engine::Object::Destroy(GetGameObject());
}

void WindowController::OnDestroy() {
    closed_ = true;
    EndPanel();
}

}  // namespace Pryglass
