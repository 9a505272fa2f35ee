/*
 * Fills the twister help window with the text for the level's search type and places it under the
 * prompt area's title. The opener sets the type and the title before the window becomes visible.
 * OnVisible writes the text at once and starts Place, which waits two frames and then moves the
 * tip. A close button click goes to the window.
 */
#include "game/puzzle/prompter/UITwisterTipView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Text.h"
#include "game/common/Wired.h"
#include "game/data/config/ConfigTables.h"
#include "game/ui/shell/IPlayerLocation.h"

using Gridquest::LevelDataStructure::GridquestType;

void UITwisterTipView::OnButtonClick(const std::string& buttonName) {
    if (buttonName == "btn_Next" && Window()) Window()->Close();
}

int UITwisterTipView::UITwisterTip::TipId(GridquestType searchType) {
    switch (searchType) {
        case GridquestType::Antonym: return 423;
        case GridquestType::Synonym: return 424;
        case GridquestType::Rhyme: return 425;
        default: return 0;  // Sentence and the rest
    }
}

void UITwisterTipView::UITwisterTip::OnVisible() {
    auto* view = View();
    if (!view) return;
    const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
    // An id without a table entry, which may include the 0 of the other types, leaves the tip
    // empty.
    auto it = strings.find(TipId(type));
    if (view->Tip) view->Tip->SetText(it != strings.end() ? it->second.Description() : std::string());
    Place().Forget();
}

engine::Task<> UITwisterTipView::UITwisterTip::Place() {
    // The coroutine holds a shared pointer to the window, so the object survives the wait even if
    // it is closed meanwhile.
    auto self = std::static_pointer_cast<UITwisterTip>(shared_from_this());
    co_await engine::DelayFrame(2);
    // Looked up after the wait, because the view, the title or the level window may be gone by
    // then.
    auto* view = self->View();
    auto* location = Wired<IPlayerLocation>::Get();
    auto* title = self->Title.Get();
    if (!view || !view->TipRct || !title || !location || !location->IsWindowOpen("UILevelMain")) co_return;
    auto* parent = title->Parent();
    auto* parentRect = parent ? parent->GetGameObject()->GetRectTransform() : nullptr;
    if (!parentRect) co_return;
    view->TipRct->SetPosition(parentRect->Position());
    const auto local = view->TipRct->LocalPosition();
    // Half of both heights: a title parent 80 high and a tip 200 high give a drop of 140, so with
    // centred pivots the tip's top edge meets the parent's bottom edge. The drop is applied in
    // local coordinates, as the sizes are local too.
    const float drop = parentRect->SizeDelta().y * 0.5f + view->TipRct->SizeDelta().y * 0.5f;
    view->TipRct->SetLocalPosition({local.x, local.y - drop, local.z});
}
