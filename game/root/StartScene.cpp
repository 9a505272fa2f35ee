#include "game/root/StartScene.h"

#include <exception>
#include <memory>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ViewTemplate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/root/GameApp.h"
#include "game/ui/shell/UIAppStart.h"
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

GameApp* BuildStartScene() {
    auto* root = BuildUIRoot()->GetGameObject();

    // Loaded at once: the start screen is up on the very first frame.
    auto* startScreen = engine::GameObject::Create("UIAppStart");
    auto* appStart = startScreen->AddComponent<UIAppStart>();
    auto handle = engine::AssetCatalog::Instance().Load<engine::TextAsset>("UI/UIAppStart");
    std::shared_ptr<engine::TextAsset> asset = handle.WaitForCompletion();
    auto error = handle.OperationException();
    handle.Release();
    if (error) std::rethrow_exception(error);
    auto view = engine::ViewTemplate::Parse(asset->Text(), asset->Name());
    appStart->SetUIRoot(view.Instantiate(root->GetTransform()));

    auto* app = engine::GameObject::Create("GameApp");
    return app->AddComponent<GameApp>();
}
