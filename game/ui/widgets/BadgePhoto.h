#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/data/records/BadgeData.h"

// One place of a country in the badge collection: its thumbnail, its badge
// once reached, the lock marks of a place not reached yet, and a click that
// opens the place view.
class BadgePhoto : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;

    engine::Image* BgImg = nullptr;
    engine::GameObject* BgSuoObj = nullptr;
    engine::GameObject* BgMaskObj = nullptr;
    engine::GameObject* BgChuoObj = nullptr;
    engine::RectTransform* BgRect = nullptr;
    engine::Image* BadgeImg = nullptr;
    engine::Image* BadgeImg1 = nullptr;
    engine::GameObject* BadgeSuoObj = nullptr;
    engine::Image* Image = nullptr;
    engine::Text* LvTxt = nullptr;
    engine::UIMaterial Material = engine::UIMaterial::Grey;

    // `index`: the place in play; `isMax`: the newest level is past the last place.
    void SetData(const BadgeData& data, int index, bool isMax);
    void OpenBadgeCheck();

    const BadgeData& Data() const { return _data; }
    int BadgeId() const { return _badgeId; }
    bool IsUnlock() const { return _isUnlock; }
    bool IsBadgeLock() const { return _isBadgeLock; }

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    BadgeData _data;
    bool _isUnlock = false;
    int _badgeId = 0;
    bool _isBadgeLock = false;
    engine::Button* _button = nullptr;
};
