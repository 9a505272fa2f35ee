/*
 * Tracks tutorial steps by list length: each completion appends one entry, so three entries give
 * index 2.
 */
#include "game/data/records/GuideSaveData.h"

int GuideSaveData::GetCurrentStep(int level) const {
    auto it = GuideStep.find(level);
    return it == GuideStep.end() ? -1 : static_cast<int>(it->second.size()) - 1;
}

void GuideSaveData::SetCompletedStep(int level) {
    GuideStep[level].push_back(true);
    SetDirty();
}
