/*
 * Looks up a row's three texts once, by child name, when the holder is built; a missing child or
 * component leaves a null, which QuotesList::UpdateViewsHolder skips.
 */
#include "game/features/QuotesListHolder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace {

engine::Text* TextAt(engine::GameObject* root, const char* path) {
    auto* child = root ? root->GetTransform()->Find(path) : nullptr;
    return child ? child->GetGameObject()->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

QuotesListHolder::QuotesListHolder(engine::GameObject* itemRoot)
    : root(itemRoot),
      dateTxt(TextAt(itemRoot, "txt_Date")),
      contentTxt(TextAt(itemRoot, "txt_Content")),
      nameTxt(TextAt(itemRoot, "txt_Name")) {}
