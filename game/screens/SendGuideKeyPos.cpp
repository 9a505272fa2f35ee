/*
 * When the object starts, copies its world position once into the level view's prompter. If the
 * manager, window, view or prompter is absent, nothing happens.
 */
#include "game/screens/SendGuideKeyPos.h"

#include "game/puzzle/prompter/WordPrompterRenderer.h"
#include "game/screens/UILevelMainView.h"
#include "game/ui/window/UIManager.h"

void SendGuideKeyPos::Start() {
    auto* ui = UI::UIManager::Instance();
    auto window = ui ? ui->GetWindow<UILevelMain>() : nullptr;
    auto* view = window ? window->View() : nullptr;
    if (auto* prompter = view ? view->Prompter() : nullptr) prompter->GuideKeyWorldPos = GetTransform()->Position();
}
