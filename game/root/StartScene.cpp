/*
 * Puts the start scene together in a fixed order: registration and wiring, the UI root, the start
 * screen from its template, and last the GameApp component that is returned.
 */
#include "game/root/StartScene.h"

#include <exception>
#include <memory>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ViewTemplate.h"
#include "game/root/DebugBoxStart.h"
#include "game/root/GameApp.h"
#include "game/root/GameComponents.h"
#include "game/root/GameWiring.h"
#include "game/services/SROptions.h"
#include "game/ui/shell/UIAppStart.h"
#include "game/ui/window/UIManager.h"

GameApp* BuildStartScene() {
    // Must precede the template below, whose components are found by their registered names.
    RegisterGameComponents();
    WireGame();
    auto* root = BuildUIRoot()->GetGameObject();

    // Loaded at once: the start screen is up on the very first frame.
    auto* startScreen = engine::GameObject::Create("UIAppStart");
    auto* appStart = startScreen->AddComponent<UIAppStart>();
    auto handle = engine::AssetCatalog::Instance().Load<engine::TextAsset>("UI/UIAppStart");
    std::shared_ptr<engine::TextAsset> asset = handle.WaitForCompletion();
    auto error = handle.OperationException();
    // The error is taken out first and the handle released before the rethrow, so a failed load
    // gives it back too. The shared pointer keeps the asset for parsing.
    handle.Release();
    if (error) std::rethrow_exception(error);
    auto view = engine::ViewTemplate::Parse(asset->Text(), asset->Name());
    appStart->SetUIRoot(view.Instantiate(root->GetTransform()));

    auto* app = engine::GameObject::Create("GameApp");
    auto* gameApp = app->AddComponent<GameApp>();
    SROptions::OnStartup();
    StartDebugBox();
    return gameApp;
}
