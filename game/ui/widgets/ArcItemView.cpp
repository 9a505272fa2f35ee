#include "game/ui/widgets/ArcItemView.h"

#include <stdexcept>
#include <string>

#include "engine/scene/CloneMap.h"
#include "game/data/DataCenter.h"

void ArcItemView::Setup(int index) {
    auto& data = DataCenter::Instance();
    if (index < 0 || index >= static_cast<int>(data.BadgeDatas.size())) {
        throw std::out_of_range("ArcItemView.Setup: no badge country " + std::to_string(index));
    }
    const auto& item = data.BadgeDatas[static_cast<std::size_t>(index)];
    if (CountryTxt) CountryTxt->SetText("- " + item.country + " -");
    bool isMax = data.GetNewestClassicLevelID() > 1900;
    for (std::size_t i = 0; i < badgePhotos.size(); ++i) {
        auto* photo = badgePhotos[i];
        if (!photo) continue;
        // A country cut at the level limit has fewer places than slots: the
        // empty slots are hidden, not left as the template draws them.
        const bool used = i < item.badges.size();
        photo->GetGameObject()->SetActive(used);
        if (used) photo->SetData(item.badges[i], data.CurrentBgSetId, isMax);
    }
}

void ArcItemView::RemapReferences(const engine::CloneMap& map) {
    CountryTxt = map.Remap(CountryTxt);
    for (auto*& photo : badgePhotos) photo = map.Remap(photo);
}
