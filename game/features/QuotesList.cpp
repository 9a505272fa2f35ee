/*
 * Shows quotes in a virtual list by binding each row to a holder and copying one quote's texts
 * into it. Start copies QuoteDatas into Data, so quotes set after that do not reach the rows. The
 * callback is in place before RefillCells asks for rows.
 */
#include "game/features/QuotesList.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VirtualList.h"

void QuotesList::Start() {
    Data = std::make_unique<std::vector<QuoteData>>();
    if (!List) return;
    List->OnItemUpdate = [this](engine::GameObject* item, int index) {
        auto it = _holders.find(item);
        QuotesListHolder* holder = it == _holders.end() ? CreateViewsHolder(item, index) : it->second.get();
        // A recycled row keeps its holder but shows another quote, so the index is renewed before
        // the texts are written.
        holder->ItemIndex = index;
        UpdateViewsHolder(*holder);
    };
    Data->insert(Data->end(), QuoteDatas.begin(), QuoteDatas.end());
    List->SetTotalCount(static_cast<int>(Data->size()));
    List->RefillCells(0);
}

void QuotesList::RemapReferences(const engine::CloneMap& map) { List = map.Remap(List); }

QuotesListHolder* QuotesList::CreateViewsHolder(engine::GameObject* item, int itemIndex) {
    auto holder = std::make_unique<QuotesListHolder>(item);
    holder->ItemIndex = itemIndex;
    auto* raw = holder.get();
    _holders[item] = std::move(holder);
    return raw;
}

void QuotesList::UpdateViewsHolder(QuotesListHolder& holder) const {
    // An index outside the data leaves the row's old texts standing.
    if (!Data || holder.ItemIndex < 0 || holder.ItemIndex >= static_cast<int>(Data->size())) return;
    const auto& quote = (*Data)[static_cast<std::size_t>(holder.ItemIndex)];
    if (holder.dateTxt) holder.dateTxt->SetText(quote.date);
    if (holder.contentTxt) holder.contentTxt->SetText(quote.quote);
    if (holder.nameTxt) holder.nameTxt->SetText(quote.author);
}
