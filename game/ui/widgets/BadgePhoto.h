#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "game/data/records/BadgeData.h"

// One badge photo of an arc-list item. Its least form shows the level range
// and remembers what it was given; the pictures and lock marks come with
// the badge collection.
class BadgePhoto : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;

    engine::Text* LevelTxt = nullptr;

    void SetData(const BadgeData& data, int index, bool isMax);

    const BadgeData& Data() const { return _data; }
    int Index() const { return _index; }
    bool IsMax() const { return _isMax; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    BadgeData _data;
    int _index = 0;
    bool _isMax = false;
};
