#pragma once
#include "engine/tasks/Task.h"
#include "game/ui/window/UIManager.h"

// The background window as the feature windows drive it: they may not
// include screens, so the background window implements this and they find
// it among the open windows.
class IBackgroundHost {
public:
    static constexpr const char* WindowClass = "UIBackground";

    virtual void OpenBlur(bool isOpen, float value) = 0;
    // The change to place `index` with its transition, as the view plays it.
    virtual engine::Task<> PlayChangeBackground(int index) = 0;

    // The open background window; none when it is not open.
    static IBackgroundHost* Find() {
        auto* ui = UI::UIManager::Instance();
        auto window = ui ? ui->GetWindow(WindowClass) : nullptr;
        return dynamic_cast<IBackgroundHost*>(window.get());
    }

protected:
    ~IBackgroundHost() = default;
};
