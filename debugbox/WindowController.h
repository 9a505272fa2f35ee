#pragma once
#include <memory>
#include <string>

#include "debugbox/DebugBridge.h"
#include "debugbox/IUIDebugPanel.h"
#include "engine/scene/Ref.h"

namespace Pryglass {

// A window of its own for one page, above the box: a component on an object
// named after the page's title, with the page's "Title", a "Close" button
// and the "SubContainer" the page builds into, in a frame ("MainContent")
// that plays the enter animation. The page gets the height it asks for, or
// what the screen has left, and scrolls.
class WindowController : public DebugBridge {
public:
    // Shows `panel`: its title becomes the window's, then OnInitialized,
    // OnEnable and OnCreateView into the container, in that order. A null
    // panel does nothing.
    void AttachPanel(std::unique_ptr<Box::IUIDebugPanel> panel);
    // Hides the window at once and ends its page (OnDisable, OnDestroy); the
    // objects go at the frame's end, as this may run in its own button's click.
    void Close();
    bool IsClosed() const { return closed_; }

    const std::string& Title() const { return title_; }
    Box::IUIDebugPanel* SubPanel() const { return subPanel_.get(); }
    engine::GameObject* WindowObject() const;
    engine::RectTransform* SubContainer() const;
    engine::RectTransform* MainContent() const { return mainContent_.Get(); }
    engine::Text* TitleElement() const { return titleElement_.Get(); }
    Box::DebugWidget* CloseButton() const;

protected:
    void OnInitialize(engine::RectTransform* document) override;
    void OnDestroy() override;
    // Where the frame sits and how tall the page's view is.
    virtual void PlaceFrame();
    // The page's view as tall as its content (at least its height).
    virtual bool FitsContent() const { return false; }
    void SetTitle(const std::string& title);

private:
    void EndPanel();

    std::string title_;
    std::unique_ptr<Box::IUIDebugPanel> subPanel_;
    engine::Ref<engine::RectTransform> mainContent_;
    engine::Ref<engine::Text> titleElement_;
    engine::Ref<engine::GameObject> close_;
    engine::Ref<engine::GameObject> view_;
    bool closed_ = false;
};

}  // namespace Pryglass
