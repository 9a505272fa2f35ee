#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/BadgePhoto.h"

// One country of the badge album on the arc list.
class ArcItemView : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;

    engine::Text* CountryTxt = nullptr;
    std::vector<BadgePhoto*> badgePhotos;

    void Setup(int index);

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
