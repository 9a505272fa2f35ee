#include "game/ui/window/UIRoot.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/window/UIManager.h"

UI::UIManager* BuildUIRoot() {
    // Wired while inactive, so the manager wakes with its root and canvas set.
    auto* root = engine::GameObject::CreateUI("UIRoot");
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    auto* manager = root->AddComponent<UI::UIManager>();
    manager->SetUIRoot(root->GetRectTransform());
    manager->SetUIRootCanvas(canvas);
    root->SetActive(true);
    return manager;
}
