#include "game/ui/widgets/BadgePhoto.h"

#include "engine/core/Format.h"
#include "engine/scene/CloneMap.h"

void BadgePhoto::SetData(const BadgeData& data, int index, bool isMax) {
    _data = data;
    _index = index;
    _isMax = isMax;
    if (LevelTxt) LevelTxt->SetText(engine::Format("Lv.{0}~Lv.{1}", data.startLevel, data.unlockLevel));
}

void BadgePhoto::RemapReferences(const engine::CloneMap& map) { LevelTxt = map.Remap(LevelTxt); }
