#include "game/puzzle/PuzzleComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "game/puzzle/board/WordBoardRenderer.h"
#include "game/puzzle/prompter/UITwisterTipView.h"
#include "game/puzzle/prompter/WordPrompterRenderer.h"
#include "game/ui/window/ViewRegistration.h"

void RegisterPuzzleComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.NameOf<WordBoardRenderer>() == nullptr) registry.Register<WordBoardRenderer>("WordBoardRenderer");
    WordPrompterRenderer::RegisterComponent();
    RegisterViewComponent<UITwisterTipView>("UITwisterTipView");
}
