#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "game/data/records/QuoteData.h"
#include "game/features/QuotesListHolder.h"

namespace engine {
class GameObject;
class VirtualList;
}

// The collected quotes in a virtualised list; the window hands over the
// quotes before the list starts.
class QuotesList : public engine::Component {
public:
    engine::VirtualList* List = nullptr;
    std::vector<QuoteData> QuoteDatas;
    // The list's item store, made when the list starts.
    std::unique_ptr<std::vector<QuoteData>> Data;

    QuotesListHolder* CreateViewsHolder(engine::GameObject* item, int itemIndex);
    void UpdateViewsHolder(QuotesListHolder& holder) const;

protected:
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::map<engine::GameObject*, std::unique_ptr<QuotesListHolder>> _holders;
};
