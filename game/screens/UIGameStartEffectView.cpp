/*
 * Names the current level's kind on a banner and closes the banner's window without any input.
 * OnBind fills the title from the level's word map; either window's OnVisible calls AutoHide,
 * which turns the state's length into a detached wait.
 */
#include "game/screens/UIGameStartEffectView.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Text.h"
#include "game/data/config/ConfigTables.h"
#include "game/puzzle/session/LevelManager.h"
#include "game/ui/widgets/StateLength.h"
#include "game/services/ABTestManager.h"

namespace {

using Gridquest::LevelDataStructure::GridquestType;

int TitleId(GridquestType type) {
    switch (type) {
        case GridquestType::Antonym: return 100;
        case GridquestType::Synonym: return 101;
        case GridquestType::Rhyme: return 102;
        default: return 0;
    }
}

// Waits the banner's length, then closes the window it was shown for.
engine::Task<> AutoHideInternal(std::weak_ptr<UI::UIWindow> window, int ms) {
    co_await engine::Delay(ms);
    // The wait holds only a weak pointer, so a window released in the meantime is left alone.
    if (auto w = window.lock()) w->Close();
}

}  // namespace

void UIGameStartEffectView::OnBind() {
    if (!Title) return;
    auto* level = LevelManager::Instance();
    const auto* map = level ? level->GetWordMap() : nullptr;
    const int id = map ? TitleId(map->SearchType) : 0;
    const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
    // Id 0 stands for no level or another kind of level and blanks the title, as does an id
    // missing from the table.
    auto it = id != 0 ? strings.find(id) : strings.end();
    Title->SetText(it != strings.end() ? it->second.description : std::string());
}

float UIGameStartEffectView::GetDuration() const {
    // Without an animator the length is 0, so AutoHide waits 0 ms before closing.
    if (!Animation) return 0.0f;
    return StateLength(*Animation, ABTestManager::Instance().IsTwisterPlus() ? AnimationName1 : AnimationName);
}

void UIGameStartEffectView::AutoHide() {
    if (auto* window = Window()) AutoHideInternal(window->weak_from_this(), static_cast<int>(GetDuration() * 1000.0f)).Forget();
}

void UIGameStartEffectView::UIGameStartEffect::OnVisible() {
    if (View()) View()->AutoHide();
}

void UIGameStartEffectView::UIGameStartEffect1::OnVisible() {
    if (View()) View()->AutoHide();
}
