/*
 * Looks up the tutorial on each call, so one wired later is picked up at once; until then a shared
 * idle object answers.
 */
#include "game/puzzle/session/ILevelGuide.h"

#include "game/common/Wired.h"

namespace {

class NoGuide final : public ILevelGuide {
public:
    bool IsGuiding() const override { return false; }
    bool HasBeenGuided(GuideType, int, LevelMode) const override { return false; }
    std::string GetHoleWord(int) const override { return {}; }
    bool CheckGuideClick(float, float) override { return false; }
    // The point comes back unchanged, so without a tutorial nothing bends the swipe.
    engine::Vector2 GetMousePositionProjection(float x, float y) const override { return {x, y}; }
    bool HasDonk() const override { return false; }
};

}  // namespace

ILevelGuide& LevelGuide() {
    if (auto* guide = Wired<ILevelGuide>::Get()) return *guide;
    static NoGuide none;
    return none;
}
