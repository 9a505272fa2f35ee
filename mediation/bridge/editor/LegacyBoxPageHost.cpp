#include <map>
#include <string>

#include "debugbox/legacy/ObsoleteDebugBox.h"
#include "debugbox/legacy/SingleWindow.h"
#include "mediation/bridge/editor/EditorAdPageHost.h"

// Kept apart from the bridges: only the game's root reaches it, so what
// links the bridges alone needs none of the box.
namespace Tarnwick::Plugins2::Editor {
namespace {

using Pryglass::Box::IDebugPanel;

// A host window's page, drawing one that its bridge keeps: the bridge may
// go first.
class PanelHandle : public IDebugPanel {
public:
    explicit PanelHandle(std::weak_ptr<IDebugPanel> panel) : _panel(std::move(panel)) {}
    std::string Title() const override {
        auto panel = _panel.lock();
        return panel ? panel->Title() : std::string();
    }
    int Priority() const override {
        auto panel = _panel.lock();
        return panel ? panel->Priority() : 0;
    }
    int Height() const override {
        auto panel = _panel.lock();
        return panel ? panel->Height() : 0;
    }
    bool InterceptTouchEvent() const override {
        auto panel = _panel.lock();
        return panel && panel->InterceptTouchEvent();
    }
    void OnInitialized() override {}
    void OnEnable() override {}
    void OnDraw() override {
        if (auto panel = _panel.lock()) panel->OnDraw();
    }
    void OnDisable() override {}
    void OnDestroy() override {}

private:
    std::weak_ptr<IDebugPanel> _panel;
};

// Shown pages by handle; a window the user closed is simply not found.
std::map<EditorAdPageHost::Handle, const IDebugPanel*>& Shown() {
    static std::map<EditorAdPageHost::Handle, const IDebugPanel*> shown;
    return shown;
}

EditorAdPageHost::Handle ShowInBox(const std::shared_ptr<IDebugPanel>& panel) {
    auto* host = Pryglass::Box::ObsoleteDebugBox::Instance();
    if (!host) return 0;
    static EditorAdPageHost::Handle next = 0;
    auto page = std::make_unique<PanelHandle>(panel);
    const IDebugPanel* shown = page.get();
    host->CreateWindow(std::make_unique<Pryglass::Box::SingleWindow>(std::move(page)));
    Shown()[++next] = shown;
    return next;
}

void CloseInBox(EditorAdPageHost::Handle handle) {
    auto it = Shown().find(handle);
    if (it == Shown().end()) return;
    const IDebugPanel* page = it->second;
    Shown().erase(it);
    auto* host = Pryglass::Box::ObsoleteDebugBox::Instance();
    if (!host) return;
    for (const auto& window : host->Windows()) {
        auto* single = dynamic_cast<Pryglass::Box::SingleWindow*>(window.get());
        if (single && single->Panel() == page) {
            host->DestroyWindow(single);
            return;
        }
    }
}

}  // namespace

void EditorAdPageHost::InstallLegacyBox() { Install(Host{ShowInBox, CloseInBox}); }

}  // namespace Tarnwick::Plugins2::Editor
